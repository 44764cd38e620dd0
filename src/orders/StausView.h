#pragma once

#include <QWidget>

class QPushButton;

// What a two-tab bar tells its owner: the left or the right tab was tapped.
class StausDelegate
{
public:
    virtual ~StausDelegate() = default;
    virtual void leftClick() = 0;
    virtual void rightClick() = 0;
};

// The two-tab bar of the order lists: "进行中" (left, selected at start) and "已完成", with a
// hairline under them. A tap selects its tab and then tells the delegate, also when the tab
// was selected already; setIndex() selects a tab without telling anyone.
class StausView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 40;

    explicit StausView(QWidget *parent = nullptr);

    QPushButton *leftButton() const { return m_leftButton; }
    QPushButton *rightButton() const { return m_rightButton; }
    StausDelegate *delegate = nullptr;   // not owned

    // 0 selects the left tab, anything else the right one.
    void setIndex(int index);

    void leftButtonClick();
    void rightButtonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *m_leftButton;
    QPushButton *m_rightButton;
    QWidget *m_line;
};
