/*
 * Supplies the object name, the title and the order type "weiqi" to the shared done-order list,
 * which does all the rest.
 */
#include "WeiQiListVC.h"

WeiQiListVC::WeiQiListVC(QWidget *parent)
    : DoneOrderListViewController(QStringLiteral("WeiQiListVC"), QStringLiteral("尾气订单"), QStringLiteral("weiqi"), parent)
{
}
