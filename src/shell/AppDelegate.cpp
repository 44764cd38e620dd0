/*
 * Runs the application's start-up and answers platform, WeChat and push callbacks.
 * didFinishLaunching creates the window, restores the session and registers the outside services.
 * It then shows either the welcome pages or the tab bar and starts network watching after the
 * first frame. The invitation link in m_url is fetched again on every session change, and each new
 * link is fed back into the share handlers. Foreground returns, successful WeChat payments and
 * network changes become NotificationCenter posts that the screens observe. Incoming URLs are
 * offered first to AppLinks, then to ShareClient, then to WeChatBridge.
 */
#include "AppDelegate.h"

#include "Api2.h"
#include "AppLinks.h"
#include "AppConfig.h"
#include "HttpRequest.h"
#include "IsLogin.h"
#include "Json.h"
#include "MainApi.h"
#include "ReplyTip.h"
#include "Session.h"
#include "TabBarViewController.h"
#include "WellcomeViewController.h"

#include "platform/AlertController.h"
#include "platform/ApplicationLifecycle.h"
#include "platform/FirstFrame.h"
#include "platform/LocationManager.h"
#include "platform/NotificationCenter.h"
#include "platform/RemoteNotifications.h"
#include "platform/ShareClient.h"
#include "platform/StorageNotice.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

namespace {
// Holds one pointer for the whole process: the most recently constructed delegate, or null once
// that delegate is destroyed.
AppDelegate *&currentDelegate()
{
    static AppDelegate *delegate = nullptr;
    return delegate;
}
} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent)
{
    currentDelegate() = this;
}

AppDelegate::~AppDelegate()
{
    // The pointer is cleared only when it is still ours, so destroying an older delegate leaves a
    // newer one reachable.
    if (currentDelegate() == this)
        currentDelegate() = nullptr;
    // The tab bar made at start-up is ours until the window shows it.
    if (m_tabBar && !m_tabBar->parent())
        delete m_tabBar;
    // The window made in didFinishLaunching is owned here; the QPointer is null if it was never
    // made or is already gone, and deleting null does nothing.
    delete m_window;
}

AppDelegate *AppDelegate::shared()
{
    return currentDelegate();
}

bool AppDelegate::didFinishLaunching()
{
    m_window = new Window;

    m_mapManager.start(AppConfig::mapKey());

    // The session is restored before the invitation-link request and the push start, because both
    // read IsLogin.
    Session::restore();

    ShareClient::shared().setAppKey(AppConfig::shareAppKey());

    // One request is sent now; the observer below covers each later session change.
    requestInvitationLink();
    // The link belongs to the user of the moment: ask again whenever the session changes.
    NotificationCenter::defaultCenter().addObserver(this, Session::SessionChanged,
                                                    [this](const QVariant &) { requestInvitationLink(); });

    WeChatBridge::shared().registerApp(AppConfig::weChatAppId(), QStringLiteral("demo 2.0"));
    // WeChat's pay responses come back through the same hand-off as any returning URL.
    WeChatBridge::shared().setReturnHandler([self = QPointer<AppDelegate>(this)](const QUrl &url) {
        return self && self->handleOpenURL(url);
    });

    configureShareHandlers();

    PushClient::shared().setClientId(AppConfig::pushClientId());
    PushClient::shared().start(AppConfig::pushAppId(), AppConfig::pushAppKey(),
                               AppConfig::pushAppSecret(), this);

    registerRemoteNotification();

    m_tabBar = new TabBarViewController;
    auto *welcome = new WellcomeViewController;

    UserDefaults &defaults = UserDefaults::standard();
    // FirstIn holds "1" only after an earlier start, so the welcome view is deleted unused and the
    // tab bar becomes the root.
    if (defaults.stringForKey(UserDefaultsKeys::FirstIn) == QLatin1String("1")) {
        delete welcome;
        m_window->setRootViewController(m_tabBar);
        QString uuid = defaults.stringForKey(UserDefaultsKeys::UUID);
        if (uuid.isEmpty()) {
            // The welcome pages never made the device id (stopped before they loaded):
            // make it now, or the second server's requests would go without one.
            uuid = WellcomeViewController::makeDeviceId();
        }
        // The device id is stored on the session, which the second server's requests send as
        // "uuid".
        IsLogin::sharedManager()->UUID = uuid;
    } else {
        m_window->setRootViewController(welcome);
    }

    // FirstIn is written on every start after the check, so the next start goes straight to the
    // tab bar even if the welcome pages are left early.
    defaults.setString(UserDefaultsKeys::FirstIn, QStringLiteral("1"));

    // The first frame does not need the network watch (loading its backend takes a while and
    // a thread): it starts once the window has painted, and a missing network is reported then.
    connect(&Reachability::shared(), &Reachability::changed, this, &AppDelegate::networkChanged);
    FirstFrame::after(m_window, this, [this] { startNetworkMonitoring(); });

    m_window->makeKeyAndVisible();
    // What the data folder could not give before the window showed is told over it now.
    StorageNotice::presentWaiting(m_window);

    // The location manager is parented to this delegate, and when-in-use permission is requested
    // after the window is visible.
    m_locationManager = new LocationManager(this);
    m_locationManager->requestWhenInUseAuthorization();

    ApplicationLifecycle &lifecycle = ApplicationLifecycle::shared();
    lifecycle.watchApplication();
    connect(&lifecycle, &ApplicationLifecycle::willEnterForeground, this,
            &AppDelegate::applicationWillEnterForeground);
    connect(&RemoteNotifications::shared(), &RemoteNotifications::didRegisterWithDeviceToken, this,
            [this](const QByteArray &token) {
                didRegisterForRemoteNotificationsWithDeviceToken(RemoteNotifications::tokenDescription(token));
            });
    connect(&RemoteNotifications::shared(), &RemoteNotifications::didFailToRegister, this,
            &AppDelegate::didFailToRegisterForRemoteNotifications);
    return true;
}

