#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class SingleInstance;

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
    // The local socket through which later starts reach the running application, and the
    // lock that the running application holds.
    static QString instanceSocketPath();
    static QString instanceLockPath();
    // What a start is to its data folder.
    struct Claim
    {
        // Held while this start runs: the folder's lock and the socket later starts reach it
        // through. None when the folder is not used, or the start ends.
        std::unique_ptr<SingleInstance> instance;
        // This start's exit status when it ends at once (0: its URLs were handed to the
        // application running on the folder; 1: they could not be, and the console says why).
        std::optional<int> endStatus;
    };
    // Makes this start the one running on the data folder, or else hands the URLs to the one
    // running. Before anything in the folder is read or written.
    static Claim claimDataFolder(const QStringList &urls);
    static void applyFont();
    // Loads Qt's Chinese translations, so that the dialogs Qt draws itself speak Chinese.
    static void loadTranslations();
    // Sets the application's style (with its focus ring), style sheet and colours, the one theme
    // every screen is drawn with.
    static void applyTheme();
};
