#pragma once

#include "RecommendShopModel.h"

#include "platform/ViewController.h"

// The page of a recommended nearby shop ("商铺"). Its inputs are set by the home page before
// the push; its content is built with its own feature.
class RecommendShopDetailViewController : public ViewController
{
    Q_OBJECT
public:
    explicit RecommendShopDetailViewController(QWidget *parent = nullptr);

    QString idStr;       // the shop's id
    QString count;       // the number of services done
    QString distance;    // the distance text of the list row
    RecommendShopModel shopModel;
};
