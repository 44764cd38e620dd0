#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The social-share client: an app key, one handler per target service (WeChat, QQ, Sina
// Weibo single sign-on), and the URLs those apps send back. It keeps what it was given.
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
};
