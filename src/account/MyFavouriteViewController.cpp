/*
 * Shows the favourites list. The model holds MyFavModel records, the PagedAction fetches
 * "get_shop_fav" pages and hands each page's array to the model, and the table draws the rows with
 * MyFavCell. A tap goes from open through MyFavModel::shopPageFor and Screens::create to the
 * login-and-car gate, which calls addCar when the user has no car.
 */
#include "MyFavouriteViewController.h"

#include "MyFavCell.h"

#include "garage/AddCarViewController.h"
#include "platform/RefreshFooter.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QPointer>
#include <QVBoxLayout>

// Records are listed under "FAV_CELL", the identifier that createTableView registers MyFavCell
// for. Each record also gets a text made of its name and address, so shop "A" at "B" reads "A，B".
MyFavouriteViewController::MyFavouriteViewController(QWidget *parent)
    : ViewController(parent),
      m_dataArray(new RecordListModel<MyFavModel>(
          QStringLiteral("FAV_CELL"),
          [](const MyFavModel &shop) { return QStringLiteral("%1，%2").arg(shop.shop_name, shop.shop_addr); }, this)),
      m_pages(new PagedAction(QStringLiteral("get_shop_fav"), this, [this](const QJsonArray &rows, bool firstPage) {
          // Page 1 replaces all records, so a reload keeps no rows from before; later pages are
          // appended.
          if (firstPage)
              m_dataArray->setObjects(rows, MyFavModel::fromJson);
          else
              m_dataArray->appendObjects(rows, MyFavModel::fromJson);
      }))
{
    setObjectName(QStringLiteral("MyFavouriteViewController"));
    setTitle(QStringLiteral("我的收藏"));
}

void MyFavouriteViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // The table is built before reload, so the first page has a model view to show in.
    createTableView();
    reload();
}

void MyFavouriteViewController::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->registerCell(QStringLiteral("FAV_CELL"), MyFavCell::RowHeight, [] { return new MyFavCell; });
    m_tableView->setModel(m_dataArray);
    m_footer = new RefreshFooter(m_tableView);
    m_tableView->setTableFooterView(m_footer);
    connect(m_footer, &RefreshFooter::refreshRequested, this, [this] {
        // The footer stops refreshing right after the request is made, not when its page arrives.
        m_pages->loadMore();
        m_footer->endRefreshing();
    });
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) { open(index.row()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void MyFavouriteViewController::reload()
{
    m_pages->reload();
}

void MyFavouriteViewController::open(int row)
{
    // An index for a row that has since gone is ignored.
    if (row < 0 || row >= m_dataArray->rowCount())
        return;
    const MyFavModel &favourite = m_dataArray->recordAt(row);
    const QString page = MyFavModel::shopPageFor(favourite.type);
    if (page.isEmpty())
        return;
    // The shop's id goes to the page under "idStr".
    ViewController *shopPage = Screens::create(page, {{QStringLiteral("idStr"), favourite.shop_id}});
    // The callback may run after this screen is gone, so it checks the guarded pointer before
    // adding a car.
    LoginGate::loginAndCarOrNO(this, shopPage, [self = QPointer<MyFavouriteViewController>(this)] {
        if (self)
            self->addCar();
    });
}

// The add-car form; once a car is added the list starts again from page 1, the home page is
// asked to reload, and the session knows at once that the user has a car, so the gate lets
// the next tap through.
void MyFavouriteViewController::addCar()
{
    auto *form = new AddCarViewController;
    form->setBlock([self = QPointer<MyFavouriteViewController>(this)] {
        IsLogin *session = IsLogin::sharedManager();
        // These flags are set on the shared session even if this screen has gone; only the reload
        // needs the screen.
        session->refresh = true;
        session->isCar = true;
        if (self)
            self->reload();
    });
    LoginGate::push(this, form);
}
