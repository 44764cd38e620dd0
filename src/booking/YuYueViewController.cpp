/*
 * Builds and runs the booking screen. viewDidLoad lays out the scrolling form and the bottom bar,
 * asks the server for order info, then creates the date picker and sets the Tab order, in that
 * order, since each later step uses widgets the earlier ones made. The package set through
 * setJiYouDict feeds the package row, the total, the request and the order. The server reply fills
 * the voucher list and may apply a default voucher. Row taps open the shared picker for the time
 * or production-date row, or focus the row's field. Picker signals write the picked moment and its
 * day into the field, and a cancel puts back what was there before. "提交订单" copies the field texts
 * into a Booking for OrderSubmit.
 */
#include "YuYueViewController.h"

#include "ChooseDJQ.h"
#include "OrderSubmit.h"
#include "YuYueCell.h"

#include "platform/AlertController.h"
#include "platform/ChoiceName.h"
#include "platform/DatePicker.h"
#include "platform/FocusChain.h"
#include "platform/FormScrollArea.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/ChinaDay.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/Money.h"
#include "shell/ReplyTip.h"
#include "shell/Screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Order matters: an index into these titles is a BookingRow, and the same index picks the input in
// createTableView and the row in m_formRows.
const QStringList RowTitles{QStringLiteral("当前车辆"), QStringLiteral("联系方式"), QStringLiteral("预约时间"),
                            QStringLiteral("行驶里程"), QStringLiteral("车辆生产日期"), QStringLiteral("备注")};
enum BookingRow { CarRow, PhoneRow, TimeRow, RoadRow, DateRow, NoteRow };
// The note field is a fixed 100 high and the cell adds 10 above and 10 below, so 100 + 20 = 120.
constexpr int NoteRowHeight = 120;

QLineEdit *formField(const QString &name, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFrame(false);
    field->setFixedHeight(30);
    Theme::setRole(field, "cellField");
    return field;
}

// A field that takes digits only, as a number pad would type them.
QLineEdit *numberField(const QString &name, const QString &placeholder, int maxDigits, QWidget *parent)
{
    QLineEdit *field = formField(name, placeholder, parent);
    // The hint only asks for a number pad; the validator below is what keeps other characters out.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // maxDigits 9 gives the pattern "\d{0,9}": "123456789" is accepted and a tenth digit is
    // refused. An empty text also matches, so an empty field can be submitted. The validator is
    // the field's child and goes with it.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxDigits)), field));
    return field;
}

// A field the date panel fills; a tap on it is a tap on its row.
QLineEdit *pickedField(const QString &name, QWidget *parent)
{
    QLineEdit *field = formField(name, QStringLiteral("点击选择"), parent);
    // Disabled, the field takes no typing, and NoFocus keeps it out of Tab; the row around it
    // takes the keyboard instead, and a press opens the picker.
    field->setEnabled(false);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

YuYueViewController::YuYueViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("YuYueViewController"));
    setTitle(QStringLiteral("预约"));
}

void YuYueViewController::setJiYouDict(const QVariant &package)
{
    // The variant is kept as given for the property's getter, and a JSON object copy is kept for
    // the lookups.
    m_jiYouDict = package;
    // Any value other than a QJsonObject is read as a variant map, so a value that is neither
    // leaves the package an empty object.
    if (package.metaType() == QMetaType::fromType<QJsonObject>())
        m_package = package.toJsonObject();
    else
        m_package = QJsonObject::fromVariantMap(package.toMap());
}

qint64 YuYueViewController::amountDue(const QString &packagePrice, const QString &voucherPrice)
{
    // A price that cannot be read counts as 0. A package of "99" less a voucher of "120" is 9900 −
    // 12000 = −2100 cents, raised to 0.
    const qint64 due = Money::cents(packagePrice).value_or(0) - Money::cents(voucherPrice).value_or(0);
    return qMax<qint64>(0, due);
}

QString YuYueViewController::chinaDay(const QDateTime &moment)
{
    return ChinaDay::of(moment);
}

void YuYueViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The table must exist before createBottom adds the bar below it, and the bar's label must
    // exist before loadData's reply can call showTotal.
    createTableView();
    createBottom();
    loadData();
    createDatePicker();
    chainFocus();
}

void YuYueViewController::createTableView()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    Theme::setRole(page, "greyPanel");
    page->setAttribute(Qt::WA_StyledBackground);
    auto *sections = new QVBoxLayout(page);
    sections->setContentsMargins(0, 0, 0, 10);
    sections->setSpacing(10);

    // The shop.
    auto *shopRow = new QLabel(page);
    shopRow->setObjectName(QStringLiteral("DEFAULT_ID"));
    shopRow->setTextFormat(Qt::PlainText);
    // m_shopName and, below, m_carNo are read only here, so the properties must be set before
    // viewDidLoad. Plain text keeps a name from being read as markup.
    shopRow->setText(m_shopName);
    shopRow->setContentsMargins(15, 0, 15, 0);
    shopRow->setFixedHeight(YuYueCell::RowHeight);
    Theme::setRole(shopRow, "rowText");
    shopRow->setAttribute(Qt::WA_StyledBackground);
    sections->addWidget(shopRow);

    // The form.
    m_carLabel = new QLabel(page);
    m_carLabel->setObjectName(QStringLiteral("carLabel"));
    m_carLabel->setTextFormat(Qt::PlainText);
    m_carLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_carLabel->setText(m_carNo);
    Theme::setRole(m_carLabel, "cellTitle");
    // The contact field takes up to 20 digits, and the mileage field up to 9.
    m_phoneField = numberField(QStringLiteral("phoneField"), QStringLiteral("您的联系方式"), 20, page);
    m_timeField = pickedField(QStringLiteral("timeField"), page);
    m_roadField = numberField(QStringLiteral("roadField"), QStringLiteral("输入车辆行驶公里数"), 9, page);
    m_dateField = pickedField(QStringLiteral("dateField"), page);
    m_moreTextView = new QPlainTextEdit(page);
    m_moreTextView->setObjectName(QStringLiteral("moreTextView"));
    m_moreTextView->setFixedHeight(100);
    // Tab leaves the note instead of typing a tab, so the focus chain set in chainFocus goes on
    // past it.
    m_moreTextView->setTabChangesFocus(true);
    m_moreTextView->setAccessibleName(RowTitles.at(NoteRow));
    Theme::setRole(m_moreTextView, "noteField");
    const QList<QWidget *> inputs{m_carLabel, m_phoneField, m_timeField, m_roadField, m_dateField, m_moreTextView};

    auto *form = new QVBoxLayout;
    form->setSpacing(1);
    // Each title is paired with the input at the same index, and the cells are kept in m_formRows
    // in that order.
    for (int row = 0; row < RowTitles.size(); ++row) {
        auto *cell = new YuYueCell(RowTitles.at(row), page);
        cell->setInput(inputs.at(row));
        if (row == NoteRow)
            cell->setMinimumHeight(NoteRowHeight);
        // Only the line edits are named after their row; the car label is not a QLineEdit, and the
        // note edit is named above.
        if (auto *field = qobject_cast<QLineEdit *>(inputs.at(row)))
            field->setAccessibleName(RowTitles.at(row));
        // The rows that show a choice, or the car, say it with their title.
        if (row == TimeRow || row == DateRow)
            ChoiceName::follow(cell, RowTitles.at(row), static_cast<QLineEdit *>(inputs.at(row)));
        else if (row == CarRow)
            cell->setAccessibleName(ChoiceName::of(RowTitles.at(row), m_carNo));
        // row is captured by value, so each cell reports its own index to formRowTapped.
        connect(cell, &QAbstractButton::clicked, this, [this, row] { formRowTapped(row); });
        m_formRows.append(cell);
        form->addWidget(cell);
    }
    sections->addLayout(form);

    // The package and the voucher.
    m_packageRow = new YuYueTaoCanCell(false, page);
    m_packageRow->setObjectName(QStringLiteral("packageRow"));
    m_packageRow->setTexts(Json::text(m_package, QStringLiteral("jiyou_name")),
                           QStringLiteral("¥%1").arg(Json::text(m_package, QStringLiteral("jiyou_price"))));
    // The package row opens nothing; a tap on it only puts the date panel away.
    connect(m_packageRow, &QAbstractButton::clicked, this, [this] { closePanel(); });
    sections->addWidget(m_packageRow);
    m_voucherRow = new YuYueTaoCanCell(true, page);
    m_voucherRow->setObjectName(QStringLiteral("voucherRow"));
    m_voucherRow->setTexts(QStringLiteral("选择代金券"), QStringLiteral("选择"));
    connect(m_voucherRow, &QAbstractButton::clicked, this, [this] { chooseVoucher(); });
    sections->addWidget(m_voucherRow);
    sections->addStretch(1);

    m_tableView = new FormScrollArea(page, this);
    // Scrolling the form puts the panel and the keyboard away.
    connect(m_tableView, &FormScrollArea::scrolled, this, [this] {
        closePanel();
        endEditing();
    });
    layout()->addWidget(m_tableView);
}

