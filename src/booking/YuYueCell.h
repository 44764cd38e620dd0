#pragma once

#include <QAbstractButton>

class QHBoxLayout;
class QLabel;

// A row of the booking form: its title on the left and its input (a field, a label or the
// note) on the right. A tap on the row outside its input presses the row, as does Space when
// it has the keyboard. Assistive technology sees a row that takes the keyboard as a button
// named after the title, and one that does not as the text or the field it holds
// (RowButtonAccessible).
class YuYueCell : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 50;

    explicit YuYueCell(const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    // Places the row's input on its right (owned by the row from then on).
    void setInput(QWidget *input);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_titleLabel;
    QHBoxLayout *m_layout;
};

// A row of the booking's package and voucher sections: a name and a price, and for a row
// that opens something, the ">" at its end. Named by both, as a button while it takes the
// keyboard, else as a text.
class YuYueTaoCanCell : public QAbstractButton
{
    Q_OBJECT
public:
    explicit YuYueTaoCanCell(bool disclosure, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }

    void setTexts(const QString &name, const QString &price);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_nameLabel;
    QLabel *m_priceLabel;
};
