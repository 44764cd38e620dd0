#include "AlertController.h"

#include "FocusTrap.h"
#include "Theme.h"
#include "Window.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QList<QPointer<AlertController>> &presentedAlerts()
{
    static QList<QPointer<AlertController>> alerts;
    return alerts;
}

// Assistive technology meets an alert as an alert (an action sheet as a dialog), named by its
// texts, rather than as a plain pane: a screen reader then reads what it says, not only the
// action that has the focus.
QAccessibleInterface *alertAccessibleFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("AlertController") || !object || !object->isWidgetType())
        return nullptr;
    auto *alert = static_cast<AlertController *>(object);
    return new QAccessibleWidget(alert, alert->style() == AlertController::Style::Alert ? QAccessible::AlertMessage
                                                                                       : QAccessible::Dialog);
}
} // namespace

QString AlertController::bounded(const QString &text, int maxCharacters, int maxLines)
{
    int end = 0;
    int lines = 1;
    while (end < text.size() && end < maxCharacters) {
        if (text.at(end) == QLatin1Char('\n') && ++lines > maxLines)
            break;
        ++end;
    }
    if (end == text.size())
        return text;
    // Never half a character: a surrogate pair stays whole or goes whole.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QStringLiteral("…");
}

AlertController::AlertController(Style style, const QString &title, const QString &message)
    : m_style(style), m_title(bounded(title, MaxTitleCharacters, MaxTitleLines)),
      m_message(bounded(message, MaxMessageCharacters, MaxMessageLines))
{
    setObjectName(style == Style::Alert ? QStringLiteral("alert") : QStringLiteral("actionSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    static const bool accessible = [] {
        QAccessible::installFactory(alertAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible)
    m_focusTrap = new FocusTrap(this);
}

AlertController *AlertController::alert(const QString &title, const QString &message)
{
    return new AlertController(Style::Alert, title, message);
}

AlertController *AlertController::actionSheet(const QString &title, const QString &message)
{
    return new AlertController(Style::ActionSheet, title, message);
}

AlertController *AlertController::show(QWidget *over, const QString &title, const QString &message,
                                       Handler onConfirm)
{
    AlertController *alert = AlertController::alert(title, message);
    alert->addAction(QStringLiteral("确定"), ActionStyle::Default, std::move(onConfirm));
    alert->present(over);
    return alert;
}

void AlertController::addAction(const QString &title, ActionStyle style, Handler handler)
{
    m_actions.append({title, style, std::move(handler)});
}

QStringList AlertController::actionTitles() const
{
    QStringList titles;
    for (const Action &action : m_actions)
        titles.append(action.title);
    return titles;
}

void AlertController::present(QWidget *over)
{
    Window *window = Window::of(over);
    if (!window) {
        deleteLater();
        return;
    }
    setParent(window);
    setProperty("windowOverlay", true);
    setGeometry(window->rect());
    QStringList texts{m_title, m_message};
    texts.removeAll(QString());
    // A sheet that says nothing of itself is still named for what it asks.
    if (texts.isEmpty() && m_style == Style::ActionSheet)
        texts.append(ActionSheetName);
    setAccessibleName(texts.join(QLatin1Char('\n')));
    build();
    QWidget::show();
    raise();
    presentedAlerts().append(this);
    // The preferred action has the focus first; nothing behind the alert may take it.
    const int preferred = preferredActionIndex();
    m_focusTrap->hold(preferred >= 0 ? m_buttons.at(preferred) : nullptr);
}

int AlertController::preferredActionIndex() const
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).style == ActionStyle::Default)
            return i;
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).style != ActionStyle::Cancel)
            return i;
    return m_actions.isEmpty() ? -1 : 0;
}

int AlertController::cancelActionIndex() const
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).style == ActionStyle::Cancel)
            return i;
    // An action called "取消" cancels whatever its style (the logout question shows it plain).
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).title == CancelTitle)
            return i;
    return m_actions.size() == 1 ? 0 : -1;
}

void AlertController::keyPressEvent(QKeyEvent *event)
{
    // The focused action takes Enter and Space itself; what reaches the alert is Enter with
    // no action focused, Esc, or a key no action wants. No key goes past the alert.
    int action = -1;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        action = preferredActionIndex();
    else if (event->key() == Qt::Key_Escape)
        action = cancelActionIndex();
    event->accept();
    if (action >= 0)
        finish(action);
}

bool AlertController::focusNextPrevChild(bool next)
{
    // Tab moves between the alert's actions only, round and round.
    return m_focusTrap->cycle(next);
}

