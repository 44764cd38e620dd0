/*
 * Builds the comment form, a column of rating, text box and submit button, and posts it with
 * "baoyang_pinglun". The button is disabled while a post is pending, and both the reply callback
 * and the error callback enable it again. isRepairComment decides which id is sent and where the
 * screen goes after success. Repair mode sends orderid and pops to the root. Maintenance mode
 * sends bookid, runs the block and pops one screen.
 */
#include "PingLunViewController.h"

#include "RatingControl.h"

#include "platform/NavigationController.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

PingLunViewController::PingLunViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PingLunViewController"));
    setTitle(QStringLiteral("评论"));
}

void PingLunViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    setEndsEditingOnBackgroundTap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 20, 15, 20);
    layout->setSpacing(15);

    m_rating = new RatingControl(this);
    layout->addWidget(m_rating);

    m_textView = new QPlainTextEdit(this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setAccessibleName(QStringLiteral("评论内容"));
    // Tab moves focus on instead of typing a tab, so the button stays reachable from the keyboard.
    m_textView->setTabChangesFocus(true);
    m_textView->setFixedHeight(150);
    Theme::setRole(m_textView, "adviceField");
    layout->addWidget(m_textView);

    m_button = new QPushButton(QStringLiteral("提交评论"), this);
    m_button->setObjectName(QStringLiteral("button"));
    m_button->setFixedHeight(44);
    Theme::setRole(m_button, "payNow");
    connect(m_button, &QPushButton::clicked, this, &PingLunViewController::buttonClick);
    layout->addWidget(m_button);
    layout->addStretch();
}

void PingLunViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The keyboard is up as soon as the screen shows (once it is on screen to take the focus).
    QMetaObject::invokeMethod(m_textView, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

QString PingLunViewController::scrol() const
{
    // Falls back to StarCount, "5", if called before viewDidLoad has made the rating control.
    return QString::number(m_rating ? m_rating->rating() : RatingControl::StarCount);
}

void PingLunViewController::buttonClick()
{
    m_button->setEnabled(false);
    // Repair mode, chosen by a non-empty shopid, sends orderid; maintenance mode sends bookid.
    const QString orderId = isRepairComment() ? orderid : bookid;
    HttpRequest::post(
        MainApi::url(QStringLiteral("baoyang_pinglun")), this,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username},
         {QStringLiteral("order_id"), orderId},
         {QStringLiteral("pinglun"), m_textView->toPlainText()},
         {QStringLiteral("pinglun_star"), scrol()}},
        [this](const QJsonValue &reply) {
            // Enabled again before the reply is read, so the user can send again after any
            // failure.
            m_button->setEnabled(true);
            // A reply that is not an object or has no code gets the generic malformed message; any
            // other code shows the server's own message.
            const ApiReply envelope(reply);
            // Only a reply that says "code" 0 closes the screen; the text stays otherwise.
            if (!envelope.isObject() || !envelope.hasCode())
                ReplyTip::show(this, ReplyTip::malformedMessage());
            else if (!envelope.isSuccess())
                ReplyTip::showReply(this, envelope);
            else
                commented();
        },
        [this](const HttpError &error) {
            m_button->setEnabled(true);
            // failure(this) returns a handler, which is called here with the error.
            ReplyTip::failure(this)(error);
        });
}

void PingLunViewController::commented()
{
    NavigationController *navigation = navigationController();
    // Repair mode goes straight to the root and does not run the block.
    if (isRepairComment()) {
        if (navigation)
            navigation->popToRootViewController(true);
        return;
    }
    // A copy is run, so the call is unaffected if the block resets m_block while it runs.
    const ScreenBlock done = m_block;
    if (done)
        done();
    // The pop is skipped when the screen is not in a navigation stack.
    if (navigation)
        navigation->popViewController(true);
}