void YuYueViewController::createBottom()
{
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("bottom"));
    m_bottom->setFixedHeight(BottomHeight);
    auto *line = new QWidget(m_bottom);
    Theme::setRole(line, "tabSeparator");
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(1);

    m_allMoneyLabel = new QLabel(m_bottom);
    m_allMoneyLabel->setObjectName(QStringLiteral("allMoneyLabel"));
    m_allMoneyLabel->setTextFormat(Qt::PlainText);
    Theme::setRole(m_allMoneyLabel, "amountDue");
    m_allMoneyLabel->setAttribute(Qt::WA_StyledBackground);
    m_tiJiaoButton = new QPushButton(QStringLiteral("提交订单"), m_bottom);
    m_tiJiaoButton->setObjectName(QStringLiteral("tiJiaoButton"));
    m_tiJiaoButton->setFixedWidth(100);
    m_tiJiaoButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Theme::setRole(m_tiJiaoButton, "barPicture");
    // The order is placed only from this button; yuYUeClick reads whatever the fields hold at that
    // moment.
    connect(m_tiJiaoButton, &QPushButton::clicked, this, [this] { yuYUeClick(); });

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_allMoneyLabel, 1);
    row->addWidget(m_tiJiaoButton);
    auto *bottom = new QVBoxLayout(m_bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(line);
    bottom->addLayout(row, 1);
    layout()->addWidget(m_bottom);
    // Called before any voucher is known, so the total starts as the package price alone: a price
    // of "99" shows 9900 cents, formatted by Money::text.
    showTotal();
}

// Asked once, quietly: without an answer the booking goes on without vouchers.
void YuYueViewController::loadData()
{
    // The request names the package's jiyou_id at this shop, with type "baoyang", and sends the
    // logged-in username as the token.
    const Params params{{QStringLiteral("token"), IsLogin::sharedManager()->username},
                        {QStringLiteral("type"), QStringLiteral("baoyang")},
                        {QStringLiteral("shop_id"), m_shopID},
                        {QStringLiteral("jiyou_id"), Json::text(m_package, QStringLiteral("jiyou_id"))}};
    HttpRequest::post(
        MainApi::url(QStringLiteral("order_info")), nullptr, params,
        [this](const QJsonValue &reply) { orderInfoArrived(reply); }, ReplyTip::silent(), this);
}

