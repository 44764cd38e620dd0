#include "MoneyField.h"

#include "platform/Theme.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QValidator>

namespace {
// Only digits and points.
bool isAmountText(const QString &text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    return true;
}

// Why a text the field refused is no typed amount, in the words the field shows.
QString refusalOf(const QString &text)
{
    if (!isAmountText(text))
        return QStringLiteral("金额只能输入数字和小数点");
    const int point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && text.indexOf(QLatin1Char('.'), point + 1) >= 0)
        return QStringLiteral("金额只能有一个小数点");
    if (point >= 0 && text.size() - point - 1 > 2)
        return QStringLiteral("金额最多两位小数");
    return QStringLiteral("金额最多%1位整数").arg(MoneyField::MaxWholeDigits);
}

// The keys that correct what was typed rather than type more: deleting, moving the cursor,
// and the shortcuts (select all, paste, undo).
bool isCorrection(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return false;
    default:
        return event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    }
}

// A key that types text into the field: every key with a text but the editing keys whose text
// is a control character and the shortcuts. A text the field can never hold (a NUL, a
// direction mark) is typed too, so that it is refused like any other key, not dropped unseen.
bool isTyping(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        return !event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    }
}
} // namespace

// Takes the texts that are, or begin, a typed amount, and remembers the last one it refused
// so the field can say why.
class MoneyField::Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression amount(
            QStringLiteral("^[0-9]{0,%1}(\\.[0-9]{0,2})?$").arg(MoneyField::MaxWholeDigits));
        if (amount.match(input).hasMatch())
            return Acceptable;
        m_refused = input;
        return Invalid;
    }

    QString lastRefused() const { return m_refused; }

private:
    mutable QString m_refused;
};

MoneyField::MoneyField(QWidget *parent)
    : QLineEdit(parent), m_validator(new Validator(this)), m_refusalLabel(new QLabel(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setValidator(m_validator);

    m_refusalLabel->setObjectName(QStringLiteral("refusal"));
    m_refusalLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setRole(m_refusalLabel, "moneyRefusal");
    m_refusalLabel->hide();

    connect(this, &QLineEdit::inputRejected, this, &MoneyField::refused);
    // Once the person changes the amount, an earlier refused paste is old news.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_holding)
            setRefusal(QString());
    });
}

bool MoneyField::confirmAmount()
{
    if (!holdsRefusal())
        return true;
    setFocus(Qt::OtherFocusReason);
    return false;
}

void MoneyField::keyPressEvent(QKeyEvent *event)
{
    if (isTyping(event)) {
        event->accept();
        if (m_holding)
            return;
        // A character that is no digit or point is refused here, whatever it is; the field's
        // rules (one point, two decimals, seven whole digits) decide on the others.
        if (!isAmountText(event->text())) {
            refuseTyped(refusalOf(event->text()));
            return;
        }
        m_typing = true;
        QLineEdit::keyPressEvent(event);
        m_typing = false;
        return;
    }
    // The key before went nowhere: BackSpace takes back the refusal, never a digit that was
    // taken before it.
    if (event->key() == Qt::Key_Backspace && m_holding) {
        event->accept();
        release();
        return;
    }
    if (isCorrection(event))
        release();
    QLineEdit::keyPressEvent(event);
}

void MoneyField::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (m_holding) {
        // The composed text waits like a typed key; what was being composed goes.
        QInputMethodEvent cleared;
        QLineEdit::inputMethodEvent(&cleared);
        event->accept();
        return;
    }
    m_typing = true;
    QLineEdit::inputMethodEvent(event);
    m_typing = false;
}

void MoneyField::mousePressEvent(QMouseEvent *event)
{
    release();
    QLineEdit::mousePressEvent(event);
}

void MoneyField::focusInEvent(QFocusEvent *event)
{
    // Coming back by Tab is a fresh start; the focus coming back with the window, or from a
    // popup, is not the person's doing.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        release();
    QLineEdit::focusInEvent(event);
}

void MoneyField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeRefusal();
}

void MoneyField::refused()
{
    if (m_typing)
        refuseTyped(refusalOf(m_validator->lastRefused()));
    else
        setRefusal(refusalOf(m_validator->lastRefused()));
}

void MoneyField::refuseTyped(const QString &refusal)
{
    m_holding = true;
    setRefusal(refusal);
}

void MoneyField::release()
{
    if (!m_holding && m_refusal.isEmpty())
        return;
    m_holding = false;
    setRefusal(QString());
}

void MoneyField::setRefusal(const QString &refusal)
{
    if (m_refusal == refusal)
        return;
    m_refusal = refusal;
    m_refusalLabel->setText(refusal);
    m_refusalLabel->setVisible(!refusal.isEmpty());
    setAccessibleDescription(refusal);
    placeRefusal();
}

// The reason stands at the left of the field, where a right-aligned amount leaves room; the
// amount keeps clear of it.
void MoneyField::placeRefusal()
{
    const QRect inside = contentsRect();
    const QMargins padding(6, 0, 6, 0);
    if (m_refusal.isEmpty()) {
        setTextMargins(0, 0, 0, 0);
        return;
    }
    const int width = qMin(m_refusalLabel->sizeHint().width(), inside.width() / 2);
    m_refusalLabel->setGeometry(inside.left() + padding.left(), inside.top(), width, inside.height());
    setTextMargins(width + padding.left(), 0, 0, 0);
}
