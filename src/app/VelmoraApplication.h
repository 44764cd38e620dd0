#pragma once

#include <QString>
#include <QStringList>

// The application's entry: reads the command line (--config FILE, --data-dir DIR, and URLs
// handed back by other apps), prepares the settings and the data folder, and starts the
// application delegate.
class VelmoraApplication
{
public:
    static int run(int argc, char **argv);

    // Points the application at its settings file and data folder (tests call this too).
    static void configure(const QString &configPath, const QString &dataDir);
    static void applyFont();
    // Loads Qt's Chinese translations, so that the dialogs Qt draws itself speak Chinese.
    static void loadTranslations();
    // Sets the application's style sheet and colours, the one theme every screen is drawn with.
    static void applyTheme();
};