// Only an answer the server gave as a success counts: a refused one says nothing about the
// user's membership or vouchers.
void YuYueViewController::orderInfoArrived(const QJsonValue &reply)
{
    const ApiReply envelope(reply);
    if (!envelope.isObject() || !envelope.isSuccess())
        return;
    const QJsonValue data = envelope.data();
    // An is_vip of 0 in car_info brings up the upgrade alert; the vouchers are read either way.
    if (Json::integer(Json::object(data, QStringLiteral("car_info")), QStringLiteral("is_vip")) == 0)
        showVipAlert();
    m_djqArray = Json::array(data, QStringLiteral("djq_list"));
    const QJsonObject proposed = Json::object(data, QStringLiteral("default_djq"));
    // A default voucher is applied only when the server sent both a voucher list and a proposed
    // voucher; otherwise the voucher row keeps "选择".
    if (!m_djqArray.isEmpty() && !proposed.isEmpty())
        useVoucher(proposed);
}

void YuYueViewController::showVipAlert()
{
    AlertController *alert =
        AlertController::alert(QString(), QStringLiteral("您不是VIP用户,升级成为VIP可享受免费保养服务"));
    alert->addAction(QStringLiteral("升级VIP"), AlertController::ActionStyle::Default,
                     [self = QPointer<YuYueViewController>(this)] {
                         if (self)
                             LoginGate::push(self, Screens::create(QStringLiteral("VIPViewController")));
                     });
    alert->addAction(QStringLiteral("有钱任性"), AlertController::ActionStyle::Cancel);
    alert->present(this);
}

void YuYueViewController::useVoucher(const QJsonObject &voucher)
{
    // The chosen voucher replaces any earlier one, and the total is worked out again from it.
    m_defaultDjq = voucher;
    m_voucherRow->setTexts(QStringLiteral("选择代金券"),
                           QStringLiteral("- ¥%1").arg(Json::text(voucher, QStringLiteral("djq_price"))));
    showTotal();
}

void YuYueViewController::chooseVoucher()
{
    closePanel();
    auto *choice = new ChooseDJQ;
    choice->setDjqArray(m_djqArray);
    // The chooser can call back after this screen has been closed, so the block holds a QPointer
    // and does nothing once it is null.
    choice->setBlock([self = QPointer<YuYueViewController>(this)](const QJsonObject &voucher) {
        if (self)
            self->useVoucher(voucher);
    });
    LoginGate::push(this, choice);
}

void YuYueViewController::showTotal()
{
    const qint64 due = amountDue(Json::text(m_package, QStringLiteral("jiyou_price")),
                                 Json::text(m_defaultDjq, QStringLiteral("djq_price")));
    m_allMoneyLabel->setText(QStringLiteral("   实付: ¥%1").arg(Money::text(due)));
}

void YuYueViewController::createDatePicker()
{
    m_datePicker = new DatePicker(this);
    // Booking times are picked and shown in China's time, the time the shops keep.
    m_datePicker->setTimeZone(ChinaDay::zone());
    // Five-minute steps match the booking panel's upper bound of 23:55 in openPanel.
    m_datePicker->setMinuteInterval(5);
    connect(m_datePicker, &DatePicker::dateChanged, this, [this](const QDateTime &date) { dateChanged(date); });
    // Both the live changes and "完成" go through dateChanged, so the field follows the picker as it
    // turns and keeps the last moment shown.
    connect(m_datePicker, &DatePicker::done, this, [this](const QDateTime &date) { dateChanged(date); });
    connect(m_datePicker, &DatePicker::cancelled, this, [this] { datePickCancelled(); });
}

// Tab goes down the form as it is shown: the fields and the rows that open something. The
// rows that only show a text, or hold a field of their own, are passed over.
void YuYueViewController::chainFocus()
{
    // These rows either only show text or hold a field that takes the keyboard itself. The time
    // and date rows keep the StrongFocus from setUpRow, so Space on them opens the picker.
    for (int row : {CarRow, PhoneRow, RoadRow, NoteRow})
        m_formRows.at(row)->setFocusPolicy(Qt::NoFocus);
    m_packageRow->setFocusPolicy(Qt::NoFocus);
    FocusChain::set({m_phoneField, m_formRows.at(TimeRow), m_roadField, m_formRows.at(DateRow), m_moreTextView,
                     m_voucherRow, m_tiJiaoButton});
}

