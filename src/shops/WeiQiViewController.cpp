/*
 * Sets up the shared service list for emissions shops. The area menu flag is off and the area flag
 * is on, rows need login and a car, and a tap opens DetailWeiqiVC.
 */
#include "WeiQiViewController.h"

namespace {
ServiceListViewController::Service weiqiService()
{
    return {QStringLiteral("尾气处理"),
            QStringLiteral("get_weiqi_list"),
            QStringLiteral("weiqi_list"),
            /*areaMenu*/ false,
            /*sendsArea*/ true,
            /*blackBar*/ false,
            /*showsCount*/ false,
            ServiceListViewController::Gate::LoginAndCar,
            QStringLiteral("DetailWeiqiVC"),
            [](const CareModel &shop) {
                // Only the shop id is passed on, as idStr, with no distance.
                return Screens::Inputs{{QStringLiteral("idStr"), shop.shop_id}};
            }};
}
} // namespace

WeiQiViewController::WeiQiViewController(QWidget *parent) : ServiceListViewController(weiqiService(), parent)
{
    setObjectName(QStringLiteral("WeiQiViewController"));
}
