/*
 * Shop page for inspection shops that replaces only section 1 with the one service row "审车". Every
 * other section comes from ShopDetailPage.
 */
#include "DetailAnnually.h"

DetailAnnually::DetailAnnually(QWidget *parent)
    : ShopDetailPage(QStringLiteral("商铺"), QStringLiteral("nianshen"), parent)
{
    setObjectName(QStringLiteral("DetailAnnually"));
}

QList<ShopDetailRow> DetailAnnually::sectionRows(int section) const
{
    if (section == 1)
        return serviceRows(QStringLiteral("审车"));
    return ShopDetailPage::sectionRows(section);
}
