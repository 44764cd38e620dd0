#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class AlertController;
class QWidget;

// The social-share client: an app key, one handler per target service (WeChat, QQ, Sina
// Weibo single sign-on), the share sheet, and the URLs those apps send back. It keeps what it
// was given.
//
// The share sheet lists the targets it is given ("qq", "qzone", "wxsession", "wxtimeline")
// and "取消". A chosen target gets the message (text, picture and the link of that target's
// handler); the desktop has none of those apps, so the message is kept in sharedMessages().
class ShareClient
{
public:
    struct Handler
    {
        QString appId;
        QString secret;       // app secret or app key, as the service names it; never shown
        QString url;          // the link shared, or the redirect address for sign-on
        int configuredCount = 0;
    };

    static ShareClient &shared();

    void setAppKey(const QString &key) { m_appKey = key; }
    QString appKey() const { return m_appKey; }

    void setWeChat(const QString &appId, const QString &appSecret, const QString &url);
    void setQQ(const QString &appId, const QString &appKey, const QString &url);
    void setSinaSSO(const QString &appKey, const QString &redirectUrl);

    Handler weChat() const { return m_weChat; }
    Handler qq() const { return m_qq; }
    Handler sina() const { return m_sina; }

    struct Message
    {
        QString target;
        QString text;
        QString imageName;
        QString url;   // the link set on the target's handler
    };
    // Told when the sheet closes: the chosen target, or an empty text when it was cancelled.
    using ShareEnded = std::function<void(const QString &target)>;

    // Presents the sheet over `over` with the given targets in their order (none is allowed:
    // the sheet then offers only "取消"). Returns the sheet on screen.
    AlertController *presentShareSheet(QWidget *over, const QString &appKey, const QString &text,
                                       const QString &imageName, const QStringList &targets,
                                       ShareEnded onEnd = nullptr);
    QList<Message> sharedMessages() const { return m_shared; }
    // What the sheet calls a target ("wxsession" is "微信好友").
    static QString targetTitle(const QString &target);

    // Takes a URL returning from a share target; false when it is not one of ours.
    bool handleOpenURL(const QUrl &url);
    QList<QUrl> handledUrls() const { return m_handled; }

    void reset();

private:
    QString m_appKey;
    Handler m_weChat;
    Handler m_qq;
    Handler m_sina;
    QList<QUrl> m_handled;
    QList<Message> m_shared;
};
