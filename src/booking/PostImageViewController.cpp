/*
 * Runs the repair payment form: a shop row, a bill row whose tap picks a photo, an amount field
 * and a pay button, above read-only notes. Pay builds a weixiu order from m_shopid, the typed
 * amount and the picked photo, and OrderSubmit::submit sends it with the pay button held until the
 * answer. A placed order's id is kept and handed to m_payCheck, which also hears of each
 * appearance and disappearance of the screen; its callback, paid(), opens the comment screen with
 * the shop and that id. The right bar item opens the sample bill.
 */
#include "PostImageViewController.h"

#include "ImageVC.h"
#include "FormRow.h"
#include "OrderSubmit.h"
#include "YuYueCell.h"

#include "payment/PayStatusCheck.h"
#include "platform/FittedPicture.h"
#include "platform/Keyboard.h"
#include "platform/Labels.h"
#include "platform/NavigationController.h"
#include "platform/PhotoSourceSheet.h"
#include "platform/Theme.h"
#include "shell/LoginGate.h"
#include "shell/NavigationStyle.h"
#include "shell/Screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The bill preview in logical pixels; photoPicked multiplies it by the device pixel ratio, so at
// ratio 2 the photo is scaled to fit 140x100.
constexpr QSize PreviewSize(70, 50);
} // namespace

// The pay check is built here, not in viewDidLoad, so viewWillAppear, viewWillDisappear and
// postClick always find it.
PostImageViewController::PostImageViewController(QWidget *parent)
    : ViewController(parent), m_payCheck(new PayStatusCheck(this, [this] { paid(); }))
{
    setObjectName(QStringLiteral("PostImageViewController"));
    setTitle(QStringLiteral("维修支付"));
    // A tap beside the fields puts the keyboard away.
    setEndsEditingOnBackgroundTap(true);
}

// createTextView colours the first "30%" it finds in this text, so a change of that figure here
// must be made in that search too.
QString PostImageViewController::notesText()
{
    return QStringLiteral("*温馨提示\n"
                          "①  在线支付即可获得实际支付金额30%的积分奖励。\n"
                          "\n"
                          "②  积分可在岚舟商城兑换物品。\n"
                          "\n"
                          "③  为车主提供服务商评价机制，提升服务质量，优化体验。");
}

void PostImageViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_sampleButton = NavigationStyle::setRightTextItem(this, "sampleButton", QStringLiteral("图片示例"), QSize(60, 30),
                                                       &PostImageViewController::buttonClick);
    // Made before createTableView and createTextView, which both add to layout(); in that order
    // the form sits above the notes.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createTableView();
    createTextView();
}

void PostImageViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_payCheck->viewWillAppear();
}

void PostImageViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_payCheck->viewWillDisappear();
}

void PostImageViewController::createTableView()
{
    auto *table = new QWidget(this);
    table->setObjectName(QStringLiteral("tableView"));
    Theme::setRole(table, "greyPanel");
    table->setAttribute(Qt::WA_StyledBackground);
    // With a spacing of 1 the grey panel shows between the rows as one-pixel lines.
    auto *rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);

    // The shop, as the list or the shop page named it.
    m_shopRow = Labels::plain(QStringLiteral("DEFAULT_ID"), "rowText", table);
    m_shopRow->setText(m_shopName);
    m_shopRow->setContentsMargins(15, 0, 15, 0);
    m_shopRow->setFixedHeight(RowHeight);
    m_shopRow->setAttribute(Qt::WA_StyledBackground);
    rows->addWidget(m_shopRow);

    // The bill: its preview, and a tap on the row chooses the photo.
    m_billRow = new YuYueCell(QStringLiteral("维修单"), table);
    m_billRow->setObjectName(QStringLiteral("YUYUE_ID"));
    m_billRow->setFixedHeight(RowHeight);
    // Until a photo is chosen the preview says what goes there.
    m_imageView1 = new FittedPicture;
    m_imageView1->setObjectName(QStringLiteral("imageView1"));
    m_imageView1->setFixedSize(PreviewSize);
    m_imageView1->setText(QStringLiteral("维修单照片"));
    m_imageView1->setAccessibleName(QStringLiteral("维修单照片"));
    Theme::setRole(m_imageView1, "photoHint");
    QLabel *disclosure = Labels::plain(QStringLiteral("disclosure"), "caption", table);
    disclosure->setText(QStringLiteral(">"));
    auto *billInput = new QWidget;
    auto *billLayout = new QHBoxLayout(billInput);
    billLayout->setContentsMargins(0, 0, 0, 0);
    billLayout->addWidget(m_imageView1);
    billLayout->addStretch(1);
    billLayout->addWidget(disclosure);
    // Taps on the preview or the ">" fall through to m_billRow, so the whole row opens
    // chooseImage.
    billInput->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_billRow->setInput(billInput);
    m_billRow->layout()->setContentsMargins(15, 5, 15, 5);
    m_billRow->titleLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_billRow->titleLabel()->setContentsMargins(0, 0, 0, 0);
    connect(m_billRow, &QAbstractButton::clicked, this, &PostImageViewController::chooseImage);
    rows->addWidget(m_billRow);

    // The amount the shop asked, in yuan with at most two decimals.
    QWidget *moneyRow = FormRow::white(table, RowHeight);
    m_moneyField = new MoneyField(moneyRow);
    m_moneyField->setObjectName(QStringLiteral("moneyField"));
    m_moneyField->setPlaceholderText(QStringLiteral("输入价格(请询问商家): 元"));
    m_moneyField->setAccessibleName(QStringLiteral("价格"));
    m_moneyField->setFixedHeight(44);
    Theme::setRole(m_moneyField, "boxed");
    Keyboard::attach(m_moneyField);
    auto *moneyLayout = new QHBoxLayout(moneyRow);
    moneyLayout->setContentsMargins(15, 8, 15, 8);
    moneyLayout->addWidget(m_moneyField);
    rows->addWidget(moneyRow);

    QWidget *buttonRow = FormRow::white(table, RowHeight);
    // OrderSubmit::submit disables this button from the tap until the reply or the failure
    // arrives.
    m_postButton = new QPushButton(QStringLiteral("支付"), buttonRow);
    m_postButton->setObjectName(QStringLiteral("postButton"));
    m_postButton->setFixedHeight(40);
    m_postButton->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_postButton, "roundedBarPicture");
    connect(m_postButton, &QPushButton::clicked, this, &PostImageViewController::postClick);
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(10, 10, 10, 10);
    buttonLayout->addWidget(m_postButton);
    rows->addWidget(buttonRow);

    layout()->addWidget(table);
}

