#include "FixViewController.h"

namespace {
ServiceListViewController::Service service()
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
                return Screens::Inputs{{QStringLiteral("shopName"), shop.shop_name},
                                      {QStringLiteral("shopid"), shop.shop_id}};
            }};
}
} // namespace

FixViewController::FixViewController(QWidget *parent) : ServiceListViewController(service(), parent)
{
    setObjectName(QStringLiteral("FixViewController"));
}
