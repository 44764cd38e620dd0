#include "WorkerThreads.h"

#include "ApplicationOwned.h"

#include <QPointer>
#include <QThreadPool>

QThreadPool *WorkerThreads::pool()
{
    static QPointer<QThreadPool> threads;
    if (!threads) {
        threads = new QThreadPool;
        threads->setMaxThreadCount(Count);
        threads->setExpiryTimeout(-1);
        // Its threads are stopped and joined while the application still exists.
        ApplicationOwned::adopt(threads);
    }
    return threads;
}
