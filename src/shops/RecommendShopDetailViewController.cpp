/*
 * Puts the shop page's load behind a login-and-car check and sends the three service buttons to
 * their screens. startLoad() runs gate(), which waits until the car state is known; then decide()
 * either opens the login screen and remembers that it did, asks for a car, or loads the shop.
 * viewWillAppear() runs gate() again once the user is back and logged in. Section 1 holds a title
 * row and one ShopServiceCell, whose taps go through openIfOffered().
 */
#include "RecommendShopDetailViewController.h"

#include "DetailCareViewController.h"
#include "ShopServiceCell.h"

#include "garage/AddCarViewController.h"
#include "platform/AlertController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QPointer>

RecommendShopDetailViewController::RecommendShopDetailViewController(QWidget *parent)
    : ShopDetailPage(QStringLiteral("商铺"), QStringLiteral("baoyang"), parent)
{
    setObjectName(QStringLiteral("RecommendShopDetailViewController"));
}

void RecommendShopDetailViewController::startLoad()
{
    gate();
}

void RecommendShopDetailViewController::gate()
{
    // Without a shop id there is nothing to load, so the check is not even started.
    if (idStr.isEmpty())
        return;
    // The page may close before the car is known; the QPointer turns the late callback into
    // nothing.
    QPointer<RecommendShopDetailViewController> self(this);
    LoginGate::whenCarKnown(this, nullptr, [self] {
        if (self)
            self->decide();
    });
}

void RecommendShopDetailViewController::decide()
{
    IsLogin *session = IsLogin::sharedManager();
    if (!session->isLog) {
        // Marks that the login screen was opened from here. A user who comes back still logged out
        // leaves the mark set for the next appearance.
        m_waitingForLogin = true;
        LoginGate::pushLogin(this);
        return;
    }
    if (!session->isCar) {
        QPointer<RecommendShopDetailViewController> self(this);
        // The alert's action opens the add-car screen, but only if the page still exists when it
        // is tapped.
        AlertController::show(this, QString(), QStringLiteral("请先添加车辆"), [self] {
            if (self)
                self->addCar();
        });
        return;
    }
    loadData();
}

void RecommendShopDetailViewController::viewWillAppear(bool animated)
{
    ShopDetailPage::viewWillAppear(animated);
    // Back from the login screen with a user: the page goes on as if it had just opened.
    if (m_waitingForLogin && IsLogin::sharedManager()->isLog) {
        // Cleared before gate(), so that if decide() opens the login screen again it sets the mark
        // anew.
        m_waitingForLogin = false;
        gate();
    }
}

void RecommendShopDetailViewController::addCar()
{
    auto *addCar = new AddCarViewController;
    QPointer<RecommendShopDetailViewController> self(this);
    addCar->setBlock([self] {
        if (self)
            self->loadData();
        // The session's refresh flag is set even when this page has already gone.
        IsLogin::sharedManager()->refresh = true;
    });
    pushScreen(addCar);
}

void RecommendShopDetailViewController::addShopIndexKeys(Params &params) const
{
    // The request for the shop also carries the session's position.
    params.insert(QStringLiteral("lat"), IsLogin::sharedManager()->latitude);
    params.insert(QStringLiteral("lon"), IsLogin::sharedManager()->longtitude);
}

QList<ShopDetailRow> RecommendShopDetailViewController::sectionRows(int section) const
{
    // Only section 1 is replaced, with a title row and one service row 100 points high; every
    // other section is built by the base page.
    if (section == 1)
        return {titleRow(QStringLiteral("服务项目")),
                {ServiceIdentifier, ServiceRowHeight, QStringLiteral("服务项目"), QVariant()}};
    return ShopDetailPage::sectionRows(section);
}

void RecommendShopDetailViewController::registerCells(TableView *table)
{
    table->registerCell(ServiceIdentifier, ServiceRowHeight, [this] {
        // Each call makes a new cell, and every cell is connected to this page's three actions.
        auto *cell = new ShopServiceCell;
        connect(cell, &ShopServiceCell::serviceTapped, this, [this](int button) {
            // Button 0 is maintenance, 1 is washing, and any other index is repair.
            if (button == 0)
                button1Action();
            else if (button == 1)
                button2Action();
            else
                button3Action();
        });
        return cell;
    });
}

bool RecommendShopDetailViewController::loggedInOrAsk()
{
    if (IsLogin::sharedManager()->isLog)
        return true;
    QPointer<RecommendShopDetailViewController> self(this);
    // The alert's action opens the login screen, but only if the page still exists when it is
    // tapped.
    AlertController::show(this, QString(), QStringLiteral("请登录"), [self] {
        if (self)
            LoginGate::pushLogin(self);
    });
    return false;
}

void RecommendShopDetailViewController::alertView()
{
    AlertController::show(this, QString(), QStringLiteral("店家暂无此项服务！"));
}

void RecommendShopDetailViewController::openIfOffered(const QString &flag, const std::function<ViewController *()> &make)
{
    if (!loggedInOrAsk())
        return;
    // A shop without the service says so; maintenance does as washing and repair do.
    if (flag != QLatin1String("1")) {
        alertView();
        return;
    }
    // make() runs only after both checks pass, so a refusal builds no screen.
    pushScreen(make());
}

void RecommendShopDetailViewController::button1Action()
{
    openIfOffered(shopModel.is_baoyang, [this] {
        auto *care = new DetailCareViewController;
        // The maintenance screen gets the shop id, the shop's server_time as its count, and the
        // distance text.
        care->idStr = shopModel.shop_id;
        care->count = shopModel.server_time;
        care->distance = shopModel.distance_str;
        return care;
    });
}

void RecommendShopDetailViewController::button2Action()
{
    openIfOffered(shopModel.is_xiche, [this] {
        return Screens::create(QStringLiteral("DetailWashController"),
                               {{QStringLiteral("idStr"), shopModel.shop_id},
                                {QStringLiteral("distance"), shopModel.distance_str}});
    });
}

void RecommendShopDetailViewController::button3Action()
{
    openIfOffered(shopModel.is_weixiu, [this] {
        return Screens::create(QStringLiteral("PostImageViewController"),
                               {{QStringLiteral("shopName"), shopModel.shop_name},
                                {QStringLiteral("shopid"), shopModel.shop_id}});
    });
}
