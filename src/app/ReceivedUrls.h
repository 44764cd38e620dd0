#pragma once

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>
#include <QUrl>

class AppDelegate;
class SingleInstance;

// Opens the URLs the application is given: those of its own command line, and those a later
// start hands over (which also bring the window to the front). They are opened one after
// another, a few a second, so that a burst of them never holds the window; a URL already
// waiting is not queued twice, and the oldest are dropped when more wait than a later start
// sends at once. While a payment app is up they wait, and go on once the application is back.
class ReceivedUrls : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxWaiting = 16;
    static constexpr int OpenIntervalMs = 250;

    explicit ReceivedUrls(AppDelegate *delegate, QObject *parent = nullptr);

    // Opens what later starts hand over through the instance.
    void follow(SingleInstance *instance);
    void open(const QStringList &urls);

    int waiting() const { return int(m_waiting.size()); }

private:
    void handedOver(const QStringList &urls);
    void goOn();
    void openNext();

    QPointer<AppDelegate> m_delegate;
    QQueue<QUrl> m_waiting;
    QTimer m_pace;
};
