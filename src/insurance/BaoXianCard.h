#pragma once

#include "platform/ViewController.h"

class QPlainTextEdit;

// "保险说明": what each of the ten insurance kinds of the quote form covers, as a read-only
// text bundled with the application.
class BaoXianCard : public ViewController
{
    Q_OBJECT
public:
    explicit BaoXianCard(QWidget *parent = nullptr);

    QPlainTextEdit *textView() const { return m_textView; }

protected:
    void viewDidLoad() override;

private:
    QPlainTextEdit *m_textView = nullptr;
};
