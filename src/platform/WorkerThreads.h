#pragma once

class QThreadPool;

// The threads that decode pictures and read big replies away from the window. They stay once
// made, so a picture or a reply that arrives later does not wait for a thread to be started
// (nor holds the window while one is), and there are few of them: a list that shows twenty
// pictures at once makes two threads, not twenty. None is made before there is work for it.
class WorkerThreads
{
public:
    static constexpr int Count = 2;

    static QThreadPool *pool();
};
