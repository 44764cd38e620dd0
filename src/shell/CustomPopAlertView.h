#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class FocusTrap;
class QAbstractButton;
class QPropertyAnimation;

// A pop-up laid over the whole application window: a translucent background (backView) and a
// box in front of it (popView) with four picture buttons, tagged 100 to 103. A press reports
// the button's index (tag - 100) to the completion action, then the pop-up fades out and goes.
// It holds the keyboard while shown (the first button first, Tab going round its buttons only,
// the focus going back where it was when it goes); Esc closes it with nothing reported.
class CustomPopAlertView : public QWidget
{
    Q_OBJECT
public:
    // pop-up, index of the pressed button
    using ComplateBlock = std::function<void(CustomPopAlertView *, int)>;

    static constexpr int FirstTag = 100;
    static constexpr int FadeMs = 250;

    // Makes a pop-up over the key window, shows it and returns it (nullptr without a window).
    static CustomPopAlertView *showWithComplate(ComplateBlock complateBlock);

    void show();
    void hident();
    void btnClick(QAbstractButton *button);

    QWidget *backView() const { return m_backView; }
    QWidget *popView() const { return m_popView; }
    void setComplateBlock(ComplateBlock block) { m_complateBlock = std::move(block); }

    // The button carrying this tag, or nullptr.
    QAbstractButton *buttonWithTag(int tag) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    explicit CustomPopAlertView(QWidget *parent);
    void loadContent();
    void fadeTo(qreal opacity, std::function<void()> done);

    QPointer<QWidget> m_backView;
    QPointer<QWidget> m_popView;
    ComplateBlock m_complateBlock;
    QPointer<QPropertyAnimation> m_fade;
    FocusTrap *m_focusTrap;
    bool m_closing = false;
};
