/*
 * Holds the process-wide push client state in one static instance. start stores the app id and
 * delegate and, when every credential and a configured client id are present, starts a single-shot
 * timer. When that timer fires, the id is reported to the delegate. Device tokens, delivered
 * payloads and feedback are recorded in members, a payload is also passed on to the delegate, and
 * reset returns each member to its starting value.
 */
#include "PushClient.h"

PushClient &PushClient::shared()
{
    static PushClient client;
    return client;
}

PushClient::PushClient()
{
    m_registration.setSingleShot(true);
    // The id is reported 200 ms after start, from the event loop, never inside start itself.
    m_registration.setInterval(200);
    connect(&m_registration, &QTimer::timeout, this, &PushClient::reportRegistration);
}

void PushClient::start(const QString &appId, const QString &appKey, const QString &appSecret,
                       PushClientDelegate *delegate)
{
    m_appId = appId;
    m_delegate = delegate;
    // m_started is set even when the credentials check below returns early.
    m_started = true;
    // Without its credentials the client cannot register, so it never reports an id.
    if (appId.isEmpty() || appKey.isEmpty() || appSecret.isEmpty() || m_configuredClientId.isEmpty())
        return;
    m_registration.start();
}

void PushClient::reportRegistration()
{
    // The reported id is whatever m_configuredClientId holds when the timer fires, not what it
    // held at start.
    m_clientId = m_configuredClientId;
    if (m_delegate)
        m_delegate->pushClientDidRegister(m_clientId);
}

void PushClient::registerDeviceToken(const QString &token)
{
    m_deviceToken = token;
    m_hasDeviceToken = true;
}

void PushClient::deliverPayload(const QString &payloadId, const QByteArray &payload,
                                const QString &taskId, const QString &messageId, bool offline)
{
    // A payload whose id is already stored replaces the earlier one.
    m_payloads.insert(payloadId, payload);
    if (m_delegate)
        m_delegate->pushClientDidReceivePayload(payloadId, taskId, messageId, offline, m_appId);
}

void PushClient::sendFeedbackMessage(int actionId, const QString &taskId, const QString &messageId)
{
    m_feedback.append({actionId, taskId, messageId});
}

void PushClient::reset()
{
    // Stopping the timer first keeps a pending registration from reporting after reset.
    m_registration.stop();
    m_delegate = nullptr;
    m_configuredClientId.clear();
    m_appId.clear();
    m_clientId.clear();
    m_deviceToken.clear();
    m_hasDeviceToken = false;
    m_started = false;
    m_runsInBackground = false;
    m_locationDelivery = false;
    m_locationUserVerify = false;
    m_resumeCount = 0;
    m_clearCount = 0;
    m_payloads.clear();
    m_feedback.clear();
}
