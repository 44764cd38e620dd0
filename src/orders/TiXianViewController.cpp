/*
 * Builds the withdrawal form's three fields and its button, checks the typed texts locally, and
 * sends them as one "user_tixian" post. A tap runs buttonClick, which validates through isFilledIn
 * (which uses digitCount for the card and the phone), puts the button into its waiting state and
 * posts. The reply callback (replied) and the error callback each end that wait. A well-formed
 * reply is shown through ReplyTip, and closing that tip returns to the root of the navigation
 * stack if the page still exists.
 */
#include "TiXianViewController.h"

#include "platform/FormField.h"
#include "platform/FormSubmit.h"
#include "platform/NavigationController.h"
#include "platform/Theme.h"
#include "platform/WaitingControl.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// The number of digits in a text of digits and spaces; -1 when it holds anything else.
int digitCount(const QString &text)
{
    // Worked example: "6222 0212 3456 789" counts 15 digits, while "6222-0212" stops at '-' and
    // gives -1. An empty text gives 0, which fails both the card check and the phone check.
    int digits = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c != QLatin1Char(' '))
            return -1;
    }
    return digits;
}
} // namespace

TiXianViewController::TiXianViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("TiXianViewController"));
    setTitle(QStringLiteral("提现"));
}

void TiXianViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    // The lambda fixes the owner and the "underlined" style, so the three fields differ only in
    // object name and placeholder.
    auto makeField = [this](const char *name, const QString &placeholder) {
        return FormField::make(this, name, placeholder, "underlined");
    };
    m_cardTF = makeField("cardTF", QStringLiteral("银行卡号"));
    // Input method hints only steer on-screen keyboards; typed or pasted letters still reach the
    // field and are rejected later by isFilledIn.
    m_cardTF->setInputMethodHints(Qt::ImhDigitsOnly);
    m_nameTF = makeField("nameTF", QStringLiteral("持卡人姓名"));
    m_phoneTF = makeField("phoneTF", QStringLiteral("手机号"));
    m_phoneTF->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    m_button = new QPushButton(QStringLiteral("确认提现"), this);
    m_button->setObjectName(QStringLiteral("button"));
    Theme::setRole(m_button, "roundedBarPicture");
    connect(m_button, &QPushButton::clicked, this, &TiXianViewController::buttonClick);

    // Puts the three fields in a column with the button beneath them, 20 apart.
    FormField::stack(this, {m_cardTF, m_nameTF, m_phoneTF}, m_button, 20);
    // Pressing Enter in the form acts as a tap on the button, so it passes through the same
    // validation.
    FormSubmit::onEnter(this, m_button);
    setEndsEditingOnBackgroundTap(true);
}

bool TiXianViewController::isFilledIn(const QString &card, const QString &name, const QString &phone)
{
    // Because digitCount returns -1 on any stray character, one letter fails both ">= 15" and "==
    // 11". The name is trimmed first, so "  A " counts as one character and fails. "138 0013 8000"
    // has 11 digits and passes.
    return digitCount(card) >= MinimumCardDigits && name.trimmed().size() >= MinimumNameLength
        && digitCount(phone) == PhoneDigits;
}

QString TiXianViewController::tixianTo(const QString &card, const QString &name, const QString &phone)
{
    // The three-argument arg substitutes all markers in one pass, so a '%' typed into a field is
    // not expanded again. The texts go out untrimmed, spaces included.
    return QStringLiteral("卡号%1姓名%2手机号%3").arg(card, name, phone);
}

void TiXianViewController::buttonClick()
{
    const QString card = m_cardTF->text();
    const QString name = m_nameTF->text();
    const QString phone = m_phoneTF->text();
    if (!isFilledIn(card, name, phone)) {
        ReplyTip::show(this, QStringLiteral("信息填写不正确"));
        return;
    }
    // One tap, one request: the button waits for the reply.
    WaitingControl::wait(m_button);
    HttpRequest::post(
        MainApi::url(QStringLiteral("user_tixian")), nullptr,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username},
         {QStringLiteral("tixian_type"), QStringLiteral("yinhangka")},
         {QStringLiteral("tixian_to"), tixianTo(card, name, phone)}},
        [this](const QJsonValue &value) { replied(value); },
        [this](const HttpError &error) {
            // The wait is ended before the error is shown, so the button is usable again whatever
            // the failure.
            WaitingControl::stop(m_button);
            ReplyTip::failure(this)(error);
        },
        this);
}

void TiXianViewController::replied(const QJsonValue &value)
{
    // The wait ends first, before any check of the reply, so a malformed reply cannot leave the
    // button stuck.
    WaitingControl::stop(m_button);
    const ApiReply reply(value);
    // A reply that is not an object, or has no code, gets the generic malformed message instead of
    // the server's text.
    if (!reply.isObject() || !reply.hasCode()) {
        ReplyTip::show(this, ReplyTip::malformedMessage());
        return;
    }
    // The tip's closing can come after the page is gone; the QPointer turns that late callback
    // into nothing.
    QPointer<TiXianViewController> self(this);
    ReplyTip::showReply(this, reply, [self] {
        if (self && self->navigationController())
            self->navigationController()->popToRootViewController(true);
    });
}
