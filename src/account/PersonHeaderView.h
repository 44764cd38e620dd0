#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class PictureButton;
class QLabel;
class QPushButton;

// The top of the person centre: the round avatar with the ring laid over it (headOO), and
// below it the user's phone number, or "请登录" while nobody is logged in. The ring takes the
// tap that changes the avatar, and only while logged in; "请登录" takes the tap that opens the
// login screen.
class PersonHeaderView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 180;
    static constexpr int AvatarSize = 80;

    explicit PersonHeaderView(QWidget *parent = nullptr);

    QLabel *headImageView() const { return m_headImageView; }
    PictureButton *headOO() const { return m_headOO; }
    QPushButton *nameLabel() const { return m_nameLabel; }

    // The picture shown in the avatar; a null image shows the application's icon.
    void setAvatar(const QImage &picture);
    // What the avatar shows now: the last picture given, or a null image for the icon.
    QImage avatar() const { return m_avatar; }
    // Logged in: the phone number, and the avatar can be changed. Logged out: "请登录".
    void setUser(bool loggedIn, const QString &phone);

    // The header's ground carried up under the see-through navigation bar above it: a picture
    // of the bar's size to lay in the bar, whose pattern runs on into the header's.
    static QPixmap groundAbove(const QSize &size, qreal ratio);

signals:
    void avatarTapped();
    void nameTapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_headImageView;
    PictureButton *m_headOO;
    QPushButton *m_nameLabel;
    QImage m_avatar;
};
