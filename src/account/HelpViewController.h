#pragma once

#include "platform/ViewController.h"

class QLabel;
class QPushButton;

// The help page: how to reach the customer service, and a button that calls its number (the
// setting "phone/service"). The call is handed to the platform at once; a number without a
// digit offers no call.
class HelpViewController : public ViewController
{
    Q_OBJECT
public:
    explicit HelpViewController(QWidget *parent = nullptr);

    QPushButton *callButton() const { return m_callButton; }

    void helpClick();

protected:
    void viewDidLoad() override;

private:
    QPushButton *m_callButton = nullptr;
};