void PostImageViewController::createTextView()
{
    m_infoTextView = new QTextEdit(this);
    m_infoTextView->setObjectName(QStringLiteral("infoTextView"));
    m_infoTextView->setReadOnly(true);
    m_infoTextView->setAccessibleName(QStringLiteral("温馨提示"));
    m_infoTextView->setFrameShape(QFrame::NoFrame);
    m_infoTextView->setPlainText(notesText());
    Theme::setRole(m_infoTextView, "repairNotes");
    // The first "30%" stands out.
    const QTextCursor reward = m_infoTextView->document()->find(QStringLiteral("30%"));
    // find gives a null cursor when the text holds no "30%"; then nothing is coloured.
    if (!reward.isNull()) {
        QTextCharFormat marked;
        marked.setForeground(Theme::color(Theme::NoticeRed));
        // A copy, because mergeCharFormat needs a cursor it can change; it colours only the found
        // selection.
        QTextCursor cursor(reward);
        cursor.mergeCharFormat(marked);
    }
    auto *margins = new QWidget(this);
    auto *marginLayout = new QVBoxLayout(margins);
    marginLayout->setContentsMargins(20, 0, 20, 20);
    marginLayout->addWidget(m_infoTextView);
    layout()->addWidget(margins);
    // The notes take all the height left over, and the form keeps its fixed row heights.
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(margins, 1);
}

void PostImageViewController::buttonClick()
{
    LoginGate::push(this, new ImageVC);
}

void PostImageViewController::chooseImage()
{
    // Editing ends before the sheet opens, so the amount field does not keep the keyboard under
    // it.
    endEditing();
    // The sheet may answer after this screen is gone; the guard then drops the photo.
    PhotoSourceSheet::present(this, false, [self = QPointer<PostImageViewController>(this)](const QImage &photo) {
        if (self)
            self->photoPicked(photo);
    });
}

void PostImageViewController::photoPicked(const QImage &photo)
{
    // A null image leaves the photo and preview chosen before as they were.
    if (photo.isNull())
        return;
    // The full photo is kept for the upload; only the preview is scaled, keeping its aspect, so at
    // ratio 1 a 4000x3000 photo becomes 66x50, its height filling first.
    m_photo = photo;
    m_imageView1->setPixmap(QPixmap::fromImage(photo.scaled(PreviewSize * devicePixelRatioF(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation)));
}

void PostImageViewController::postClick()
{
    // Nothing goes up while the amount field holds a refused key or its reason.
    if (!m_moneyField->confirmAmount())
        return;
    endEditing();
    // Without a photo, or without a typed amount above 0, weixiu marks the order unsendable with
    // no message, so the tap does nothing visible; a placed order opens the payment choice after
    // the callback below has run.
    OrderSubmit::submit(this, m_postButton, OrderSubmit::weixiu(m_shopid, m_moneyField->text(), m_photo),
                        [self = QPointer<PostImageViewController>(this)](const QString &orderId) {
                            if (!self)
                                return;
                            // Kept for paid(), which sends it to the comment screen, while the pay
                            // check is given the same id to watch.
                            self->m_orderid = orderId;
                            self->m_payCheck->setOrderId(orderId);
                        });
}

// The paid repair is commented on: the comment screen takes the repair shop and the repair
// order, whose id the comment is sent with.
void PostImageViewController::paid()
{
    LoginGate::push(this, Screens::create(QStringLiteral("PingLunViewController"),
                                          {{QStringLiteral("shopid"), m_shopid}, {QStringLiteral("orderid"), m_orderid}}));
}
