#pragma once

#include <QString>
#include <QStringList>

// The application's entry: reads the command line (--config FILE, --data-dir DIR, and URLs
// handed back by other apps), prepares the settings and the data folder, and starts the
// application delegate, unless the application already runs on that data folder: then the
// URLs go to the running one and this start ends. SIGTERM and SIGINT end it through its
// event loop, as closing the window does.
class VelmoraApplication
{
public:
    static int run(int argc, char **argv);

    // Points the application at its settings file and data folder (tests call this too).
    static void configure(const QString &configPath, const QString &dataDir);
    // The local socket through which later starts reach the running application.
    static QString instanceSocketPath();
    static void applyFont();
    // Loads Qt's Chinese translations, so that the dialogs Qt draws itself speak Chinese.
    static void loadTranslations();
    // Sets the application's style (with its focus ring), style sheet and colours, the one theme
    // every screen is drawn with.
    static void applyTheme();
};
