/*
 * Fills two registries at start-up. registerAll maps screen names to factories that build a new
 * screen for the shell to open by name, then calls registerLinks. registerLinks maps link names to
 * handlers that read the link's query, build a screen, set on it whatever the query gives and push
 * it through AppLinks. Some handlers act on a screen that already exists instead. Others check
 * through QPointer that the pushed screen still exists before they call it again.
 */
#include "AppScreens.h"

#include "account/AboutUSViewController.h"
#include "account/AdviceViewController.h"
#include "account/CallViewController.h"
#include "account/HelpViewController.h"
#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/MyFavouriteViewController.h"
#include "account/PersonViewController.h"
#include "account/RevisePawd.h"
#include "account/RevisePhone.h"
#include "account/ShowImageView.h"
#include "booking/ImageVC.h"
#include "booking/PostImageViewController.h"
#include "booking/YuYueViewController.h"
#include "booking/YuYueWQVC.h"
#include "forum/JiShuVC.h"
#include "forum/ScrollewVC.h"
#include "garage/MyCarViewController.h"
#include "orders/BaoXianListViewController.h"
#include "orders/BaoYangListViewController.h"
#include "insurance/BaoXianCard.h"
#include "insurance/DetailBaoXian.h"
#include "insurance/NsuranceViewController.h"
#include "insurance/PostImageVC.h"
#include "orders/BaoYangQuanVC.h"
#include "orders/DetailBaoYangList.h"
#include "orders/MyTokeitViewController.h"
#include "orders/NewVIPViewController.h"
#include "orders/PingLunViewController.h"
#include "orders/TiXianViewController.h"
#include "orders/VIPViewController.h"
#include "orders/WashList.h"
#include "orders/WeiQiListVC.h"
#include "orders/WeiXiuListVC.h"
#include "orders/WithdrawViewController.h"
#include "orders/YEMoneyViewController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"
#include "payment/PayBaoXianVC.h"
#include "payment/PayFixVC.h"
#include "shell/AppLinks.h"
#include "shell/Screens.h"
#include "shops/DetailAnnually.h"
#include "shops/DetailCareViewController.h"
#include "shops/DetailWashController.h"
#include "shops/DetailWeiqiVC.h"
#include "shops/FindLocationViewController.h"
#include "shops/FirstPageViewController.h"
#include "shops/HuoDongVC.h"
#include "shops/PeccancyViewController.h"
#include "shops/QMAlert.h"
#include "shops/RescueViewController.h"
#include "shops/ShopVC.h"
#include "shops/ShopViewController.h"
#include "shops/TipSecVC.h"
#include "shops/TipsVC.h"
#include "shops/WeiQiViewController.h"

#include <QPointer>

