#pragma once

#include "platform/ViewController.h"

class TextView;

// One car-care tip: its text, read-only, under the tip's title.
class TipInfo : public ViewController
{
    Q_OBJECT
public:
    explicit TipInfo(QWidget *parent = nullptr);

    // The tip's body, set before the page is pushed.
    QString info;

    TextView *textView() const { return m_textView; }

protected:
    void viewDidLoad() override;

private:
    TextView *m_textView = nullptr;
};
