/*
 * Shows one service's shop list and loads it page by page. viewDidLoad builds the table, and the
 * optional area-menu space, before the first page is asked for. loadData posts each request, and
 * pageArrived reads the reply through ServiceListPage, builds the area menu from the first parsed
 * reply and appends the shops. Choosing an area bumps m_generation and empties the list, so
 * replies to older requests are dropped. m_loading and m_waitingForCity hold back footer pulls,
 * and a tapped row opens the service's target screen behind a login gate.
 */
#include "ServiceListViewController.h"

#include "CareListModel.h"
#include "CareTableViewCell.h"
#include "ServiceListPage.h"

#include "platform/DropDownMenu.h"
#include "platform/FocusChain.h"
#include "platform/NotificationCenter.h"
#include "platform/RefreshFooter.h"
#include "platform/TableView.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"

#include <QVBoxLayout>

// loadData sets this city only for services with an area menu when the session has no city yet.
const QString ServiceListViewController::FallbackCityId = QStringLiteral("137");

ServiceListViewController::ServiceListViewController(const Service &service, QWidget *parent)
    : ViewController(parent), m_service(service), m_dataArray(new CareListModel(this))
{
    setTitle(service.title);
}

const QList<CareModel> &ServiceListViewController::dataArray() const
{
    return m_dataArray->shops();
}

void ServiceListViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    if (m_service.blackBar)
        NavigationStyle::applyBlack(this);
    initUI();
    loadFirstPage();
}

void ServiceListViewController::loadFirstPage()
{
    IsLogin *session = IsLogin::sharedManager();
    // Lists with an area menu load at once, since loadData supplies the fallback city; others wait
    // for a city.
    if (m_service.areaMenu || !session->cityid.isEmpty()) {
        loadData(1);
        return;
    }
    m_waitingForCity = true;
    // The observer ignores notifications that leave cityid empty and removes itself on the first
    // real city, so the first page loads only once.
    NotificationCenter::defaultCenter().addObserver(this, IsLogin::CityChanged, [this](const QVariant &) {
        if (IsLogin::sharedManager()->cityid.isEmpty())
            return;
        NotificationCenter::defaultCenter().removeObserver(this, IsLogin::CityChanged);
        m_waitingForCity = false;
        loadData(1);
    });
}

void ServiceListViewController::initUI()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (m_service.areaMenu) {
        // The top stays free for the menu, which comes with the first reply.
        m_menuSpace = new QWidget(this);
        m_menuSpace->setFixedHeight(DropDownMenu::Height);
        m_layout->addWidget(m_menuSpace);
    }
    m_layout->addWidget(createTableView(this), 1);
}

TableView *ServiceListViewController::createTableView(QWidget *host)
{
    m_tableView = new TableView(host);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    const bool hideCount = !m_service.showsCount;
    // hideCount is captured by value, so every cell the table makes hides its count or not as the
    // service says.
    m_tableView->registerCell(CareListModel::ReuseIdentifier, CareTableViewCell::RowHeight, [hideCount] {
        auto *cell = new CareTableViewCell;
        cell->careNumberHide = hideCount;
        return cell;
    });
    m_tableView->setModel(m_dataArray);
    m_footer = new RefreshFooter(m_tableView);
    m_tableView->setTableFooterView(m_footer);
    connect(m_footer, &RefreshFooter::refreshRequested, this, &ServiceListViewController::pullNextPage);
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) { openShop(index.row()); });
    return m_tableView;
}

