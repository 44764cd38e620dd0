/*
 * Builds the franchise application form and sends it to the main server's "shop_jiameng" action.
 * viewDidLoad builds the three fields, the has-shop row and the send button. Each toggle of the
 * switch keeps m_hasShop and the label beside it in step. A press of the button checks the fields
 * with isValid, holds the button while the request is out, and passes the reply's verdict to
 * submitted. submitted frees the button and shows either a failure tip or a success tip whose
 * close pops the form. A transport failure frees the button and reports the error through
 * ReplyTip's failure handler.
 */
#include "ShenQing.h"

#include "platform/NavigationController.h"
#include "platform/Switch.h"
#include "platform/Theme.h"
#include "platform/WaitingControl.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// Makes one of the form's text fields with the given object name. The placeholder also serves as
// its accessible name, and the field is at least 40 high.
QLineEdit *applicationField(const char *objectName, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    field->setMinimumHeight(40);
    return field;
}
} // namespace

// Only names the screen and sets its title; the form itself is built in viewDidLoad.
ShenQing::ShenQing(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ShenQing"));
    setTitle(QStringLiteral("申请"));
}

void ShenQing::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    loadForm();
}

// The form's layout: three labelled fields, the has-shop row, and the send button.
void ShenQing::loadForm()
{
    m_name = applicationField("name", QStringLiteral("请输入您的姓名"), this);
    m_phone = applicationField("phone", QStringLiteral("请输入您的手机号"), this);
    // The digits-only hint helps with typing the 11-digit number but does not limit the text, so
    // isValid still checks it.
    m_phone->setInputMethodHints(Qt::ImhDigitsOnly);
    m_adress = applicationField("adress", QStringLiteral("请输入门店或联系地址"), this);

    m_haveSwitch = new Switch(this);
    m_haveSwitch->setObjectName(QStringLiteral("haveSwitch"));
    m_haveSwitch->setAccessibleName(QStringLiteral("是否有店"));
    // Starts on, with "有": the has-shop answer the form sends is always the one it shows.
    m_haveSwitch->setChecked(true);
    // Every change of the switch, by hand, keyboard or assistive technology, is a flip.
    connect(m_haveSwitch, &Switch::toggled, this, &ShenQing::switchClick);
    m_haveLabel = new QLabel(QStringLiteral("有"), this);
    m_haveLabel->setObjectName(QStringLiteral("haveLabel"));

    auto *shopRow = new QHBoxLayout;
    shopRow->addWidget(m_haveLabel);
    shopRow->addStretch();
    shopRow->addWidget(m_haveSwitch);

    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(QStringLiteral("姓名"), m_name);
    form->addRow(QStringLiteral("电话"), m_phone);
    form->addRow(QStringLiteral("地址"), m_adress);
    form->addRow(QStringLiteral("是否有店"), shopRow);

    m_postButton = new QPushButton(QStringLiteral("提交"), this);
    m_postButton->setObjectName(QStringLiteral("postButton"));
    Theme::setRole(m_postButton, "primary");
    m_postButton->setMinimumHeight(44);
    m_postButton->setCursor(Qt::PointingHandCursor);
    connect(m_postButton, &QPushButton::clicked, this, &ShenQing::buttonClick);

    // The form and the button stack at the top, 20 in from each edge; the final stretch keeps them
    // there on a taller page.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(24);
    layout->addLayout(form);
    layout->addWidget(m_postButton);
    layout->addStretch();
}

// A press on the form's background ends any editing before the usual handling runs.
void ShenQing::mousePressEvent(QMouseEvent *event)
{
    endEditing();
    ViewController::mousePressEvent(event);
}

// Flips the answer rather than reading the switch, so it relies on the switch and m_hasShop both
// starting at true. Example: switch on and true, one toggle, then false and "无"; a second toggle
// brings back true and "有".
void ShenQing::switchClick()
{
    m_hasShop = !m_hasShop;
    m_haveLabel->setText(m_hasShop ? QStringLiteral("有") : QStringLiteral("无"));
}

// All three must hold. The name must not be empty, the phone must be exactly eleven ASCII digits
// and nothing else, and the address must not be empty. Example: "12345678901" passes; ten digits
// fail, and so does a trailing space, because nothing is trimmed.
bool ShenQing::isValid(const QString &name, const QString &phone, const QString &address)
{
    static const QRegularExpression elevenDigits(QStringLiteral("^[0-9]{11}$"));
    return !name.isEmpty() && elevenDigits.match(phone).hasMatch() && !address.isEmpty();
}

void ShenQing::buttonClick()
{
    // An invalid form sends nothing and leaves the button free. The tip does not say which field
    // is wrong.
    if (!isValid(m_name->text(), m_phone->text(), m_adress->text())) {
        ReplyTip::show(this, QStringLiteral("内容填写不正确"));
        return;
    }
    // One application at a time: the button waits for the answer.
    WaitingControl::wait(m_postButton);
    // Sends the fields as typed, with hasshop as "1" or "0". The success callback gets every reply
    // that arrived, whatever its code.
    HttpRequest::post(MainApi::url(QStringLiteral("shop_jiameng")), this,
                      {{QStringLiteral("name"), m_name->text()},
                       {QStringLiteral("phone"), m_phone->text()},
                       {QStringLiteral("address"), m_adress->text()},
                       {QStringLiteral("hasshop"), m_hasShop ? QStringLiteral("1") : QStringLiteral("0")}},
                      [this](const QJsonValue &value) {
                          // Only a reply that says "code" 0 is an accepted application.
                          const ApiReply reply(value);
                          submitted(reply.hasCode() && reply.isSuccess());
                      },
                      [this, tell = ReplyTip::failure(this)](const HttpError &error) {
                          // submitted is not reached on a transport failure, so the button is
                          // freed here; the typed fields stay for another try.
                          WaitingControl::stop(m_postButton);
                          tell(error);
                      });
}

void ShenQing::submitted(bool accepted)
{
    // The button is freed first on every outcome, so a rejected application can be sent again at
    // once.
    WaitingControl::stop(m_postButton);
    if (!accepted) {
        ReplyTip::show(this, QStringLiteral("提交失败，请重新提交"));
        return;
    }
    // The success tip's callback may run after the form has gone; the QPointer makes it do nothing
    // then. A form shown without a navigation controller stays open.
    QPointer<ShenQing> self(this);
    ReplyTip::show(this, QStringLiteral("提交成功,请等待工作人员与您联系"), [self] {
        if (self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
}
