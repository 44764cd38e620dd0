#pragma once

#include <QWidget>
#include <functional>

class FocusTrap;
class PictureButton;
class QPushButton;

// The promotional pop-up: a translucent shade over the whole window with the offer picture
// and a close control below it. A tap on the picture closes the pop-up and runs block; the
// close control only closes it, as Esc does. The pop-up lays itself over the window as it is
// made and holds the keyboard while it is up, the picture first: Tab goes round its two
// controls only, and the focus goes back where it was when it closes. It fits any window:
// in a short one the picture shrinks so that the close control stays in sight. Assistive
// technology meets it as the dialog "活动".
class QMAlert : public QWidget
{
    Q_OBJECT
public:
    QMAlert();

    std::function<void()> block;

    PictureButton *imageView() const { return m_imageView; }
    QPushButton *closeButton() const { return m_closeButton; }

    void buttonClick();
    void imageClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();

    PictureButton *m_imageView;
    QPushButton *m_closeButton;
    FocusTrap *m_focusTrap;
};
