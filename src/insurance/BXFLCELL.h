#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

// The quote form's rebate row: "不返利" or "全返利", one of the two chosen. A tap reports the
// rebate value ("velmora" or "baoxian_quanfan") through `block`.
class BXFLCELL : public QWidget
{
    Q_OBJECT
public:
    explicit BXFLCELL(QWidget *parent = nullptr);

    std::function<void(const QString &fanli)> block;

    // Shows the rebate value the form holds.
    void showFanli(const QString &fanli);

    QPushButton *BFImage() const { return m_bf; }
    QPushButton *FLImage() const { return m_fl; }

private:
    void choose(bool fullRebate);

    QPushButton *m_bf;
    QPushButton *m_fl;
    bool m_showing = false;
};
