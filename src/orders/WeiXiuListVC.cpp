#include "WeiXiuListVC.h"

// Supplies the object name, the title and the order type "weixiu" to the shared done-order list,
// which does all the rest.
WeiXiuListVC::WeiXiuListVC(QWidget *parent)
    : DoneOrderListViewController(QStringLiteral("WeiXiuListVC"), QStringLiteral("维修支付订单"), QStringLiteral("weixiu"), parent)
{
}
