#pragma once

#include "platform/ViewController.h"

class TextView;

// The car-care tips page: a fixed text on driving in the rain. It also asks the tips address
// once as it loads; the answer is not used.
class TipsVC : public ViewController
{
    Q_OBJECT
public:
    explicit TipsVC(QWidget *parent = nullptr);

    TextView *textview() const { return m_textview; }

    // The bundled tips text.
    static QString tipsText();

protected:
    void viewDidLoad() override;

private:
    void loadData();

    TextView *m_textview = nullptr;
};
