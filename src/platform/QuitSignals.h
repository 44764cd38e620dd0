#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the application through its event loop when the system asks it to (SIGTERM, or Ctrl+C
// as SIGINT), so that it ends as when its window is closed: exec() returns and what follows it
// runs. A second signal while it ends ends it at once, as it would have without this.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

private:
    void signalled();

    QSocketNotifier *m_notifier = nullptr;
};
