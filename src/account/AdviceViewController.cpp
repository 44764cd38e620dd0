#include "AdviceViewController.h"

#include "platform/NavigationController.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/ButtonHold.h"
#include "shell/HttpRequest.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

AdviceViewController::AdviceViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("AdviceViewController"));
    setTitle(QStringLiteral("意见反馈"));
}

void AdviceViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    m_textfield = new QPlainTextEdit(this);
    m_textfield->setObjectName(QStringLiteral("textfield"));
    m_textfield->setPlaceholderText(QStringLiteral("请输入您的意见或建议（不少于%1个字）").arg(MinimumLength));
    m_textfield->setAccessibleName(QStringLiteral("意见或建议"));
    m_textfield->setTabChangesFocus(true);
    Theme::setRole(m_textfield, "adviceField");

    m_postButton = new QPushButton(QStringLiteral("提交"), this);
    m_postButton->setObjectName(QStringLiteral("postButton"));
    m_postButton->setFixedHeight(40);
    Theme::setRole(m_postButton, "roundedBarPicture");
    connect(m_postButton, &QPushButton::clicked, this, &AdviceViewController::buttonClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(m_textfield, 0);
    m_textfield->setFixedHeight(180);
    layout->addWidget(m_postButton);
    layout->addStretch(1);
    setEndsEditingOnBackgroundTap(true);
}

void AdviceViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The keyboard comes up for the text at once, the first time the form shows (once it is
    // on screen, where it can take the focus).
    if (!m_focused) {
        m_focused = true;
        QTimer::singleShot(0, m_textfield, [field = m_textfield] { field->setFocus(Qt::OtherFocusReason); });
    }
}

void AdviceViewController::buttonClick()
{
    const QString advice = m_textfield->toPlainText();
    if (advice.size() < MinimumLength)
        return;
    // One tap sends one advice: the button waits for the reply.
    const ButtonHold::Actions held =
        ButtonHold::hold(m_postButton, [this](const QJsonValue &value) { tip(value); }, ReplyTip::failure(this));
    HttpRequest::post(MainApi::url(QStringLiteral("yijian_fankui")), this, {{QStringLiteral("yijian"), advice}},
                      held.success, held.failure, this);
}

void AdviceViewController::tip(const QJsonValue &value)
{
    // Only an answer that says "code" 0 took the advice; anything else (a refusal, a reply
    // without a code, a body that is no reply at all) leaves the text for another try.
    const ApiReply reply(value);
    if (!reply.isObject() || !reply.hasCode() || !reply.isSuccess()) {
        ReplyTip::show(this, QStringLiteral("提交失败"));
        return;
    }
    QPointer<AdviceViewController> self(this);
    ReplyTip::show(this, QStringLiteral("提交成功"), [self] {
        if (self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
}