// Each lambda builds a new screen every time it is called, so the registry holds recipes, not
// screens.
void AppScreens::registerAll()
{
    // The registered string is the name the shell asks for. It matches the class name here, but
    // renaming a class does not change it unless this string changes too.
    Screens::registerScreen(QStringLiteral("FirstPageViewController"), [] { return new FirstPageViewController; });
    Screens::registerScreen(QStringLiteral("NewVIPViewController"), [] { return new NewVIPViewController; });
    Screens::registerScreen(QStringLiteral("PersonViewController"), [] { return new PersonViewController; });
    Screens::registerScreen(QStringLiteral("LoginViewController"), [] { return new LoginViewController; });
    Screens::registerScreen(QStringLiteral("WeiQiViewController"), [] { return new WeiQiViewController; });
    Screens::registerScreen(QStringLiteral("MyFavouriteViewController"), [] { return new MyFavouriteViewController; });
    Screens::registerScreen(QStringLiteral("MyTokeitViewController"), [] { return new MyTokeitViewController; });
    Screens::registerScreen(QStringLiteral("YuYueViewController"), [] { return new YuYueViewController; });
    Screens::registerScreen(QStringLiteral("VIPViewController"), [] { return new VIPViewController; });
    Screens::registerScreen(QStringLiteral("FindLocationViewController"),
                            [] { return new FindLocationViewController; });
    Screens::registerScreen(QStringLiteral("RevisePhone"), [] { return new RevisePhone; });
    Screens::registerScreen(QStringLiteral("RevisePawd"), [] { return new RevisePawd; });
    Screens::registerScreen(QStringLiteral("AdviceViewController"), [] { return new AdviceViewController; });
    Screens::registerScreen(QStringLiteral("AboutUSViewController"), [] { return new AboutUSViewController; });
    Screens::registerScreen(QStringLiteral("HelpViewController"), [] { return new HelpViewController; });
    Screens::registerScreen(QStringLiteral("MoreViewController"), [] { return new MoreViewController; });
    Screens::registerScreen(QStringLiteral("CallViewController"), [] { return new CallViewController; });
    Screens::registerScreen(QStringLiteral("WithdrawViewController"), [] { return new WithdrawViewController; });
    Screens::registerScreen(QStringLiteral("YEMoneyViewController"), [] { return new YEMoneyViewController; });
    Screens::registerScreen(QStringLiteral("TiXianViewController"), [] { return new TiXianViewController; });
    Screens::registerScreen(QStringLiteral("PayFixVC"), [] { return new PayFixVC; });
    Screens::registerScreen(QStringLiteral("PayBaoXianVC"), [] { return new PayBaoXianVC; });
    Screens::registerScreen(QStringLiteral("DetailCareViewController"), [] { return new DetailCareViewController; });
    Screens::registerScreen(QStringLiteral("ShowImageView"), [] { return new ShowImageView; });
    Screens::registerScreen(QStringLiteral("DetailWashController"), [] { return new DetailWashController; });
    Screens::registerScreen(QStringLiteral("DetailAnnually"), [] { return new DetailAnnually; });
    Screens::registerScreen(QStringLiteral("DetailWeiqiVC"), [] { return new DetailWeiqiVC; });
    Screens::registerScreen(QStringLiteral("YuYueWQVC"), [] { return new YuYueWQVC; });
    Screens::registerScreen(QStringLiteral("ImageVC"), [] { return new ImageVC; });
    Screens::registerScreen(QStringLiteral("PostImageViewController"), [] { return new PostImageViewController; });
    Screens::registerScreen(QStringLiteral("MyCarViewController"), [] { return new MyCarViewController; });
    Screens::registerScreen(QStringLiteral("BaoYangListViewController"), [] { return new BaoYangListViewController; });
    Screens::registerScreen(QStringLiteral("WashList"), [] { return new WashList; });
    Screens::registerScreen(QStringLiteral("BaoXianListViewController"), [] { return new BaoXianListViewController; });
    Screens::registerScreen(QStringLiteral("WeiQiListVC"), [] { return new WeiQiListVC; });
    Screens::registerScreen(QStringLiteral("WeiXiuListVC"), [] { return new WeiXiuListVC; });
    Screens::registerScreen(QStringLiteral("DetailBaoYangList"), [] { return new DetailBaoYangList; });
    Screens::registerScreen(QStringLiteral("PingLunViewController"), [] { return new PingLunViewController; });
    Screens::registerScreen(QStringLiteral("NsuranceViewController"), [] { return new NsuranceViewController; });
    Screens::registerScreen(QStringLiteral("BaoXianCard"), [] { return new BaoXianCard; });
    Screens::registerScreen(QStringLiteral("DetailBaoXian"), [] { return new DetailBaoXian; });
    Screens::registerScreen(QStringLiteral("PostImageVC"), [] { return new PostImageVC; });

    // registerLinks runs as the last step, so a single call to registerAll sets up both
    // registries.
    registerLinks();
}

