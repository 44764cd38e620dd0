/*
 * Sets up the shared service list for maintenance shops. It shows the area menu, sends the area,
 * uses the black bar and shows each shop's count, and requires both login and a car before the
 * detail screen opens.
 */
#include "CareViewController.h"

namespace {
ServiceListViewController::Service careService()
{
    return {QStringLiteral("保养"),
            QStringLiteral("get_baoyang_list"),
            QStringLiteral("baoyang_list"),
            /*areaMenu*/ true,
            /*sendsArea*/ true,
            /*blackBar*/ true,
            /*showsCount*/ true,
            ServiceListViewController::Gate::LoginAndCar,
            QStringLiteral("DetailCareViewController"),
            [](const CareModel &shop) {
                // The detail screen also gets the count of cars served, which the inspection list
                // does not pass.
                return Screens::Inputs{{QStringLiteral("idStr"), shop.shop_id},
                                      {QStringLiteral("count"), shop.server_time},
                                      {QStringLiteral("distance"), shop.distance_str}};
            }};
}
} // namespace

CareViewController::CareViewController(QWidget *parent) : ServiceListViewController(careService(), parent)
{
    setObjectName(QStringLiteral("CareViewController"));
}
