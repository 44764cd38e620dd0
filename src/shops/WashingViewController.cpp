/*
 * Sets up the shared service list for washing shops. The area menu and area flags are on, rows are
 * gated on login and a car, and a tap opens DetailWashController.
 */
#include "WashingViewController.h"

namespace {
ServiceListViewController::Service washingService()
{
    return {QStringLiteral("特价洗车"),
            QStringLiteral("get_xiche_list"),
            QStringLiteral("xiche_list"),
            /*areaMenu*/ true,
            /*sendsArea*/ true,
            /*blackBar*/ false,
            /*showsCount*/ false,
            ServiceListViewController::Gate::LoginAndCar,
            QStringLiteral("DetailWashController"),
            [](const CareModel &shop) {
                // The detail page gets the shop id as idStr and also its distance text as
                // distance.
                return Screens::Inputs{{QStringLiteral("idStr"), shop.shop_id},
                                      {QStringLiteral("distance"), shop.distance_str}};
            }};
}
} // namespace

WashingViewController::WashingViewController(QWidget *parent) : ServiceListViewController(washingService(), parent)
{
    setObjectName(QStringLiteral("WashingViewController"));
}
