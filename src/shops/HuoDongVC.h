#pragma once

#include "PlaceholderPage.h"

// The event detail page, not built yet.
class HuoDongVC : public PlaceholderPage
{
    Q_OBJECT
public:
    explicit HuoDongVC(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("HuoDongVC"), QStringLiteral("活动详情"), parent)
    {
    }
};
