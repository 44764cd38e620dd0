/*
 * Shows one insurance order's detail as a table. loadData posts the order id and session token,
 * orderArrived merges the reply into a DetailBaoXianModel and keeps its quote list, and showRows
 * rebuilds the rows from both. Each row carries a reuse identifier that picks one of three
 * registered cell kinds, with the cell's data in Qt::UserRole. The status cell's callbacks lead to
 * pay or postImages. A "listStatusChange" notice, heard only between viewWillAppear and
 * viewWillDisappear, and the photo screen's completion both reload the order and run m_block.
 */
#include "DetailBaoXian.h"

#include "DetailBaoXianBigCell.h"
#include "DetailBaoXianCell.h"
#include "PostImageVC.h"

#include "platform/Labels.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"
#include "shell/Screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const QString CarIdentifier = QStringLiteral("BAOXIAN_DEFAULT");
const QString ListStatusChange = QStringLiteral("listStatusChange");

// The first row: the car's number.
class CarCell : public TableViewCell
{
public:
    CarCell()
    {
        m_label = Labels::plain(QStringLiteral("carNoLabel"), "cellTitle", this);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(15, 0, 15, 0);
        layout->addWidget(m_label);
    }

protected:
    void setRow(const QModelIndex &index) override { m_label->setText(index.data().toString()); }

private:
    QLabel *m_label;
};

// The display text doubles as the row's accessible text; the identifier picks the registered cell
// kind, and the data is what that cell's setRow reads back from Qt::UserRole.
QStandardItem *row(const QString &identifier, const QString &text, const QVariant &data = QVariant())
{
    auto *item = new QStandardItem(text);
    item->setData(identifier, TableView::ReuseIdentifierRole);
    item->setData(text, Qt::AccessibleTextRole);
    item->setData(data, Qt::UserRole);
    item->setEditable(false);
    return item;
}

} // namespace

DetailBaoXian::DetailBaoXian(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("DetailBaoXian"));
    setTitle(QStringLiteral("订单详情"));
}

void DetailBaoXian::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createTableView();
    loadData();
}

void DetailBaoXian::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->registerCell(CarIdentifier, DetailBaoXianCell::RowHeight, [] { return new CarCell; });
    m_tableView->registerCell(DetailBaoXianCell::Identifier, DetailBaoXianCell::RowHeight,
                              [] { return new DetailBaoXianCell; });
    // The factory and each cell's callbacks capture a guarded pointer rather than this, so a
    // callback that fires after the screen is destroyed does nothing.
    QPointer<DetailBaoXian> self(this);
    m_tableView->registerCell(DetailBaoXianBigCell::Identifier, DetailBaoXianBigCell::RowHeight, [self] {
        auto *cell = new DetailBaoXianBigCell;
        cell->block = [self] {
            if (self)
                self->pay();
        };
        cell->postImgblock = [self] {
            if (self)
                self->postImages();
        };
        return cell;
    });
    m_rows = new QStandardItemModel(this);
    m_tableView->setModel(m_rows);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

// The order is asked again as a whole; until the answer, the detail shows what it had.
void DetailBaoXian::loadData()
{
    const Params params{{QStringLiteral("token"), IsLogin::sharedManager()->username},
                        {QStringLiteral("order_id"), m_idStr}};
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_user_orders_info")), this, params,
        [this](const QJsonValue &reply) { orderArrived(reply); }, ReplyTip::silent(), this);
}

// An empty or unreadable answer leaves the detail as it was.
void DetailBaoXian::orderArrived(const QJsonValue &reply)
{
    const QJsonValue data = Json::value(reply, QStringLiteral("data"));
    if (!data.isObject())
        return;
    const QJsonObject order = Json::object(data, QStringLiteral("order_goods_baoxian"));
    // A fresh model each time, so a field missing from all three objects ends empty instead of
    // keeping the previous reply's value; the fill order lets car_info override the same key in
    // the order, and the order override data.
    DetailBaoXianModel model;
    model.fill(data);
    model.fill(order);
    model.fill(Json::object(order, QStringLiteral("car_info")));
    m_model = model;
    m_dataArray = Json::array(order, QStringLiteral("baoxian_list"));
    showRows();
}

// No rows until the order has quotes; then the car, the quotes and the status row.
void DetailBaoXian::showRows()
{
    // Clearing first makes a reload replace the rows rather than add to them; an order without
    // quotes ends with an empty table even though m_model was updated.
    m_rows->clear();
    if (m_dataArray.isEmpty())
        return;
    m_rows->appendRow(row(CarIdentifier, m_model.car_no));
    for (const QJsonValue &quote : std::as_const(m_dataArray))
        m_rows->appendRow(row(DetailBaoXianCell::Identifier,
                              Json::text(quote, QStringLiteral("name")) + QLatin1Char(' ')
                                  + Json::text(quote, QStringLiteral("baojia")),
                              Json::object(quote).toVariantMap()));
    // The status row is named by its button, then by the amount it shows beside its caption.
    const DetailBaoXianModel::StatusView status = m_model.statusView();
    // Example: status 2 with shifu_price "2377.00" gives "立即支付 实付金额 ¥2377.00"; status 1 appends
    // its placeholder amount text; an unknown status has empty title and amount, so the name is
    // empty.
    QString statusName = status.title;
    if (!status.amount.isEmpty())
        statusName += QStringLiteral(" 实付金额 ") + status.amount;
    m_rows->appendRow(row(DetailBaoXianBigCell::Identifier, statusName, QVariant::fromValue(m_model)));
}

void DetailBaoXian::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Added on each appearance and removed on each disappearance, so a notice posted while another
    // screen covers this one is not acted on.
    NotificationCenter::defaultCenter().addObserver(this, ListStatusChange, [this](const QVariant &) { noticeAction(); });
}

void DetailBaoXian::viewWillDisappear(bool animated)
{
    NotificationCenter::defaultCenter().removeObserver(this, ListStatusChange);
    ViewController::viewWillDisappear(animated);
}

// Back from the payment app: the order and the list behind it may have moved on.
void DetailBaoXian::noticeAction()
{
    loadData();
    runBlock();
}

void DetailBaoXian::runBlock()
{
    if (m_block)
        m_block();
}

void DetailBaoXian::pay()
{
    LoginGate::push(this, Screens::create(QStringLiteral("PayBaoXianVC"), {{QStringLiteral("bookid"), m_idStr}}));
}

void DetailBaoXian::postImages()
{
    auto *photos = new PostImageVC;
    photos->setIdStr(m_idStr);
    // The photo screen keeps only a guarded pointer, so an upload that completes after this detail
    // is gone reloads nothing.
    photos->setAllPostBlock([self = QPointer<DetailBaoXian>(this)] {
        if (!self)
            return;
        self->loadData();
        self->runBlock();
    });
    LoginGate::push(this, photos);
}
