#pragma once

#include "DetailBaoXianModel.h"

#include "platform/TableViewCell.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

// The last row of an insurance order's detail: the rebate choice, the courier of the policy,
// the amount and the status button that leads to the next step (pay in statuses 2 and 3,
// upload the photos in status 5). The row's data (Qt::UserRole) is the order.
class DetailBaoXianBigCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 240;
    static inline const QString Identifier = QStringLiteral("DETAIL_BAOXIAN_LIST_BIG");
    // What the courier labels say in status 5 while the policy has no courier yet.
    static inline const QString Processing = QStringLiteral("正在处理...");

    explicit DetailBaoXianBigCell(QWidget *parent = nullptr);

    std::function<void()> block;          // pay
    std::function<void()> postImgblock;   // upload the photos

    void loadDataFromModel(const DetailBaoXianModel &model);

    QLabel *allMoney() const { return m_allMoney; }
    QLabel *kuaidi() const { return m_kuaidi; }
    QLabel *kuaidiHao() const { return m_kuaidiHao; }
    QLabel *FLLabel() const { return m_FLLabel; }
    QPushButton *goToPayButton() const { return m_goToPayButton; }
    // The row is pressed through its status button (Enter, Space, assistive technology), which
    // leads to the next step when it can.
    QAbstractButton *rowControl() const override;

protected:
    void setRow(const QModelIndex &index) override;

private:
    void goToPayClick();
    void nameFields();

    DetailBaoXianModel m_myModel;
    QLabel *m_allMoney;
    QLabel *m_kuaidi;
    QLabel *m_kuaidiHao;
    QLabel *m_FLLabel;
    QPushButton *m_goToPayButton;
    // The value labels with the fields they show.
    QList<QPair<QString, QLabel *>> m_fields;
};
