#pragma once

#include "platform/ViewController.h"

class QPushButton;
class TextView;

// The franchise page ("我要加盟"): a short text, and "申请" in the bar, which opens the
// franchise application form.
class ShopVC : public ViewController
{
    Q_OBJECT
public:
    explicit ShopVC(QWidget *parent = nullptr);

    QPushButton *applyButton() const { return m_applyButton; }
    TextView *textView() const { return m_textView; }

protected:
    void viewDidLoad() override;

private:
    void createNavi();
    void createUI();
    void postClick();

    QPushButton *m_applyButton = nullptr;
    TextView *m_textView = nullptr;
};
