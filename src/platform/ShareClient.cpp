/*
 * Keeps share settings and results in one process-wide object. The set calls replace a handler and
 * count how often it was set, and the share sheet records a message for each chosen target.
 * handleOpenURL records the URLs whose scheme matches a configured app id. reset returns
 * everything, counts included, to the defaults.
 */
#include "ShareClient.h"

#include "AlertController.h"

ShareClient &ShareClient::shared()
{
    static ShareClient client;
    return client;
}

void ShareClient::setWeChat(const QString &appId, const QString &appSecret, const QString &url)
{
    // Each call replaces all three values; the count goes on from the previous one, so two calls
    // give 2.
    m_weChat = {appId, appSecret, url, m_weChat.configuredCount + 1};
}

void ShareClient::setQQ(const QString &appId, const QString &appKey, const QString &url)
{
    m_qq = {appId, appKey, url, m_qq.configuredCount + 1};
}

void ShareClient::setSinaSSO(const QString &appKey, const QString &redirectUrl)
{
    m_sina = {appKey, QString(), redirectUrl, m_sina.configuredCount + 1};
}

AlertController *ShareClient::presentShareSheet(QWidget *over, const QString &appKey, const QString &text,
                                                const QString &imageName, const QStringList &targets,
                                                ShareEnded onEnd)
{
    Q_UNUSED(appKey)
    AlertController *sheet = AlertController::actionSheet(QString(), QString());
    for (const QString &target : targets) {
        sheet->addAction(targetTitle(target), AlertController::ActionStyle::Default, [this, target, text, imageName, onEnd] {
            const bool weChat = target.startsWith(QLatin1String("wx"));
            // Targets starting with "wx" take the WeChat handler's link; any other, "qzone"
            // included, takes QQ's.
            m_shared.append({target, text, imageName, weChat ? m_weChat.url : m_qq.url});
            if (onEnd)
                onEnd(target);
        });
    }
    sheet->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel, [onEnd] {
        if (onEnd)
            onEnd(QString());
    });
    sheet->present(over);
    return sheet;
}

QString ShareClient::targetTitle(const QString &target)
{
    if (target == QLatin1String("qq"))
        return QStringLiteral("QQ好友");
    if (target == QLatin1String("qzone"))
        return QStringLiteral("QQ空间");
    if (target == QLatin1String("wxsession"))
        return QStringLiteral("微信好友");
    if (target == QLatin1String("wxtimeline"))
        return QStringLiteral("微信朋友圈");
    // Unknown targets are shown under their own name.
    return target;
}

bool ShareClient::handleOpenURL(const QUrl &url)
{
    // Share returns come back under the schemes the services derive from the app ids:
    // "tencent<QQ id>", "wb<Weibo key>", and "wx<WeChat id>" for everything but payments.
    const QString scheme = url.scheme().toLower();
    // Schemes are compared lowercased and the first match decides; a handler with an empty id
    // never matches. A QQ id 12345 gives "tencent12345".
    bool ours = false;
    if (!m_qq.appId.isEmpty() && scheme == QStringLiteral("tencent") + m_qq.appId.toLower())
        ours = true;
    else if (!m_sina.appId.isEmpty() && scheme == QStringLiteral("wb") + m_sina.appId.toLower())
        ours = true;
    else if (!m_weChat.appId.isEmpty() && scheme == m_weChat.appId.toLower() && url.host() != QLatin1String("pay"))
        ours = true;
    if (ours)
        m_handled.append(url);
    return ours;
}

void ShareClient::reset()
{
    *this = ShareClient();
}
