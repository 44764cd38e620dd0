#pragma once

#include "DetailBaoYangListModel.h"

#include "platform/ViewController.h"
#include "shell/Screens.h"

class DetailBaoYangRows;
class QLabel;
class QPushButton;
class TableView;

// "订单详情": one maintenance order (number and time, shop, car, package, voucher, amount
// paid, the shop's photos) and, on the bar at the bottom, its status and the one next step
// the status allows: pay, confirm the shop's photos, or comment.
//
// Opened by the maintenance order list with the order's id (bookid), its time (time) and the
// list's reload action (block). Whenever the order may have changed (back from the payment
// app, photos confirmed, comment sent) the detail asks for it again and runs block, so the
// list behind it is fresh too. Each reply is laid over the order shown: a field it leaves
// out keeps its earlier value. A reply to an older request than the newest one is dropped.
class DetailBaoYangList : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString bookid MEMBER bookid)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(ScreenBlock block READ block WRITE setBlock)
public:
    static constexpr int BarHeight = 45;

    explicit DetailBaoYangList(QWidget *parent = nullptr);
    ~DetailBaoYangList() override;

    QString bookid;
    QString time;
    ScreenBlock block() const { return m_block; }
    void setBlock(ScreenBlock block) { m_block = std::move(block); }

    const DetailBaoYangListModel &model() const { return m_model; }
    TableView *tableView() const { return m_tableView; }
    QLabel *allMoneyLabel() const { return m_allMoneyLabel; }
    QPushButton *tiJiaoButton() const { return m_tiJiaoButton; }

    void loadData();
    void buttonClick();
    // The answer to "listStatusChange": the order again, then the list's reload.
    void noticeAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ScreenBlock m_block;
    void createTableView();
    void createButton();
    void reloadButton();
    void rowTapped(int row);
    void confirmPic();
    void runBlock();
    void layoutBar();

    QJsonObject m_fields;    // every field the replies told, the latest value of each
    DetailBaoYangListModel m_model;
    DetailBaoYangRows *m_rows;
    TableView *m_tableView = nullptr;
    QLabel *m_allMoneyLabel = nullptr;
    QWidget *m_barLine = nullptr;
    QPushButton *m_tiJiaoButton = nullptr;
    quint64 m_newestLoad = 0;
    bool m_confirming = false;
};