bool YuYueViewController::isPanelUp() const
{
    // The picker is null until createDatePicker has run.
    return m_datePicker && m_datePicker->isUp();
}

void YuYueViewController::formRowTapped(int row)
{
    if (row == TimeRow) {
        openPanel(true);
        return;
    }
    if (row == DateRow) {
        openPanel(false);
        return;
    }
    closePanel();
    // A tap on a row that holds a field is a tap on its field.
    const QMap<int, QWidget *> fields{{PhoneRow, m_phoneField}, {RoadRow, m_roadField}, {NoteRow, m_moreTextView}};
    // value() gives null for CarRow, so a tap on the car row only puts the panel away.
    if (QWidget *field = fields.value(row))
        field->setFocus(Qt::MouseFocusReason);
}

// The booking day is any moment from now on, in steps of five minutes; the production date
// a day from 1 January 1970 to today. The picker starts at what the field shows, else at the
// earliest booking moment or at today. A panel still up for the other row is left first, and
// that row shows again what it showed before.
void YuYueViewController::openPanel(bool isTime)
{
    // Closing comes first, so any cancellation of the other row still uses that row's m_isTime and
    // saved text; only after it are they replaced for the row being opened.
    closePanel();
    m_isTime = isTime;
    m_textBeforePick = (isTime ? m_timeField : m_dateField)->text();
    m_momentBeforePick = isTime ? m_bookingMoment : m_productionMoment;
    const QDateTime now = QDateTime::currentDateTime();
    if (isTime)
        m_datePicker->configure(DatePicker::Mode::DateAndTime, now,
                                QDateTime(QDate(9999, 12, 31), QTime(23, 55), ChinaDay::zone()));
    else
        m_datePicker->configure(DatePicker::Mode::Date, QDateTime::fromSecsSinceEpoch(0), now);
    // The picker opens at the field's moment as it was before this pick; a field never picked
    // opens at now.
    m_datePicker->setDateTime(m_momentBeforePick.isValid() ? m_momentBeforePick : now);
    m_datePicker->open(RowTitles.at(isTime ? TimeRow : DateRow));
}

void YuYueViewController::closePanel()
{
    if (m_datePicker)
        m_datePicker->slideDown();
}

// The field shows the day the picker shows, in China's time: the day sent.
void YuYueViewController::dateChanged(const QDateTime &date)
{
    if (m_isTime) {
        m_bookingMoment = date;
        m_timeField->setText(chinaDay(date));
    } else {
        m_productionMoment = date;
        m_dateField->setText(chinaDay(date));
    }
}

// The panel left without "完成" ("取消", Esc, a click elsewhere, the screen going): the field
// shows again what it showed before the picker came up, and that is what is sent.
void YuYueViewController::datePickCancelled()
{
    (m_isTime ? m_bookingMoment : m_productionMoment) = m_momentBeforePick;
    (m_isTime ? m_timeField : m_dateField)->setText(m_textBeforePick);
}

void YuYueViewController::yuYUeClick()
{
    // The panel is put away before the fields are read, so the texts sent are those the field
    // holds once the panel has gone.
    closePanel();
    OrderSubmit::Booking booking;
    booking.shopId = m_shopID;
    booking.carId = m_carId;
    booking.jiyouId = Json::text(m_package, QStringLiteral("jiyou_id"));
    booking.phone = m_phoneField->text();
    // The two days are sent as the field texts, yyyy-MM-dd from chinaDay, or empty if never
    // picked.
    booking.bookingDay = m_timeField->text();
    booking.mileage = m_roadField->text();
    booking.productionDay = m_dateField->text();
    booking.memo = m_moreTextView->toPlainText();
    // An empty m_defaultDjq means no voucher is in use, and then no voucher id is set.
    if (!m_defaultDjq.isEmpty())
        booking.voucherId = m_defaultDjq.value(QLatin1String("djq_id"));
    OrderSubmit::submit(this, m_tiJiaoButton, OrderSubmit::baoyang(booking));
}
