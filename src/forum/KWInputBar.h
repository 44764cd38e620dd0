#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class KWInputBar;
class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVariantAnimation;

// Receives what the comment bar sends.
class KWInputBarDelegate
{
public:
    virtual ~KWInputBarDelegate() = default;
    // The user pressed "发送" with this text (possibly empty). Returns whether the bar goes on
    // to empty itself and give up the keyboard as set up; false keeps the text where it is,
    // for a text the receiver refuses.
    virtual bool inputBar(KWInputBar *bar, QAbstractButton *sendBtn, const QString &inputString) = 0;
};

// The one-line comment bar at the bottom of the forum's post screens: a text view with the
// placeholder "我也说一句..." and a "发送" button. It moves up with the keyboard so that its
// bottom meets the keyboard's top, and hands the typed text to its delegate when "发送" is
// pressed, as long as the text has at most 200 characters (a longer one is refused with a
// short message and stays). It sends nothing to a server itself.
class KWInputBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 200;   // UTF-16 code units, as the server counts them
    static constexpr int AnimationMs = 300;

    explicit KWInputBar(const QRect &frame, QWidget *parent = nullptr);

    KWInputBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(KWInputBarDelegate *delegate) { m_delegate = delegate; }

    QPlainTextEdit *textField();
    QPushButton *sendBtn();
    QLabel *placeLabel() const { return m_placeLabel; }

    QString text() const;
    void setText(const QString &text);
    // Puts back a text that could not be sent, in front of whatever was typed since, which
    // stays as it is with the cursor where it was.
    void restoreText(const QString &text);

    bool clearInputWhenSend = false;
    bool resignFirstResponderWhenSend = false;
    // How far the bar's parent lies below the top of the window; taken off the lift.
    qint32 moveHeight = 0;

    // Sets the frame and records it as the place the bar returns to when the keyboard goes.
    void setFrame(const QRect &frame);
    QRect originalFrame() const { return m_originalFrame; }
    void setOriginalFrame(const QRect &frame);
    // How far the keyboard has moved the bar (0 at rest, negative when lifted).
    int translation() const { return m_translation; }

    // The vertical translation that puts the bar's bottom on the keyboard's top, or none when
    // the keyboard's top lies below the bar's bottom. barBottomInWindow is the bottom of the
    // original frame in window coordinates.
    static std::optional<int> lift(const QRect &keyboardFrame, int barBottomInWindow, int originalMaxY,
                                   int windowHeight, int moveHeight);

    void keyboardWillShow(const QRect &keyboardFrame);
    void keyboardWillHide();

    float convertYToWindow(float y) const;
    float convertYFromWindow(float y) const;
    float getHeighOfWindow() const;

    // The text view gives up the keyboard.
    void resignFirstResponder();

    void sendBtnPress(QAbstractButton *button);

signals:
    // The bar has moved with the keyboard (or was placed anew, at rest).
    void translationChanged(int translation);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void textViewDidChange();
    QWidget *applicationWindow() const;
    void placeControls();
    void translateTo(int translation, bool animated);

    KWInputBarDelegate *m_delegate = nullptr;
    QPlainTextEdit *m_textField = nullptr;
    QPushButton *m_sendBtn = nullptr;
    QLabel *m_placeLabel = nullptr;
    QRect m_originalFrame;
    int m_translation = 0;
    QVariantAnimation *m_animation = nullptr;
};
