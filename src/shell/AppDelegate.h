#pragma once

#include "platform/MapManager.h"
#include "platform/PushClient.h"
#include "platform/Reachability.h"
#include "platform/WeChatBridge.h"
#include "platform/Window.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class LocationManager;
#include "TabBarViewController.h"


// Starts the application and answers the platform's callbacks: restores the session,
// registers the outside services, shows the welcome pages on the very first start and the
// tab bar otherwise, watches the network, and turns the return to the foreground, a WeChat
// payment and a network that came back into notifications for the screens.
class AppDelegate : public QObject, public WeChatResponseDelegate, public PushClientDelegate
{
    Q_OBJECT
public:
    enum class FetchResult { NewData, NoData, Failed };

    static inline const QString ListStatusChange = QStringLiteral("listStatusChange");
    static inline const QString NetworkConnected = QStringLiteral("NetworkConnected");
    static inline const QString WeiXinPayNotification = QStringLiteral("WeiXinPayNotification");
    static inline const QString LoggedOutPlaceholder = QStringLiteral("12312312312");

    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The delegate of the running application.
    static AppDelegate *shared();

    bool didFinishLaunching();

    Window *window() const { return m_window; }
    QString url() const { return m_url; }
    const MapManager &mapManager() const { return m_mapManager; }
    LocationManager *locationManager() const { return m_locationManager; }

    void networkChanged(Reachability::Status status);
    void applicationWillEnterForeground();

    void registerRemoteNotification();
    // Starts the push client with other credentials, in the background and with location-based
    // delivery. Start-up starts the client itself; nothing calls this.
    void startSdkWith(const QString &appId, const QString &appKey, const QString &appSecret);
    void didRegisterForRemoteNotificationsWithDeviceToken(const QString &tokenDescription);
    void didFailToRegisterForRemoteNotifications();
    void performFetch(const std::function<void(FetchResult)> &completion);
    void didReceiveRemoteNotification(const std::function<void(FetchResult)> &completion);

    // A URL coming back from another app, by the three platform paths.
    bool openURL(const QUrl &url, const QString &sourceApplication);
    bool handleOpenURL(const QUrl &url);
    bool openURLWithOptions(const QUrl &url);

    void onResp(const WeChatResponse &response) override;
    void pushClientDidRegister(const QString &clientId) override;
    void pushClientDidReceivePayload(const QString &payloadId, const QString &taskId,
                                     const QString &messageId, bool offline,
                                     const QString &appId) override;

    // The device token as the push client takes it: the platform's description without
    // angle brackets and spaces.
    static QString deviceTokenText(const QString &tokenDescription);

private:
    void requestInvitationLink();
    void configureShareHandlers();
    void startNetworkMonitoring();
    void presentNetworkAlert();

    QPointer<Window> m_window;
    MapManager m_mapManager;
    QPointer<TabBarViewController> m_tabBar;
    LocationManager *m_locationManager = nullptr;
    QString m_url;
    quint64 m_linkRequest = 0;
};
