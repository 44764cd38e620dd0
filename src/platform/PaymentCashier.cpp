/*
 * Builds a top-level cashier window of labels and two buttons, and reports the user's choice
 * through payTapped and cancelled. open marks the application as behind another app and covers its
 * window. finish, reached through cancel, through closing or through the caller, hides the window,
 * schedules its deletion and reports the return, at most once because of m_finished. setBusy and
 * refuse decide which buttons can be pressed, and closeEvent and Esc follow whether the cancel
 * button is enabled.
 */
#include "PaymentCashier.h"

#include "ApplicationLifecycle.h"
#include "CoveringWindow.h"
#include "Theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int ButtonHeight = 40;

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps the provider, subject and messages from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A cashier's button presses on the release of Enter as of Space, and only after its own
// press: a release, or repeats, of a key pressed before the button had the focus do nothing.
// (It takes Enter itself, so the application's Enter-for-buttons leaves it alone.)
class CashierButton : public QPushButton
{
public:
    CashierButton(const QString &text, QWidget *parent) : QPushButton(text, parent) { setAutoDefault(true); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!isEnter(event)) {
            QPushButton::keyPressEvent(event);
            return;
        }
        event->accept();
        // Only a fresh press arms the button, so the repeats of a held key leave it as it is.
        if (!event->isAutoRepeat())
            setDown(true);
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (!isEnter(event)) {
            QPushButton::keyReleaseEvent(event);
            return;
        }
        event->accept();
        // A release clicks only when this button saw the press, so a key pressed elsewhere and
        // released here does nothing.
        if (event->isAutoRepeat() || !isDown())
            return;
        setDown(false);
        click();
    }

private:
    static bool isEnter(const QKeyEvent *event)
    {
        // The keypad's Enter carries the keypad modifier, which is ignored, while any other
        // modifier makes the key not count as Enter.
        return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
               && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
};
} // namespace

PaymentCashier::PaymentCashier(const QString &provider, const QString &subject, const QString &amount)
{
    setObjectName(QStringLiteral("PaymentCashier"));
    setWindowTitle(provider);
    // Closing does not delete the window; finish schedules the deletion instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(320, 360);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto *title = plainLabel(QStringLiteral("cashierProvider"), provider, this);
    Theme::setRole(title, "cashierTitle");
    layout->addWidget(title);
    layout->addWidget(plainLabel(QStringLiteral("cashierSubject"), subject, this));
    auto *price = plainLabel(QStringLiteral("cashierAmount"), amount.isEmpty() ? QString() : QStringLiteral("¥") + amount, this);
    Theme::setRole(price, "cashierAmount");
    // With no amount the price label stays hidden rather than showing the currency sign alone.
    price->setVisible(!amount.isEmpty());
    layout->addWidget(price);
    m_message = plainLabel(QStringLiteral("cashierMessage"), QString(), this);
    m_message->hide();
    layout->addWidget(m_message);
    layout->addStretch();

    m_pay = new CashierButton(QStringLiteral("确认付款"), this);
    m_pay->setObjectName(QStringLiteral("cashierPayButton"));
    m_pay->setAccessibleName(m_pay->text());
    Theme::setRole(m_pay, "primary");
    m_pay->setFixedHeight(ButtonHeight);
    layout->addWidget(m_pay);
    m_cancel = new CashierButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cashierCancelButton"));
    m_cancel->setAccessibleName(m_cancel->text());
    Theme::setRole(m_cancel, "secondary");
    m_cancel->setFixedHeight(ButtonHeight);
    layout->addWidget(m_cancel);

    connect(m_pay, &QPushButton::clicked, this, &PaymentCashier::payTapped);
    // The user is back in the application before the cancellation is reported to it.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        finish();
        emit cancelled();
    });
}

PaymentCashier::~PaymentCashier() = default;

void PaymentCashier::open()
{
    ApplicationLifecycle::shared().otherAppOpened();
    CoveringWindow::cover(this);
    // The cashier itself has the keyboard at first (no button): Tab goes to "确认付款".
    setFocus(Qt::ActiveWindowFocusReason);
    show();
    raise();
    activateWindow();
}

void PaymentCashier::refuse(const QString &message)
{
    m_refused = true;
    // m_refused keeps the pay button disabled even after a later setBusy(false).
    m_pay->setEnabled(false);
    m_pay->hide();
    showMessage(message);
}

void PaymentCashier::setBusy(bool busy)
{
    m_pay->setEnabled(!busy && !m_refused);
    m_cancel->setEnabled(!busy);
}

void PaymentCashier::showMessage(const QString &message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void PaymentCashier::paymentFailed()
{
    // Re-enables the buttons, except pay after a refusal, so the user can try again.
    setBusy(false);
    showMessage(QStringLiteral("付款失败，请稍后再试"));
}

bool PaymentCashier::isAnyUp()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](QWidget *window) {
        const auto *cashier = qobject_cast<PaymentCashier *>(window);
        // A cashier that has finished but is not yet deleted no longer counts as up.
        return cashier && cashier->isVisible() && !cashier->m_finished;
    });
}

QString PaymentCashier::message() const
{
    return m_message->text();
}

void PaymentCashier::finish()
{
    // Guarded so that the lifecycle hears otherAppClosed only once, whether finish is reached by a
    // button, by closing or by the caller.
    if (m_finished)
        return;
    m_finished = true;
    // The application's window is in front again (CoveringWindow).
    hide();
    deleteLater();
    ApplicationLifecycle::shared().otherAppClosed();
}

void PaymentCashier::closeEvent(QCloseEvent *event)
{
    // Closing the window is cancelling the payment, unless it is being reported.
    if (!m_finished && !m_cancel->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_finished) {
        finish();
        emit cancelled();
    }
}

void PaymentCashier::keyPressEvent(QKeyEvent *event)
{
    // Esc is "取消", while "取消" can be pressed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc is taken even when cancel cannot be pressed, so the key goes no further.
        event->accept();
        if (m_cancel->isEnabled() && m_cancel->isVisible())
            m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
