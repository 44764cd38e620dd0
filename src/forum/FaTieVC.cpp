/*
 * Builds the new-post form and sends it: a title line edit, a plain text edit with a placeholder
 * label laid over it, and "完成" in the navigation bar. Pressing "完成" validates the fields, sends a
 * user who is not logged in to log in, and otherwise posts. The reply either pops the screen or
 * shows a failure tip. Keyboard show and hide notifications, subscribed in viewDidLoad, move the
 * scroll area's scrollbar by way of keyboardOffset. The two static helpers hold the rules and
 * touch no widget, so they can be checked on their own.
 */
#include "FaTieVC.h"

#include "ForumApi.h"

#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Theme.h"
#include "platform/WaitingControl.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

FaTieVC::FaTieVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("FaTieVC"));
    setTitle(QStringLiteral("发布"));
}

bool FaTieVC::isValid(const QString &title, const QString &content)
{
    // Lengths are QString sizes, so a character outside the basic plane counts twice. A 31-unit
    // title or an empty text fails even when the other field is fine.
    return !title.isEmpty() && title.size() <= MaxTitleLength && !content.isEmpty()
           && content.size() <= MaxContentLength;
}

std::optional<int> FaTieVC::keyboardOffset(bool editingContent, int viewHeight)
{
    if (!editingContent)
        return 0;
    if (viewHeight < KeyboardClearance)
        return KeyboardClearance - viewHeight;
    return std::nullopt;
}

void FaTieVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createNavi();
    createTableView();
    // Both lambdas capture this, so they call into this screen whenever the keyboard notifications
    // fire.
    NotificationCenter::defaultCenter().addObserver(this, Keyboard::WillShowNotification,
                                                    [this](const QVariant &) { keyboardWasShown(); });
    NotificationCenter::defaultCenter().addObserver(this, Keyboard::WillHideNotification,
                                                    [this](const QVariant &) { keyboardWillBeHidden(); });
}

void FaTieVC::createNavi()
{
    m_doneButton = new QPushButton(QStringLiteral("完成"));
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setFixedSize(40, 30);
    m_doneButton->setFlat(true);
    Theme::setRole(m_doneButton, "whiteText");
    connect(m_doneButton, &QPushButton::clicked, this, &FaTieVC::buttonClick);
    // The button goes into the navigation bar, not into the form, so it stays in view while the
    // form scrolls.
    navigationItem()->setRightItem(m_doneButton);
}

// Two rows: the title (60 high) and the text with its placeholder (170 high).
void FaTieVC::createTableView()
{
    QFont font;
    // One 17-pixel font serves the title, the text and the placeholder, so the placeholder lines
    // up with typed text.
    font.setPixelSize(17);

    m_titleField = new QLineEdit;
    m_titleField->setObjectName(QStringLiteral("titleField"));
    m_titleField->setPlaceholderText(QStringLiteral("标题(少于30字)"));
    m_titleField->setAccessibleName(QStringLiteral("标题"));
    m_titleField->setFont(font);
    m_titleField->setFrame(false);
    m_titleField->setFixedHeight(40);
    Keyboard::attach(m_titleField);

    m_infoView = new QPlainTextEdit;
    m_infoView->setObjectName(QStringLiteral("infoView"));
    m_infoView->setAccessibleName(QStringLiteral("内容"));
    m_infoView->setFont(font);
    m_infoView->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of typing a tab into the post.
    m_infoView->setTabChangesFocus(true);
    m_infoView->setFixedHeight(150);
    connect(m_infoView, &QPlainTextEdit::textChanged, this, &FaTieVC::textViewDidChange);
    Keyboard::attach(m_infoView);

    // Parented to the viewport, the placeholder sits inside the text area and is drawn over it
    // while the text is empty.
    m_placeLabel = new QLabel(QStringLiteral("内容...(200字以内)"), m_infoView->viewport());
    m_placeLabel->setObjectName(QStringLiteral("placeLabel"));
    // Clicks pass through the placeholder to the editor beneath it, so tapping the hint still
    // starts typing.
    m_placeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setRole(m_placeLabel, "formHint");
    m_placeLabel->setFont(font);
    m_placeLabel->setGeometry(4, 3, 150, 30);

    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("rows"));
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(20, 10, 20, 0);
    layout->setSpacing(20);
    layout->addWidget(m_titleField);
    layout->addWidget(m_infoView);
    layout->addStretch(1);

    m_tableView = new QScrollArea(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // The form scrolls; only its two inputs take the keyboard.
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setFrameShape(QFrame::NoFrame);
    // The rows widget follows the area's width, and the scrollbar only appears when the content is
    // taller than the view.
    m_tableView->setWidgetResizable(true);
    m_tableView->setWidget(rows);
    auto *screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(m_tableView);
}

void FaTieVC::textViewDidChange()
{
    // textChanged also fires when text is set from code, so the placeholder always tracks whether
    // the text is empty.
    m_placeLabel->setVisible(m_infoView->toPlainText().isEmpty());
}

// A press outside the two inputs puts the keyboard away.
void FaTieVC::mousePressEvent(QMouseEvent *event)
{
    // Clearing focus on both fields means whichever one was being edited loses the keyboard.
    m_titleField->clearFocus();
    m_infoView->clearFocus();
    // The base class still gets the press.
    ViewController::mousePressEvent(event);
}

void FaTieVC::keyboardWasShown()
{
    // The test is on whether the optional holds a value, so an offset of 0 still scrolls to the
    // top; only nullopt leaves the scroll alone.
    if (const std::optional<int> offset = keyboardOffset(m_infoView->hasFocus(), height()))
        m_tableView->verticalScrollBar()->setValue(*offset);
}

void FaTieVC::keyboardWillBeHidden()
{
    // Back to the top, whichever field was being edited.
    m_tableView->verticalScrollBar()->setValue(0);
}

void FaTieVC::buttonClick()
{
    const QString title = m_titleField->text();
    const QString content = m_infoView->toPlainText();
    if (!isValid(title, content)) {
        // One message covers every refusal, including a title or text that is too long.
        ReplyTip::show(this, QStringLiteral("标题和内容不能为空"));
        return;
    }
    // Validation comes first, so a user who is not logged in is only sent to log in when the form
    // could be sent.
    if (!IsLogin::sharedManager()->isLog) {
        LoginGate::pushLogin(this);
        return;
    }
    publish(title, content);
}

// "完成" stays disabled until the server answers; the form keeps what was typed unless the
// post was taken.
void FaTieVC::publish(const QString &title, const QString &content)
{
    // The button stays waiting until one of the two callbacks below stops it.
    WaitingControl::wait(m_doneButton);
    HttpRequest::post(
        ForumApi::url(ForumApi::Request::NewPost), this,
        {{QStringLiteral("username"), IsLogin::sharedManager()->username},
         {QStringLiteral("title"), title},
         {QStringLiteral("content"), content}},
        [this](const QJsonValue &reply) {
            // Stopped before the reply is read, so after a refusal the button works again and the
            // typed form is still there.
            WaitingControl::stop(m_doneButton);
            if (!ForumApi::isCoreSuccess(reply)) {
                ReplyTip::show(this, QStringLiteral("发布失败"));
                return;
            }
            // Without a navigation stack there is nothing to pop, and the form simply stays.
            if (NavigationController *stack = navigationController())
                stack->popViewController(true);
        },
        [this, tell = ReplyTip::failure(this)](const HttpError &error) {
            WaitingControl::stop(m_doneButton);
            tell(error);
        });
}
