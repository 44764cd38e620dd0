#pragma once

#include "platform/ViewController.h"

class QPlainTextEdit;

// The user agreement, shown read-only from the text bundled with the application.
class XieYiViewController : public ViewController
{
    Q_OBJECT
public:
    explicit XieYiViewController(QWidget *parent = nullptr);

    QPlainTextEdit *textView() const { return m_textView; }

    // The bundled agreement text.
    static QString agreementText();

protected:
    void viewDidLoad() override;

private:
    QPlainTextEdit *m_textView = nullptr;
};