// The screens no control opens, each under its velmorayangche:// name (listed in the README).
void AppScreens::registerLinks()
{
    // A plain handler ignores its query and pushes a fresh screen each time its link is opened.
    AppLinks::registerLink(QStringLiteral("forum"), [](const QUrlQuery &) { AppLinks::push(new ScrollewVC); });
    AppLinks::registerLink(QStringLiteral("jishu"), [](const QUrlQuery &) { AppLinks::push(new JiShuVC); });
    AppLinks::registerLink(QStringLiteral("tips"), [](const QUrlQuery &) { AppLinks::push(new TipsVC); });
    // The tips of one type: ?type=N (1 unless given) and an optional title for the list, which
    // the list shows ("养车常识" unless given).
    AppLinks::registerLink(QStringLiteral("tiplist"), [](const QUrlQuery &inputs) {
        auto *list = new TipSecVC;
        // Examples: ?type=3 gives 3; ?type=0 gives 0 because the parse succeeds; a missing type,
        // or a non-numeric one such as ?type=abc, fails the parse and gives 1.
        bool ok = false;
        const int type = inputs.queryItemValue(QStringLiteral("type")).toInt(&ok);
        list->type = ok ? type : 1;
        // Full decoding turns percent-encoded text, such as a Chinese title, back into characters.
        // titleText keeps the raw value even when it is empty; only the shown title falls back.
        list->titleText = inputs.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded);
        list->setTitle(list->titleText.isEmpty() ? QStringLiteral("养车常识") : list->titleText);
        AppLinks::push(list);
    });
    AppLinks::registerLink(QStringLiteral("franchise"), [](const QUrlQuery &) { AppLinks::push(new ShopVC); });
    AppLinks::registerLink(QStringLiteral("mall"), [](const QUrlQuery &) { AppLinks::push(new ShopViewController); });
    AppLinks::registerLink(QStringLiteral("peccancy"),
                           [](const QUrlQuery &) { AppLinks::push(new PeccancyViewController); });
    AppLinks::registerLink(QStringLiteral("huodong"), [](const QUrlQuery &) { AppLinks::push(new HuoDongVC); });
    AppLinks::registerLink(QStringLiteral("baoyangquan"), [](const QUrlQuery &) { AppLinks::push(new BaoYangQuanVC); });
    // The road-rescue screen with its rescue form brought down.
    AppLinks::registerLink(QStringLiteral("rescuereport"), [](const QUrlQuery &) {
        auto *rescue = new RescueViewController;
        // The pointer is taken before the push and checked after it, so showForm is called only if
        // the screen still exists once the push returns.
        QPointer<RescueViewController> opened(rescue);
        AppLinks::push(rescue);
        if (opened)
            opened->showForm();
    });
    // The scanner, opened by the home page as its scanner entry would.
    AppLinks::registerLink(QStringLiteral("scan"), [](const QUrlQuery &) {
        // Every step of this chain can fail: no key window, a root that is not a tab controller, a
        // first tab that is not a navigation controller, an empty stack, or a bottom screen that
        // is not the home page. Any of these makes the link do nothing.
        Window *window = Window::keyWindow();
        auto *tabs = window ? qobject_cast<TabBarController *>(window->rootViewController()) : nullptr;
        // value(0) gives null when there are no tabs at all, so the check below also covers that
        // case.
        auto *home = tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().value(0)) : nullptr;
        auto *page = home && !home->viewControllers().isEmpty()
                         ? qobject_cast<FirstPageViewController *>(home->viewControllers().first())
                         : nullptr;
        if (!page)
            return;
        // The home tab is selected first so that the scanner opens from the home page the person
        // can see.
        tabs->setSelectedIndex(0);
        page->saoClick();
    });
    // The menu sets no title of its own; opened on its own it is titled as what it is.
    AppLinks::registerLink(QStringLiteral("more"), [](const QUrlQuery &) {
        auto *menu = new MoreViewController;
        menu->setTitle(QStringLiteral("更多"));
        AppLinks::push(menu);
    });
    // The dialling screen, calling ?number=N when a number is given.
    AppLinks::registerLink(QStringLiteral("call"), [](const QUrlQuery &inputs) {
        // This uses the same pointer check as the rescue link. The call is placed only if the
        // pushed screen still exists and a non-empty number was given; ?number= alone just opens
        // the dialler.
        QPointer<CallViewController> call = new CallViewController;
        AppLinks::push(call);
        const QString number = inputs.queryItemValue(QStringLiteral("number"), QUrl::FullyDecoded);
        if (call && !number.isEmpty())
            call->callToNumber(number);
    });
    AppLinks::registerLink(QStringLiteral("withdraw"),
                           [](const QUrlQuery &) { AppLinks::push(new WithdrawViewController); });
    // The balance page with the balance ?price=YUAN (0 unless given).
    AppLinks::registerLink(QStringLiteral("balance"), [](const QUrlQuery &inputs) {
        // The price is passed on as text without checks; only a missing or empty price becomes
        // "0". The screen is made through the name registry, with the price in its input map.
        const QString price = inputs.queryItemValue(QStringLiteral("price"), QUrl::FullyDecoded);
        AppLinks::push(Screens::create(QStringLiteral("YEMoneyViewController"),
                                       {{QStringLiteral("price"), price.isEmpty() ? QStringLiteral("0") : price}}));
    });
    AppLinks::registerLink(QStringLiteral("tixian"), [](const QUrlQuery &) { AppLinks::push(new TiXianViewController); });
    // The payment screens for an order of one's own: ?orderid=N, and ?bookid=N for insurance.
    // Whatever screen they open over knows nothing of that order: they follow it themselves.
    AppLinks::registerLink(QStringLiteral("pay"), [](const QUrlQuery &inputs) {
        auto *screen = new PayFixVC;
        // The order id is passed as decoded text; a link without orderid passes an empty string.
        screen->setOrderid(inputs.queryItemValue(QStringLiteral("orderid"), QUrl::FullyDecoded));
        screen->setFollowsOwnOrder(true);
        AppLinks::push(screen);
    });
    AppLinks::registerLink(QStringLiteral("paybaoxian"), [](const QUrlQuery &inputs) {
        auto *screen = new PayBaoXianVC;
        // This follows the same pattern, using the insurance booking id.
        screen->setBookid(inputs.queryItemValue(QStringLiteral("bookid"), QUrl::FullyDecoded));
        screen->setFollowsOwnOrder(true);
        AppLinks::push(screen);
    });
    // The emissions shop list.
    AppLinks::registerLink(QStringLiteral("weiqi"), [](const QUrlQuery &) { AppLinks::push(new WeiQiViewController); });
    // The promotional pop-up; a tap on its offer opens the mall.
    AppLinks::registerLink(QStringLiteral("promo"), [](const QUrlQuery &) {
        auto *alert = new QMAlert;
        // The callback captures nothing, so whenever it runs it pushes a new mall screen through
        // AppLinks, over whatever screen is in front.
        alert->block = [] { AppLinks::push(new ShopViewController); };
    });
}
