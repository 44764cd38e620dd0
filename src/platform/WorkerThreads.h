#pragma once

class QThreadPool;

// The threads that decode pictures and read big replies away from the window. They stay once
// made, so a picture or a reply that arrives later does not wait for a thread to be started
// (nor holds the window while one is), and there are few of them: a list that shows twenty
// pictures at once makes two threads, not twenty.
class WorkerThreads
{
public:
    static constexpr int Count = 2;

    static QThreadPool *pool();
    // Has a thread ready before the first work comes (while a request is on its way, say).
    static void prepare();
};
