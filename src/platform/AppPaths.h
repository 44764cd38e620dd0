#pragma once

#include <QString>

// Where the application keeps its files: the data folder (user defaults, caches) and the
// Documents folder inside it. Defaults to the platform's standard location; the command line
// or a test may point it elsewhere before anything is read or written.
class AppPaths
{
public:
    static void setDataDir(const QString &path);
    static QString dataDir();
    static QString documentsDir();
    static QString cacheDir();
};
