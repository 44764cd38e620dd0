#pragma once

#include <QString>

class QWidget;

// Tells the person what of theirs this computer cannot keep: a data folder that cannot be
// used or is not used, stored defaults that cannot be read nor set aside, a login that cannot
// be stored, a logout that cannot be stored, a file in the data folder that is another user's.
// Each kind is told once a run (another user's files once each), on the console and in an
// alert with "确定" over the application's window, so that a failure never looks kept and a
// run of failures is not a run of alerts. What is told before the window shows waits for it.
class StorageNotice
{
public:
    enum class Kind {
        DataFolder,   // the data folder cannot be used, or is not used: nothing is kept on disk
        Defaults,     // the stored defaults cannot be read nor set aside: changes are not kept
        Login,        // a login (or a change of phone or password) is not kept for the next start
        Logout,       // a logout is not kept: the login stays stored
        OthersFile,   // a file, folder or socket in the data folder is another user's: not read
    };

    // The console line (English, with the path) and the window's message (the person's
    // language). Only the first of a kind in a run is told; of OthersFile, the first of each
    // message (each names its file).
    static void tell(Kind kind, const QString &consoleLine, const QString &message);

    // Shows over this window what was told before there was a window to show it in. The
    // application calls this once its window is visible.
    static void presentWaiting(QWidget *window);

    // A new run: nothing told, nothing waiting (tests start the application many times).
    static void reset();
};
