#pragma once

#include "KWInputBar.h"

#include "platform/ViewController.h"

// The technique board's detail: only a comment bar, whose sending does nothing but empty the
// bar and put the keyboard away.
class JiShuDetail : public ViewController, public KWInputBarDelegate
{
    Q_OBJECT
public:
    explicit JiShuDetail(QWidget *parent = nullptr);

    QString idStr;

    KWInputBar *inputBar() const { return m_inputBar; }
    bool inputBar(KWInputBar *, QAbstractButton *, const QString &) override { return true; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    KWInputBar *m_inputBar = nullptr;
};
