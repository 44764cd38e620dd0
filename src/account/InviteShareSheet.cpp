/*
 * Gathers share targets from the apps installed now and shows the share client's sheet with a
 * fixed text and icon name.
 */
#include "InviteShareSheet.h"

#include "platform/ShareClient.h"
#include "shell/AppConfig.h"

QStringList InviteShareSheet::installedTargets()
{
    QStringList targets;
    // QQ's targets come before WeChat's, so the list's order is fixed.
    if (AppConfig::qqInstalled())
        targets << QStringLiteral("qq") << QStringLiteral("qzone");
    if (AppConfig::weChatInstalled())
        targets << QStringLiteral("wxsession") << QStringLiteral("wxtimeline");
    return targets;
}

QString InviteShareSheet::text()
{
    return QStringLiteral("岚舟养车-开启汽车免费保养时代！");
}

QString InviteShareSheet::imageName()
{
    return QStringLiteral("icon40");
}

AlertController *InviteShareSheet::show(QWidget *presenter, const QStringList &targets, std::function<void()> onEnd)
{
    return ShareClient::shared().presentShareSheet(presenter, AppConfig::shareAppKey(), text(), imageName(), targets,
                                                   [onEnd](const QString &) {
                                                       if (onEnd)
                                                           onEnd();
                                                   });
}
