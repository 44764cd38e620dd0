#pragma once

class QObject;

// Gives an object that lives as long as the application to the application object, and
// deletes it while the application still exists. The network managers need this: each runs a
// worker thread, and deleted later among the application's children that thread would still
// be handling events after the application had gone.
class ApplicationOwned
{
public:
    static void adopt(QObject *object);
};
