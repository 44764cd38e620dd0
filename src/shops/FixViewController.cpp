/*
 * Sets up the shared service list for repair shops and hands that setup to the base class: the
 * title, two server keys, the inline-marked flags, a gate that requires login and a car, and the
 * screen a shop opens.
 */
#include "FixViewController.h"

namespace {
ServiceListViewController::Service fixService()
{
    return {QStringLiteral("维修"),
            QStringLiteral("get_weixiu_list"),
            QStringLiteral("weixiu_list"),
            /*areaMenu*/ true,
            /*sendsArea*/ true,
            /*blackBar*/ true,
            /*showsCount*/ false,
            ServiceListViewController::Gate::LoginAndCar,
            QStringLiteral("PostImageViewController"),
            [](const CareModel &shop) {
                // The opened screen gets the tapped shop's name and id under these keys.
                return Screens::Inputs{{QStringLiteral("shopName"), shop.shop_name},
                                      {QStringLiteral("shopid"), shop.shop_id}};
            }};
}
} // namespace

FixViewController::FixViewController(QWidget *parent) : ServiceListViewController(fixService(), parent)
{
    setObjectName(QStringLiteral("FixViewController"));
}
