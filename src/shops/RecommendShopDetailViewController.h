#pragma once

#include "RecommendShopModel.h"
#include "ShopDetailPage.h"

#include <functional>

// The page of a recommended nearby shop ("商铺"), opened from the home page with the shop's
// row. It shows the shop with three service buttons: maintenance, washing and repair, each
// opening the shop's page or form for that service when the shop offers it.
//
// It needs a user with a car: logged out it opens the login screen (and loads once the user
// is back logged in); without a car it asks for one, and loads after a car was added.
class RecommendShopDetailViewController : public ShopDetailPage
{
    Q_OBJECT
public:
    static inline const QString ServiceIdentifier = QStringLiteral("server");
    static constexpr int ServiceRowHeight = 100;

    explicit RecommendShopDetailViewController(QWidget *parent = nullptr);

    RecommendShopModel shopModel;   // the tapped row of the home page

    void button1Action();   // 保养
    void button2Action();   // 洗车
    void button3Action();   // 维修

protected:
    void viewWillAppear(bool animated) override;
    void startLoad() override;
    void addShopIndexKeys(Params &params) const override;
    QList<ShopDetailRow> sectionRows(int section) const override;
    void registerCells(TableView *table) override;

private:
    // The login and car test before the shop is loaded: once the car is known, decide() opens
    // the login screen, says a car is needed, or loads the shop.
    void gate();
    void decide();
    void addCar();
    void alertView();
    // Logged out: says so and offers the login screen; true when a user is logged in.
    bool loggedInOrAsk();
    // A service button: the screen make() gives when the shop's flag is "1".
    void openIfOffered(const QString &flag, const std::function<ViewController *()> &make);

    bool m_waitingForLogin = false;
};
