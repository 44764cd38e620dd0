/*
 * Builds the booking payment screen and runs its payment. The screen holds a price field, a fixed
 * Alipay row and a pay button inside a scroll area. A tap confirms the amount, submits a "weiqi"
 * order for the shop with the typed price, and when the order id comes back it stores the id,
 * hands it to the payment check and opens Alipay. The PayStatusCheck, built in the constructor
 * with paid() as its callback, is told when the screen appears and disappears; once it calls
 * paid(), a tip is shown whose dismissal pops back to the root. viewDidLoad must run before
 * yuYUeClick, because the widgets it reads are only made there.
 */
#include "YuYueWQVC.h"

#include "FormRow.h"
#include "OrderSubmit.h"

#include "payment/APViewController.h"
#include "payment/PayStatusCheck.h"
#include "platform/FormScrollArea.h"
#include "platform/Image.h"
#include "platform/Keyboard.h"
#include "platform/Labels.h"
#include "platform/NavigationController.h"
#include "platform/Theme.h"
#include "shell/ReplyTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int PriceRowHeight = 70;
constexpr int BookingRowHeight = 50;
} // namespace

// The check is made here rather than in viewDidLoad, so the appear and disappear forwarding below
// always has an object to call.
YuYueWQVC::YuYueWQVC(QWidget *parent) : ViewController(parent), m_payCheck(new PayStatusCheck(this, [this] { paid(); }))
{
    setObjectName(QStringLiteral("YuYueWQVC"));
    setTitle(QStringLiteral("预约"));
}

void YuYueWQVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createTableView();
}

void YuYueWQVC::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Forwarded after the base class has handled the appearance, so the check learns each time the
    // screen comes back into view.
    m_payCheck->viewWillAppear();
}

void YuYueWQVC::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Same order as on appearing: the base class first, then the check.
    m_payCheck->viewWillDisappear();
}

void YuYueWQVC::createTableView()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    Theme::setRole(page, "greyPanel");
    // A plain QWidget paints no style-sheet background without this attribute, so the grey panel
    // role would not show.
    page->setAttribute(Qt::WA_StyledBackground);
    auto *rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    // The one-pixel gap lets the grey page show through as a thin line between the white rows.
    rows->setSpacing(1);

    QLabel *notice = Labels::plain(QStringLiteral("notice"), "caption", page);
    notice->setText(Notice);
    // The notice is indented like the rows below it and sits closer to the price row than to the
    // top.
    notice->setContentsMargins(15, 14, 15, 6);
    rows->addWidget(notice);

    // The price the shop asked, in yuan with at most two decimals.
    QWidget *priceRow = FormRow::white(page, PriceRowHeight);
    m_priceField = new MoneyField(priceRow);
    m_priceField->setObjectName(QStringLiteral("priceField"));
    m_priceField->setPlaceholderText(QStringLiteral("请询问商家价格"));
    m_priceField->setAccessibleName(QStringLiteral("价格"));
    m_priceField->setFixedHeight(50);
    Theme::setRole(m_priceField, "priceBox");
    Keyboard::attach(m_priceField);
    auto *priceLayout = new QHBoxLayout(priceRow);
    priceLayout->setContentsMargins(15, 10, 15, 10);
    priceLayout->addWidget(m_priceField);
    rows->addWidget(priceRow);

    // Kept as a member so the row can be reached through alipayRow().
    m_alipayRow = createAlipayRow(page);
    rows->addWidget(m_alipayRow);

    QWidget *buttonRow = FormRow::white(page, BookingRowHeight);
    m_yuYueButton = new QPushButton(QStringLiteral("支付"), buttonRow);
    m_yuYueButton->setObjectName(QStringLiteral("yuYueButton"));
    m_yuYueButton->setFixedHeight(40);
    m_yuYueButton->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_yuYueButton, "roundedBarPicture");
    connect(m_yuYueButton, &QPushButton::clicked, this, &YuYueWQVC::yuYUeClick);
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(10, 5, 10, 5);
    buttonLayout->addWidget(m_yuYueButton);
    rows->addWidget(buttonRow);
    // The stretch keeps the rows packed at the top when the page is taller than its content.
    rows->addStretch(1);

    // The scroll area wraps the whole page, so on a short view the button can still be scrolled
    // into reach.
    m_tableView = new FormScrollArea(page, this);
    // Scrolling the form puts the keyboard away.
    connect(m_tableView, &FormScrollArea::scrolled, this, [this] { endEditing(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

// The payment method: Alipay, ticked, as it is the only one this booking takes.
QWidget *YuYueWQVC::createAlipayRow(QWidget *parent)
{
    QWidget *row = FormRow::white(parent, BookingRowHeight);
    row->setObjectName(QStringLiteral("alipayRow"));
    row->setAccessibleName(QStringLiteral("支付宝"));
    row->setAccessibleDescription(QStringLiteral("已选择"));
    auto *picture = new QLabel(row);
    picture->setFixedSize(40, 40);
    picture->setPixmap(Image::named(QStringLiteral("aliPay40"), QSize(40, 40)));
    QLabel *title = Labels::plain(QStringLiteral("payMethodTitle"), "cellTitle", row);
    title->setText(QStringLiteral("支付宝"));
    QLabel *detail = Labels::plain(QStringLiteral("payMethodDetail"), "payDetail", row);
    detail->setText(QStringLiteral("推荐支付宝用户使用"));
    QLabel *check = Labels::plain(QStringLiteral("payMethodCheck"), "payCheck", row);
    check->setText(QStringLiteral("✓"));
    check->setFixedWidth(24);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(title);
    texts->addWidget(detail);
    texts->addStretch();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(12);
    layout->addWidget(picture);
    layout->addLayout(texts, 1);
    layout->addWidget(check);
    return row;
}

void YuYueWQVC::yuYUeClick()
{
    // An amount the field refused part of is not the one the person typed: nothing is paid
    // until it is corrected, and the keyboard goes where the reason stands.
    if (!m_priceField->confirmAmount())
        return;
    // The keyboard closes only after the amount has passed, so a refused amount keeps the field in
    // focus.
    endEditing();
    OrderSubmit::submit(this, m_yuYueButton, OrderSubmit::weiqi(m_shopID, m_priceField->text()),
                        [self = QPointer<YuYueWQVC>(this)](const QString &orderId) {
                            if (self)
                                self->ordered(orderId);
                        });
}

// The placed order is paid at once with Alipay; the payment check follows this order from now
// on (a later order replaces it).
void YuYueWQVC::ordered(const QString &orderId)
{
    // Kept so orderid() reports the last order placed.
    m_orderid = orderId;
    // The check gets the id before Alipay opens, so it already knows the order when the screen
    // comes back from the payment app.
    m_payCheck->setOrderId(orderId);
    APViewController::aliPayWithOrderId(orderId);
}

void YuYueWQVC::paid()
{
    // The tip's callback can run after the screen is gone or no longer in a navigation stack; both
    // cases are checked before popping to the root.
    ReplyTip::show(this, QStringLiteral("支付成功"), [self = QPointer<YuYueWQVC>(this)] {
        if (self && self->navigationController())
            self->navigationController()->popToRootViewController(true);
    });
}
