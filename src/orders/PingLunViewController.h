#pragma once

#include "platform/ViewController.h"
#include "shell/Screens.h"


class QPlainTextEdit;
class QPushButton;
class RatingControl;

// "评论": a rating of one to five stars (five until the user sets another, on one rating
// control) and a text, sent with "baoyang_pinglun". Only "code" 0 counts as sent; any other answer is shown and the screen
// stays, with what the user typed. The send button waits for the answer.
//
// Two ways in, told apart by shopid:
// - maintenance comment (opened by the maintenance order detail): inputs bookid (the order's
//   id, sent as "order_id") and block (run after a comment was taken; the detail reloads its
//   order and the list). On success the screen goes back to the detail.
// - repair comment (opened by the repair payment once the repair is paid): inputs shopid (the
//   repair shop's id; setting it chooses this mode) and orderid (the repair order's id, sent as
//   "order_id": the server knows a comment by its order). On success the stack goes back to
//   its root screen.
class PingLunViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString bookid MEMBER bookid)
    Q_PROPERTY(QString shopid MEMBER shopid)
    Q_PROPERTY(QString orderid MEMBER orderid)
    Q_PROPERTY(ScreenBlock block READ block WRITE setBlock)
public:
    explicit PingLunViewController(QWidget *parent = nullptr);

    QString bookid;
    QString shopid;
    QString orderid;
    ScreenBlock block() const { return m_block; }
    void setBlock(ScreenBlock block) { m_block = std::move(block); }

    // The rating as sent: "1" to "5".
    QString scrol() const;
    bool isRepairComment() const { return !shopid.isEmpty(); }

    RatingControl *rating() const { return m_rating; }
    QPlainTextEdit *textView() const { return m_textView; }
    QPushButton *button() const { return m_button; }

    void buttonClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    ScreenBlock m_block;
    void commented();

    RatingControl *m_rating = nullptr;
    QPlainTextEdit *m_textView = nullptr;
    QPushButton *m_button = nullptr;
};