void AppDelegate::requestInvitationLink()
{
    // Each call takes a new number. For example, request 1 is sent at start-up and request 2 after
    // a login; if reply 1 arrives after that, it no longer matches m_linkRequest and is dropped.
    const quint64 request = ++m_linkRequest;
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_user_tui_qr")), nullptr,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}},
        [this, request](const QJsonValue &reply) {
            // Only the answer to the latest question counts: an older one belongs to the
            // user before a login or logout.
            if (request != m_linkRequest || !reply.isObject())
                return;
            // The link is the reply's "data" text, as read by Json::text.
            m_url = Json::text(reply, QStringLiteral("data"));
            // The share handlers are set up again, so that later WeChat and QQ shares carry the
            // new link.
            configureShareHandlers();
        },
        ReplyTip::silent(), this);
}

void AppDelegate::configureShareHandlers()
{
    ShareClient &share = ShareClient::shared();
    share.setWeChat(AppConfig::weChatAppId(), AppConfig::weChatAppSecret(), m_url);
    share.setQQ(AppConfig::qqAppId(), AppConfig::qqAppKey(), m_url);
    share.setSinaSSO(AppConfig::weiboAppKey(), Api2::path(QStringLiteral("/API1/callback.php")));
}

void AppDelegate::startNetworkMonitoring()
{
    Reachability &reachability = Reachability::shared();
    reachability.startMonitoring();
    // The current status is checked once at start, because a network already missing would send no
    // change signal.
    if (reachability.currentStatus() == Reachability::NotReachable)
        presentNetworkAlert();
}

void AppDelegate::presentNetworkAlert()
{
    AlertController *alert = AlertController::alert(QStringLiteral("提示"), QStringLiteral("网络异常"));
    alert->addAction(QStringLiteral("确定"));
    // The alert is shown over the root view controller, or with no parent when the window is gone.
    alert->present(m_window ? static_cast<QWidget *>(m_window->rootViewController()) : nullptr);
}

void AppDelegate::networkChanged(Reachability::Status status)
{
    // Any status other than NotReachable counts as connected and lets screens retry; a loss shows
    // the alert each time it is reported.
    if (status != Reachability::NotReachable)
        NotificationCenter::defaultCenter().post(NetworkConnected);
    else
        presentNetworkAlert();
}

void AppDelegate::applicationWillEnterForeground()
{
    // Screens observing ListStatusChange reload their lists after the application returns to the
    // foreground.
    NotificationCenter::defaultCenter().post(ListStatusChange);
}

