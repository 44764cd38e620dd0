#pragma once

#include <QAbstractButton>

class QLabel;
class QPushButton;

// An item of the quote form's company grid: the company's name with a tick that shows
// whether it is the chosen one. The whole item takes the tap; assistive technology sees a
// check button named after the company.
class XZCollCell : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int ItemHeight = 50;

    explicit XZCollCell(const QString &name, QWidget *parent = nullptr);

    QPushButton *chooseBXButton() const { return m_chooseBXButton; }
    QLabel *bxName() const { return m_bxName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_chooseBXButton;
    QLabel *m_bxName;
};
