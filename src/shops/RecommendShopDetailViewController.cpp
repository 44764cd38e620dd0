#include "RecommendShopDetailViewController.h"

RecommendShopDetailViewController::RecommendShopDetailViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("RecommendShopDetailViewController"));
    setTitle(QStringLiteral("商铺"));
}
