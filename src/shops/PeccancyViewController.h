#pragma once

#include "PlaceholderPage.h"

// The traffic-violation lookup page, not built yet.
class PeccancyViewController : public PlaceholderPage
{
    Q_OBJECT
public:
    explicit PeccancyViewController(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("PeccancyViewController"), QStringLiteral("违章查询"), parent)
    {
    }
};