void AlertController::build()
{
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("alertBox"));
    m_box->setAutoFillBackground(true);
    Theme::setRole(m_box, "alertBox");
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(16, 18, 16, 8);
    layout->setSpacing(8);
    if (!m_title.isEmpty()) {
        auto *title = new QLabel(m_title, m_box);
        title->setObjectName(QStringLiteral("alertTitle"));
        // Titles and messages often come from a server: shown literally, never as markup.
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title);
    }
    if (!m_message.isEmpty()) {
        auto *message = new QLabel(m_message, m_box);
        message->setObjectName(QStringLiteral("alertMessage"));
        message->setTextFormat(Qt::PlainText);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        layout->addWidget(message);
    }
    auto *buttons = new QWidget(m_box);
    QBoxLayout *buttonLayout = (m_style == Style::Alert && m_actions.size() == 2)
        ? static_cast<QBoxLayout *>(new QHBoxLayout(buttons))
        : static_cast<QBoxLayout *>(new QVBoxLayout(buttons));
    buttonLayout->setContentsMargins(0, 6, 0, 0);
    for (int i = 0; i < m_actions.size(); ++i) {
        const Action &action = m_actions.at(i);
        auto *button = new QPushButton(action.title, buttons);
        button->setObjectName(QStringLiteral("alertAction%1").arg(i));
        button->setFlat(true);
        button->setAutoDefault(true);
        button->setMinimumHeight(40);
        if (action.style == ActionStyle::Destructive)
            button->setProperty("actionStyle", QStringLiteral("destructive"));
        else if (action.style == ActionStyle::Cancel)
            button->setProperty("actionStyle", QStringLiteral("cancel"));
        Theme::setRole(button, "alertAction");
        connect(button, &QPushButton::clicked, this, [this, i] { finish(i); });
        buttonLayout->addWidget(button);
        m_buttons.append(button);
    }
    layout->addWidget(buttons);
    placeBox();
    parentWidget()->installEventFilter(this);
}

// The box at the window's size of the moment: an alert 270 across (less on a narrow window) in
// the middle, a sheet across the window but for its margins at the bottom.
void AlertController::placeBox()
{
    const int boxWidth = m_style == Style::Alert ? qMin(270, width() - 40) : width() - 16;
    m_box->setFixedWidth(boxWidth);
    // Wrapped texts take the height they need at the box's width.
    QLayout *layout = m_box->layout();
    layout->activate();
    m_box->resize(boxWidth, layout->hasHeightForWidth() ? layout->totalHeightForWidth(boxWidth)
                                                        : m_box->sizeHint().height());
    const int x = (width() - m_box->width()) / 2;
    const int y = m_style == Style::Alert ? (height() - m_box->height()) / 2 : height() - m_box->height() - 8;
    m_box->move(x, y);
}

bool AlertController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_box) {
        setGeometry(parentWidget()->rect());
        placeBox();
    }
    return QWidget::eventFilter(watched, event);
}

bool AlertController::tapAction(const QString &title)
{
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i).title == title) {
            finish(i);
            return true;
        }
    }
    return false;
}

void AlertController::finish(int actionIndex)
{
    if (m_finished)
        return;
    m_finished = true;
    presentedAlerts().removeAll(this);
    m_focusTrap->release();
    hide();
    const Handler handler = m_actions.at(actionIndex).handler;
    close();
    if (handler)
        handler();
}

QList<AlertController *> AlertController::presented()
{
    QList<AlertController *> alerts;
    for (const auto &alert : std::as_const(presentedAlerts()))
        if (alert)
            alerts.append(alert);
    return alerts;
}

AlertController *AlertController::top()
{
    const QList<AlertController *> alerts = presented();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

AlertController *AlertController::topIn(const QWidget *window)
{
    const QList<AlertController *> alerts = presented();
    for (auto it = alerts.crbegin(); it != alerts.crend(); ++it)
        if ((*it)->window() == window)
            return *it;
    return nullptr;
}

void AlertController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(Theme::Dim));
}

void AlertController::mousePressEvent(QMouseEvent *event)
{
    // An action sheet closes on a tap outside it, as its cancel action would.
    if (m_style == Style::ActionSheet && m_box && !m_box->geometry().contains(event->pos())) {
        for (int i = 0; i < m_actions.size(); ++i)
            if (m_actions.at(i).style == ActionStyle::Cancel) {
                finish(i);
                return;
            }
    }
    event->accept();
}
