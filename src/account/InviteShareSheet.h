#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class AlertController;
class QWidget;

// The invitation share: the share client's sheet with the application's invitation text and
// icon, offered to the installed apps. The shared link is the invitation link that start-up
// set on the WeChat and QQ handlers; the sheet itself passes none. It needs no login and sends
// nothing to the servers.
class InviteShareSheet
{
public:
    // The share targets of the apps installed now: "qq" and "qzone" when QQ is installed, then
    // "wxsession" and "wxtimeline" when WeChat is. Possibly none.
    static QStringList installedTargets();

    static QString text();
    static QString imageName();

    // Presents the sheet over presenter with these targets (with none it still shows, offering
    // only "取消"); onEnd is told when the share ends.
    static AlertController *show(QWidget *presenter, const QStringList &targets,
                                 std::function<void()> onEnd = nullptr);
};