void AppDelegate::registerRemoteNotification()
{
    // One category with two actions, offered together with the badge, sound and alert permissions.
    RemoteNotifications::Category category;
    category.identifier = QStringLiteral("ACTIONABLE");
    category.actions = {{QStringLiteral("ACTION_ONE"), QStringLiteral("取消")},
                        {QStringLiteral("ACTION_TWO"), QStringLiteral("回复")}};
    RemoteNotifications &notifications = RemoteNotifications::shared();
    notifications.registerForRemoteNotifications();
    notifications.registerUserNotificationSettings(
        RemoteNotifications::Badge | RemoteNotifications::Sound | RemoteNotifications::Alert, {category});
}

void AppDelegate::startSdkWith(const QString &appId, const QString &appKey, const QString &appSecret)
{
    PushClient &push = PushClient::shared();
    push.start(appId, appKey, appSecret, this);
    push.runInBackground(true);
    push.enableLocationDelivery(true, true);
}

// Angle brackets are stripped from both ends in any mix and every space is removed; for example
// "<ab12 cd34>" becomes "ab12cd34".
QString AppDelegate::deviceTokenText(const QString &tokenDescription)
{
    QString text = tokenDescription;
    while (text.startsWith(QLatin1Char('<')) || text.startsWith(QLatin1Char('>')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('<')) || text.endsWith(QLatin1Char('>')))
        text.chop(1);
    return text.remove(QLatin1Char(' '));
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QString &tokenDescription)
{
    PushClient::shared().registerDeviceToken(deviceTokenText(tokenDescription));
}

void AppDelegate::didFailToRegisterForRemoteNotifications()
{
    // A failed registration still hands the push client a token, an empty one.
    PushClient::shared().registerDeviceToken(QString(QLatin1String("")));
}

void AppDelegate::performFetch(const std::function<void(FetchResult)> &completion)
{
    // The push client is resumed on a background fetch, and the fetch always reports NewData.
    PushClient::shared().resume();
    if (completion)
        completion(FetchResult::NewData);
}

void AppDelegate::didReceiveRemoteNotification(const std::function<void(FetchResult)> &completion)
{
    if (completion)
        completion(FetchResult::NewData);
}

bool AppDelegate::openURL(const QUrl &url, const QString &sourceApplication)
{
    Q_UNUSED(sourceApplication)
    // The application's own ways in to screens that no control opens.
    if (AppLinks::open(url))
        return true;
    if (ShareClient::shared().handleOpenURL(url))
        return true;
    return WeChatBridge::shared().handleOpenURL(url, this);
}

bool AppDelegate::handleOpenURL(const QUrl &url)
{
    // Both this path and openURLWithOptions give the URL to WeChatBridge alone.
    return WeChatBridge::shared().handleOpenURL(url, this);
}

bool AppDelegate::openURLWithOptions(const QUrl &url)
{
    return WeChatBridge::shared().handleOpenURL(url, this);
}

void AppDelegate::onResp(const WeChatResponse &response)
{
    // Only payment responses are acted on; other WeChat responses are ignored.
    if (response.type != WeChatResponse::Type::Pay)
        return;
    // errCode 0 refreshes the lists; any other code posts WeiXinPayNotification with "fail".
    if (response.errCode == 0)
        NotificationCenter::defaultCenter().post(ListStatusChange);
    else
        NotificationCenter::defaultCenter().post(WeiXinPayNotification, QStringLiteral("fail"));
}

void AppDelegate::pushClientDidRegister(const QString &clientId)
{
    IsLogin *session = IsLogin::sharedManager();
    session->CID = clientId;
    // When logged out, the fixed LoggedOutPlaceholder goes in place of a username, together with
    // the device id and the new client id.
    HttpRequest::post(Api2::url(QStringLiteral("homepage"), QStringLiteral("getHomepage")), nullptr,
                      {{QStringLiteral("username"), session->isLog ? session->username : LoggedOutPlaceholder},
                       {QStringLiteral("uuid"), session->UUID},
                       {QStringLiteral("clientid"), session->CID}},
                      nullptr, ReplyTip::silent(), this);
}

void AppDelegate::pushClientDidReceivePayload(const QString &payloadId, const QString &taskId,
                                              const QString &messageId, bool offline,
                                              const QString &appId)
{
    Q_UNUSED(offline)
    Q_UNUSED(appId)
    // The payload is read as text and acknowledged; nothing else is done with push content.
    const QString payload = QString::fromUtf8(PushClient::shared().retrievePayloadById(payloadId));
    Q_UNUSED(payload)
    PushClient::shared().sendFeedbackMessage(90001, taskId, messageId);
}
