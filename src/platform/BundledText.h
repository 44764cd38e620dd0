#pragma once

#include <QString>

// Long static texts bundled with the application (agreement, notes), by file name under
// texts/. Only bundled resources are read: a name is never taken as a file path.
class BundledText
{
public:
    // The text as UTF-8, or an empty text when there is no such file.
    static QString named(const QString &fileName);
};
