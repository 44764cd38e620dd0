#include "ApplicationOwned.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <utility>

namespace {
QList<QPointer<QObject>> &adopted()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

// Runs as the application object begins to go, before anything of it is taken down.
void deleteAdopted()
{
    const QList<QPointer<QObject>> objects = std::exchange(adopted(), {});
    for (const QPointer<QObject> &object : objects)
        delete object.data();
}
} // namespace

void ApplicationOwned::adopt(QObject *object)
{
    object->setParent(QCoreApplication::instance());
    // The routine is registered with the first object of each application object's life.
    if (adopted().isEmpty())
        qAddPostRoutine(deleteAdopted);
    adopted().append(object);
}
