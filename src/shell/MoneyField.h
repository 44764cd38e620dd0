#pragma once

#include <QLineEdit>

class QLabel;

// A field where a person types an amount of yuan: up to seven whole digits, a point and at
// most two decimals, right-aligned as a price.
//
// Nothing typed is dropped or changed behind the person's back. A key the field cannot take
// (a letter, a comma, a NUL or a direction mark, a second point, a third decimal, an eighth
// whole digit) leaves the amount as it was, and the field says why beside the amount; the
// characters typed after it are held back too until the person corrects (deletes, moves the
// cursor, clicks or tabs into the field), so the digits on either side of a refused key never
// join into another amount: "99,9" is not 999. The first BackSpace after a refused key takes
// back the refusal, not a digit taken before it. A paste that is not such an amount is
// refused whole and said so the same way: "99.9元" or "1,299" never becomes another number.
//
// While the field holds a refused key or shows its reason, what it shows is not the amount the
// person typed, and nothing is paid from it (confirmAmount).
class MoneyField : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int MaxWholeDigits = 7;

    explicit MoneyField(QWidget *parent = nullptr);

    // Why the last key or paste was refused, as the field shows it; empty when nothing was.
    QString refusal() const { return m_refusal; }
    // True while the field holds a refused key or shows why it refused one or a paste.
    bool holdsRefusal() const { return m_holding || !m_refusal.isEmpty(); }
    // Asked before the amount is paid: true when the field shows the amount as typed. While it
    // holds a refusal the keyboard goes to the field, where the reason stands, and it is false.
    bool confirmAmount();
    QLabel *refusalLabel() const { return m_refusalLabel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Validator;

    void refused();
    // A typed key (or composed text) was refused: it and the keys after it are held back.
    void refuseTyped(const QString &refusal);
    // The person corrects: typing goes on and the reason goes.
    void release();
    void setRefusal(const QString &refusal);
    void placeRefusal();

    Validator *m_validator;
    QLabel *m_refusalLabel;
    QString m_refusal;
    // A key was refused: the keys typed after it wait for the person's correction.
    bool m_holding = false;
    // A typed key (or a composed text) is going in, rather than a paste or a drop.
    bool m_typing = false;
};
