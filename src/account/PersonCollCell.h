#pragma once

#include <QAbstractButton>

class QLabel;

// One of the person centre's four counters: the count over its title, with a thin line at
// its right edge that separates it from the next. A press opens what it counts.
class PersonCollCell : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int Height = 80;

    explicit PersonCollCell(QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *countLabel() const { return m_countLabel; }
    QLabel *label1() const { return m_label1; }

    void setName(const QString &name);
    // The count as the server sent it; empty shows none.
    void setCount(const QString &count);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_nameLabel;
    QLabel *m_countLabel;
    QLabel *m_label1;
};
