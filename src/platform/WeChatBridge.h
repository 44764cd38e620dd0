#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// A response reported by the WeChat app when it returns to us.
struct WeChatResponse
{
    enum class Type { Pay, Other };
    Type type = Type::Other;
    int errCode = 0;
    QString errStr;
};

class WeChatResponseDelegate
{
public:
    virtual ~WeChatResponseDelegate() = default;
    virtual void onResp(const WeChatResponse &response) = 0;
};

// The bridge to the WeChat app: the registered app id, whether WeChat is installed (a
// setting on the desktop, off by default), and the URLs that WeChat sends back, turned into
// responses for the delegate.
class WeChatBridge
{
public:
    static WeChatBridge &shared();

    bool registerApp(const QString &appId, const QString &description);
    QString appId() const { return m_appId; }
    QString description() const { return m_description; }

    bool isInstalled() const;

    // Takes "wx<app id>://pay/?ret=N" and other returns under the app id's scheme; false for
    // anything else.
    bool handleOpenURL(const QUrl &url, WeChatResponseDelegate *delegate);
    QList<QUrl> handledUrls() const { return m_handled; }

    void reset();

private:
    QString m_appId;
    QString m_description;
    QList<QUrl> m_handled;
};
