#pragma once

#include <QPixmap>
#include <QString>

// Pictures bundled with the application, looked up by name as the screens name them
// ("navibarback", "care@2x", "VIP黄"). Only bundled resources are ever read: a name is
// never taken as a file path.
class Image
{
public:
    static QPixmap named(const QString &name);
    static bool exists(const QString &name);
    // The resource path a name resolves to, or an empty text.
    static QString resourcePath(const QString &name);
};
