#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class PushClientDelegate
{
public:
    virtual ~PushClientDelegate() = default;
    virtual void pushClientDidRegister(const QString &clientId) = 0;
    virtual void pushClientDidReceivePayload(const QString &payloadId, const QString &taskId,
                                             const QString &messageId, bool offline,
                                             const QString &appId) = 0;
};

// The push-notification client. Started with its app id, key and secret, it registers and
// reports its client id shortly afterwards (the id is a setting on the desktop: there is no
// push service here). It keeps the device token, payloads and feedback it is given.
class PushClient : public QObject
{
    Q_OBJECT
public:
    struct Feedback
    {
        int actionId;
        QString taskId;
        QString messageId;
    };

    static PushClient &shared();
    PushClient();

    // The client id it reports, or empty when it cannot register.
    void setClientId(const QString &clientId) { m_configuredClientId = clientId; }

    void start(const QString &appId, const QString &appKey, const QString &appSecret,
               PushClientDelegate *delegate);
    bool isStarted() const { return m_started; }
    // Started with everything it needs, it has yet to report its client id.
    bool isRegistering() const { return m_registration.isActive(); }
    QString appId() const { return m_appId; }
    QString clientId() const { return m_clientId; }

    void registerDeviceToken(const QString &token);
    QString deviceToken() const { return m_deviceToken; }
    bool hasDeviceToken() const { return m_hasDeviceToken; }

    // Keeps the client running in the background, and lets it deliver by location (after the
    // user agreed, when userVerify is set).
    void runInBackground(bool enable) { m_runsInBackground = enable; }
    bool runsInBackground() const { return m_runsInBackground; }
    void enableLocationDelivery(bool enable, bool userVerify)
    {
        m_locationDelivery = enable;
        m_locationUserVerify = userVerify;
    }
    bool locationDelivery() const { return m_locationDelivery; }

    void resume() { ++m_resumeCount; }
    int resumeCount() const { return m_resumeCount; }

    void clearAllNotificationsForNotificationBar() { ++m_clearCount; }
    int clearCount() const { return m_clearCount; }

    // A message arrives: the payload is kept under its id and the delegate is told.
    void deliverPayload(const QString &payloadId, const QByteArray &payload, const QString &taskId,
                        const QString &messageId, bool offline = false);
    QByteArray retrievePayloadById(const QString &payloadId) const { return m_payloads.value(payloadId); }

    void sendFeedbackMessage(int actionId, const QString &taskId, const QString &messageId);
    QList<Feedback> feedback() const { return m_feedback; }

    void reset();

private:
    void reportRegistration();

    PushClientDelegate *m_delegate = nullptr;
    QString m_configuredClientId;
    QString m_appId;
    QString m_clientId;
    QString m_deviceToken;
    bool m_hasDeviceToken = false;
    bool m_started = false;
    bool m_runsInBackground = false;
    bool m_locationDelivery = false;
    bool m_locationUserVerify = false;
    int m_resumeCount = 0;
    int m_clearCount = 0;
    QHash<QString, QByteArray> m_payloads;
    QList<Feedback> m_feedback;
    QTimer m_registration;
};
