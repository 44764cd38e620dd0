/*
 * Drives the maintenance order detail: a fixed-row table fed by DetailBaoYangRows, and a bottom
 * bar with the status text and one action button. viewDidLoad builds the table and the bar, then
 * loadData asks "get_user_orders_info". Each accepted reply is merged into m_fields, rebuilt into
 * m_model, pushed into the row model and shown on the button by reloadButton. buttonClick picks
 * paying, commenting or confirmPic from the status. Confirming, commenting and the
 * "listStatusChange" notice all reload the order and run the list's block.
 */
#include "DetailBaoYangList.h"

#include "DetailBaoYangRows.h"
#include "ListCarCell.h"
#include "ListDefaultCell.h"
#include "ListNumberCell.h"

#include "platform/EarlyKeys.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/Theme.h"
#include "platform/WaitingControl.h"
#include "shell/ApiReply.h"
#include "shell/AppDelegate.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>

DetailBaoYangList::DetailBaoYangList(QWidget *parent) : ViewController(parent), m_rows(new DetailBaoYangRows(this))
{
    setObjectName(QStringLiteral("DetailBaoYangList"));
    setTitle(QStringLiteral("订单详情"));
}

DetailBaoYangList::~DetailBaoYangList()
{
    // Drops any observation this screen still holds, in case viewWillDisappear did not run, so the
    // notice closure, which captures this, cannot run after destruction.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void DetailBaoYangList::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // The order matters. createButton calls layoutBar, which sets the table's geometry, so the
    // table must exist first. loadData later writes into the label and button made here.
    createTableView();
    createButton();
    loadData();
}

void DetailBaoYangList::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The screen observes the notice only while it is visible, because viewWillDisappear removes
    // the observer. A notice sent while another screen covers this one is not seen here.
    NotificationCenter::defaultCenter().addObserver(this, AppDelegate::ListStatusChange,
                                                    [this](const QVariant &) { noticeAction(); });
}

void DetailBaoYangList::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    NotificationCenter::defaultCenter().removeObserver(this, AppDelegate::ListStatusChange);
}

void DetailBaoYangList::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    Theme::setRole(m_tableView, "groupedList");
    // The gaps between the groups show the list's grey ground.
    m_tableView->registerDelegate(DetailBaoYangRows::GapRow, new QStyledItemDelegate(m_tableView));
    m_tableView->registerCell(DetailBaoYangRows::NumberCell, 50, [] { return new ListNumberCell; });
    m_tableView->registerCell(DetailBaoYangRows::CarCell, 90, [] { return new ListCarCell; });
    m_tableView->registerCell(DetailBaoYangRows::DefaultCell, 50, [] { return new ListDefaultCell; });
    // The row model gets the still-empty order first, so the fixed rows show, with blank texts,
    // before any reply arrives.
    m_rows->setOrder(m_model, time);
    m_tableView->setModel(m_rows);
    // Taps arrive as row numbers, which rowTapped compares with DetailBaoYangRows::Row.
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) { rowTapped(index.row()); });
}

void DetailBaoYangList::createButton()
{
    m_allMoneyLabel = new QLabel(this);
    m_allMoneyLabel->setObjectName(QStringLiteral("allMoneyLabel"));
    m_allMoneyLabel->setTextFormat(Qt::PlainText);
    m_allMoneyLabel->setWordWrap(true);
    Theme::setRole(m_allMoneyLabel, "amountDue");

    // The separator and the button are children of the label, so layoutBar places them relative to
    // the bar, not the screen.
    m_barLine = new QWidget(m_allMoneyLabel);
    Theme::setRole(m_barLine, "tabSeparator");

    m_tiJiaoButton = new QPushButton(m_allMoneyLabel);
    m_tiJiaoButton->setObjectName(QStringLiteral("tiJiaoButton"));
    Theme::setRole(m_tiJiaoButton, "barPicture");
    // The button stays disabled until a reply tells the status; reloadButton then sets it.
    m_tiJiaoButton->setEnabled(false);
    connect(m_tiJiaoButton, &QPushButton::clicked, this, &DetailBaoYangList::buttonClick);
    layoutBar();
}

void DetailBaoYangList::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize can come before viewDidLoad has built the widgets. A null table means the bar does
    // not exist yet.
    if (m_tableView)
        layoutBar();
}

void DetailBaoYangList::layoutBar()
{
    const int w = width();
    // The bar takes the bottom BarHeight pixels and the table the rest. For example, a 600-high
    // screen gives the table 555 and puts the bar at y 555.
    const int barTop = qMax(0, height() - BarHeight);
    m_tableView->setGeometry(0, 0, w, barTop);
    m_allMoneyLabel->setGeometry(0, barTop, w, BarHeight);
    // The status text keeps clear of the button.
    m_allMoneyLabel->setContentsMargins(0, 0, 100, 0);
    m_barLine->setGeometry(0, 0, w, 1);
    // The button is 100 wide at the bar's right edge, matching the label's 100-pixel right margin.
    m_tiJiaoButton->setGeometry(w - 100, 0, 100, BarHeight);
}

