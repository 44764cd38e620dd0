#pragma once

#include "platform/TableViewCell.h"

class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;

// The invitation card of the withdrawal page: a notice bar whose invitation text runs to the
// left when it is wider than its box, a share button, the card picture, the big withdrawal
// button that shows "提现" or the received pass code, and the copy button under it.
//
// The row it shows carries the label text (Qt::DisplayRole), whether that text is a received
// pass code (PassCodeRole: the copy button shows only then) and whether a withdrawal is being
// asked for (BusyRole: the withdrawal button waits for the reply).
class WithdrawCell : public TableViewCell
{
    Q_OBJECT
public:
    enum Role { PassCodeRole = Qt::UserRole + 1, BusyRole };
    static constexpr int RowHeight = 1240;
    // The width of the notice's box: a wider text runs.
    static constexpr int NoticeBoxWidth = 270;
    static constexpr int NoticeX = 30;
    // One run of the text, from its start until its end has come into view.
    static constexpr int NoticeRunMs = 8000;

    explicit WithdrawCell(QWidget *parent = nullptr);

    QPushButton *noticeBtn() const { return m_noticeBtn; }
    QLabel *noticeL() const { return m_noticeL; }
    QPushButton *shareBtn() const { return m_shareBtn; }
    QLabel *bgImg() const { return m_bgImg; }
    QPushButton *WithdrawBtn() const { return m_withdrawBtn; }
    QLineEdit *withdrawL() const { return m_withdrawL; }
    QPushButton *fuzhiBtn() const { return m_fuzhiBtn; }

    // Makes the notice label as wide as its text and, when that is wider than its box, runs it
    // to the left without end, so that the end of the text comes into view; a text that fits
    // stands still.
    void startAnimationIfNeeded();
    // The running text's animation, while it runs.
    QPropertyAnimation *noticeAnimation() const { return m_noticeAnimation; }

protected:
    void setRow(const QModelIndex &index) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addSubviews();
    void layoutViews();

    QWidget *m_noticeClip = nullptr;
    QPushButton *m_noticeBtn = nullptr;
    QLabel *m_noticeL = nullptr;
    QPushButton *m_shareBtn = nullptr;
    QLabel *m_bgImg = nullptr;
    QPushButton *m_withdrawBtn = nullptr;
    QLineEdit *m_withdrawL = nullptr;
    QPushButton *m_fuzhiBtn = nullptr;
    QPropertyAnimation *m_noticeAnimation = nullptr;
};
