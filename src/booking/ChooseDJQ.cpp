#include "ChooseDJQ.h"

#include "platform/NavigationController.h"

ChooseDJQ::ChooseDJQ(QWidget *parent) : ViewController(parent), m_rows(BaoYangQuan::createModel(this))
{
    setObjectName(QStringLiteral("ChooseDJQ"));
    setTitle(QStringLiteral("代金券"));
}

void ChooseDJQ::setDjqArray(const QJsonArray &vouchers)
{
    // Cleared first, so a second call replaces the rows instead of adding to them.
    m_rows->clear();
    m_rows->appendObjects(vouchers, VoucherRow::fromBookingVoucher);
}

void ChooseDJQ::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_tableView = BaoYangQuan::fillScreen(this, m_rows, [this](int row) { choose(row); });
}

void ChooseDJQ::choose(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    if (m_block)
        m_block(m_rows->recordAt(row).voucher);
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