void DetailBaoYangList::loadData()
{
    // Each request takes a new number, which its reply closure compares with the newest. With two
    // loads in flight, only the second one's answer is applied, whichever returns first.
    const quint64 load = ++m_newestLoad;
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_user_orders_info")), this,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}, {QStringLiteral("order_id"), bookid}},
        [this, load](const QJsonValue &reply) {
            // Only the answer to the newest request counts, and only one that holds an order.
            const ApiReply envelope(reply);
            if (load != m_newestLoad || !envelope.data().isObject())
                return;
            const QJsonObject fields = DetailBaoYangListModel::fieldsOf(envelope.data());
            // Fields are merged key by key instead of replacing m_fields, so a field the new reply
            // leaves out keeps its previous value.
            for (auto field = fields.constBegin(); field != fields.constEnd(); ++field)
                m_fields.insert(field.key(), field.value());
            m_model = DetailBaoYangListModel::fromFields(m_fields);
            // setOrder resets the whole row model, so every row is rebuilt from the new order;
            // time stays the value handed over by the list.
            m_rows->setOrder(m_model, time);
            reloadButton();
        },
        ReplyTip::silent());
}

void DetailBaoYangList::reloadButton()
{
    m_allMoneyLabel->setText(QStringLiteral("  ") + m_model.baoyang_status_str);
    const DetailBaoYangListModel::Button button = DetailBaoYangListModel::buttonFor(m_model.status());
    const QString before = m_tiJiaoButton->text();
    // For an unknown step the old title stays, but the enabled state below still takes
    // button.enabled, which is false there.
    if (button.known)
        m_tiJiaoButton->setText(button.title);
    const QString title = m_tiJiaoButton->text();
    m_tiJiaoButton->setAccessibleName(title.trimmed().isEmpty() ? m_model.baoyang_status_str : title);
    // A blank button (the statuses that offer no step) is not shown: the bar's text says where
    // the order stands.
    m_tiJiaoButton->setVisible(!title.trimmed().isEmpty());
    // While a confirm request is pending, the enabled state is left alone. Both of confirmPic's
    // handlers clear m_confirming before calling reloadButton, so the state is set again then.
    if (!m_confirming)
        m_tiJiaoButton->setEnabled(button.enabled);
    // Put to another use ("确认照片" become "评论" once the order moved on), the button takes no
    // second press of the key that pressed it for its former use.
    if (title != before)
        EarlyKeys::cameInFront(m_tiJiaoButton);
}

void DetailBaoYangList::buttonClick()
{
    // The action is chosen at press time from the last model. Any other status, unknown ones
    // included, does nothing.
    switch (m_model.status()) {
    case DetailBaoYangListModel::Unpaid:
        LoginGate::push(this, Screens::create(QStringLiteral("PayFixVC"), {{QStringLiteral("orderid"), bookid}}));
        break;
    case DetailBaoYangListModel::ToComment: {
        // The guarded pointer makes the comment screen's callback do nothing if this detail has
        // already been destroyed.
        QPointer<DetailBaoYangList> self(this);
        const ScreenBlock commented = [self] {
            if (!self)
                return;
            self->loadData();
            self->runBlock();
        };
        LoginGate::push(this, Screens::create(QStringLiteral("PingLunViewController"),
                                              {{QStringLiteral("bookid"), bookid},
                                               {QStringLiteral("block"), QVariant::fromValue(commented)}}));
        break;
    }
    case DetailBaoYangListModel::Photos:
        confirmPic();
        break;
    default:
        break;
    }
}

// Confirms the shop's photos; the button waits for the answer. Only "code" 0 says the photos
// were confirmed; any other answer (one without a "code" too) is shown. Either way the order
// is asked again and the list reloaded, since the server may have moved the order on; a
// failed request or a reply that does not parse changes nothing.
void DetailBaoYangList::confirmPic()
{
    // A second press while a request is pending is ignored; both handlers clear the flag.
    if (m_confirming)
        return;
    m_confirming = true;
    WaitingControl::wait(m_tiJiaoButton);
    HttpRequest::post(
        MainApi::url(QStringLiteral("confirm_pic")), this,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}, {QStringLiteral("order_id"), bookid}},
        [this](const QJsonValue &reply) {
            m_confirming = false;
            WaitingControl::stop(m_tiJiaoButton);
            // reloadButton runs after the flag is cleared, so it may enable the button again from
            // the current status.
            reloadButton();
            const ApiReply envelope(reply);
            if (!envelope.isObject()) {
                ReplyTip::show(this, ReplyTip::malformedMessage());
                return;
            }
            if (!envelope.hasCode())
                ReplyTip::show(this, ReplyTip::malformedMessage());
            else if (!envelope.isSuccess())
                ReplyTip::showReply(this, envelope);
            loadData();
            runBlock();
        },
        [this](const HttpError &error) {
            m_confirming = false;
            WaitingControl::stop(m_tiJiaoButton);
            reloadButton();
            // ReplyTip::failure(this) gives back a handler, which is called here with the error.
            ReplyTip::failure(this)(error);
        });
}

void DetailBaoYangList::noticeAction()
{
    loadData();
    runBlock();
}

void DetailBaoYangList::runBlock()
{
    // Without a block, for example when opened without one, nothing runs.
    if (m_block)
        m_block();
}

void DetailBaoYangList::rowTapped(int row)
{
    // The shop row leads on only when there is a shop id. Without one, the tap falls through and
    // does nothing, because the photo test cannot match the Shop row.
    if (row == DetailBaoYangRows::Shop && !m_model.shop_id.isEmpty()) {
        LoginGate::push(this, Screens::create(QStringLiteral("DetailCareViewController"),
                                              {{QStringLiteral("idStr"), m_model.shop_id}}));
        return;
    }
    // Only the photos the order has go to the viewer.
    if (row == DetailBaoYangRows::PhotosRow && m_model.hasPhotos() && !m_model.photoUrls().isEmpty())
        LoginGate::push(this, Screens::create(QStringLiteral("ShowImageView"),
                                              {{QStringLiteral("imageArray"), m_model.photoUrls()}}));
}
