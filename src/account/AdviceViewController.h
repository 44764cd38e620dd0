#pragma once

#include "platform/ViewController.h"

class QPlainTextEdit;
class QPushButton;

// The advice form: a text of at least ten characters sent to the service team. It needs no
// login; the text stays on the screen until it was taken.
class AdviceViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int MinimumLength = 10;

    explicit AdviceViewController(QWidget *parent = nullptr);

    // A multi-line text view, named as the form names it.
    QPlainTextEdit *textfield() const { return m_textfield; }
    QPushButton *postButton() const { return m_postButton; }

    // Sends the text when it has at least MinimumLength characters (UTF-16 code units);
    // a shorter one does nothing.
    void buttonClick();
    // The alert for a reply: "提交成功" only for an answer with "code" 0.
    void tip(const QJsonValue &reply);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPlainTextEdit *m_textfield = nullptr;
    QPushButton *m_postButton = nullptr;
    bool m_focused = false;
};