void ServiceListViewController::loadData(int page)
{
    IsLogin *session = IsLogin::sharedManager();
    m_longtitude = session->longtitude;
    m_latitude = session->latitude;
    if (m_service.areaMenu && session->cityid.isEmpty())
        session->setCityid(FallbackCityId);

    m_page = page;
    Params params{{QStringLiteral("city_id"), session->cityid}, {QStringLiteral("p"), QString::number(page)}};
    if (m_service.sendsArea)
        params.insert(QStringLiteral("area_id"), m_areaid);
    // Coordinates go out only when both are known; one alone is not sent.
    if (!m_longtitude.isEmpty() && !m_latitude.isEmpty()) {
        params.insert(QStringLiteral("lon"), m_longtitude);
        params.insert(QStringLiteral("lat"), m_latitude);
    }

    m_loading = true;
    // Replies carry the generation they were asked under. For example, if page 2 of area A is in
    // flight and the user picks area B, the generation goes 0→1 and A's reply, tagged 0, is
    // ignored. The error path clears m_loading only for the current generation, since a newer
    // request may still be loading.
    const int generation = m_generation;
    HttpRequest::post(
        MainApi::url(m_service.action), this, params,
        [this, generation, page](const QJsonValue &reply) { pageArrived(generation, page, reply); },
        [this, generation](const HttpError &) {
            if (generation == m_generation)
                m_loading = false;
        });
}

void ServiceListViewController::pageArrived(int generation, int page, const QJsonValue &reply)
{
    if (generation != m_generation)
        return;
    m_loading = false;
    const ServiceListPage shops = ServiceListPage::read(ApiReply(reply), m_service.listKey);
    // An unreadable reply leaves m_pagesShown alone, so the next pull asks for the same page
    // again.
    if (!shops.parsed)
        return;
    // The menu is built from the first parsed reply, even one that holds no page.
    if (m_service.areaMenu && !m_menu)
        createMenu(shops.areaNames, shops.areaIds);
    if (!shops.isPage)
        return;
    m_dataArray->append(shops.shops);
    // The next footer pull asks for page + 1.
    m_pagesShown = page;
}

void ServiceListViewController::createMenu(const QStringList &areaNames, const QStringList &areaIds)
{
    m_meunArray1.append(areaNames);
    m_areaIdArray.append(areaIds);
    m_menu = new DropDownMenu({m_meunArray1, {QStringLiteral("热门店铺")}, {QStringLiteral("距离远近")}}, this);
    m_menu->setObjectName(QStringLiteral("menu"));
    connect(m_menu, &DropDownMenu::selected, this, &ServiceListViewController::menuChosen);
    // The layout hands back the space's item, which is ours to delete with the space.
    delete m_layout->replaceWidget(m_menuSpace, m_menu);
    delete m_menuSpace;
    m_menuSpace = nullptr;
    m_menu->show();
    // The menu, made after the list, stands above it: Tab reaches its columns first.
    QList<QWidget *> columns;
    for (int column = 0; column < m_menu->columnCount(); ++column)
        columns.append(m_menu->columnButton(column));
    FocusChain::putBefore(m_tableView, columns);
}

void ServiceListViewController::menuChosen(int column, int row)
{
    // Only the area column filters; the other two only show the choice.
    if (column != 0 || row < 0 || row >= m_areaIdArray.size())
        return;
    m_areaid = m_areaIdArray.at(row);
    ++m_generation;
    m_dataArray->clear();
    // Setting this to 0 before asking for page 1 means pulls continue from that page once it
    // arrives.
    m_pagesShown = 0;
    loadData(1);
}

void ServiceListViewController::pullNextPage()
{
    // The footer is returned to idle first, so it does not stay spinning when the pull is ignored.
    m_footer->endRefreshing();
    // This keeps the same page from being requested twice, and keeps pages from loading before the
    // city is known.
    if (m_loading || m_waitingForCity)
        return;
    loadData(m_pagesShown + 1);
}

void ServiceListViewController::openShop(int row)
{
    if (row < 0 || row >= m_dataArray->rowCount())
        return;
    const CareModel &shop = m_dataArray->shopAt(row);
    ViewController *target = Screens::create(m_service.target, m_service.targetInputs(shop));
    // Gate::Login uses loginOrNO, and every other gate uses loginAndCarOrNO; the target is created
    // before either gate is checked.
    if (m_service.gate == Gate::Login)
        LoginGate::loginOrNO(this, target);
    else
        LoginGate::loginAndCarOrNO(this, target);
}
