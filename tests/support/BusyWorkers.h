#pragma once

#include "platform/WorkerThreads.h"

#include <QSemaphore>
#include <QThreadPool>
#include <memory>

// Keeps every worker thread busy until it is let go, so that work handed to a worker (a reply's
// parse, a photo's decoding) waits as long as a test needs: what the window does meanwhile, it
// does while that work is still to be done, and none of it happens on the window's thread.
class BusyWorkers
{
public:
    BusyWorkers()
    {
        for (int i = 0; i < m_threads; ++i)
            WorkerThreads::pool()->start([go = m_go] { go->acquire(); });
    }
    ~BusyWorkers() { letGo(); }
    BusyWorkers(const BusyWorkers &) = delete;
    BusyWorkers &operator=(const BusyWorkers &) = delete;

    void letGo()
    {
        m_go->release(m_threads);
        m_threads = 0;
    }

    // True once no worker has work left: what was handed to them is done, its results posted
    // to the window's thread.
    static bool idle() { return WorkerThreads::pool()->activeThreadCount() == 0; }

private:
    int m_threads = WorkerThreads::pool()->maxThreadCount();
    // Shared with the workers: one may take its turn after this is gone.
    std::shared_ptr<QSemaphore> m_go = std::make_shared<QSemaphore>();
};
