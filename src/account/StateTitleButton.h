#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

// A button that keeps one title for its enabled state and another for its disabled state and
// shows whichever matches, so a screen can set the disabled title (a countdown, "已发送")
// while the button is still enabled. It can also carry a background picture drawn over its
// whole face (the captcha picture), with the focus ring over the picture.
class StateTitleButton : public QPushButton
{
    Q_OBJECT
public:
    explicit StateTitleButton(const QString &title, QWidget *parent = nullptr);

    void setNormalTitle(const QString &title);
    void setDisabledTitle(const QString &title);
    QString normalTitle() const { return m_normalTitle; }
    QString disabledTitle() const { return m_disabledTitle; }

    void setBackgroundPicture(const QPixmap &picture);
    QPixmap backgroundPicture() const { return m_background; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showTitle();

    QString m_normalTitle;
    QString m_disabledTitle;
    QPixmap m_background;
};
