#pragma once

#include "DetailBaoXianModel.h"

#include "platform/ViewController.h"
#include "shell/Screens.h"

#include <QJsonArray>

class QStandardItemModel;
class TableView;

// "订单详情" of an insurance order: the car, one row per quoted cover, and the status row whose
// button pays the quote (PayBaoXianVC) or opens the document photos (PostImageVC).
//
// Inputs, set before the push (or through Screens::create):
//   idStr  the insurance order id
//   block  the list's reload (a ScreenBlock); run each time the order may have moved on: on
//          "listStatusChange" while the detail is shown, and when the photos are all in.
class DetailBaoXian : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString idStr READ idStr WRITE setIdStr)
    Q_PROPERTY(ScreenBlock block READ block WRITE setBlock)
public:
    explicit DetailBaoXian(QWidget *parent = nullptr);

    QString idStr() const { return m_idStr; }
    void setIdStr(const QString &idStr) { m_idStr = idStr; }
    ScreenBlock block() const { return m_block; }
    void setBlock(ScreenBlock block) { m_block = std::move(block); }

    TableView *tableView() const { return m_tableView; }
    const DetailBaoXianModel &order() const { return m_model; }
    QJsonArray quotes() const { return m_dataArray; }

    void loadData();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void createTableView();
    void orderArrived(const QJsonValue &reply);
    void showRows();
    void noticeAction();
    void runBlock();
    void pay();
    void postImages();

    QString m_idStr;
    ScreenBlock m_block;
    DetailBaoXianModel m_model;
    QJsonArray m_dataArray;
    TableView *m_tableView = nullptr;
    QStandardItemModel *m_rows = nullptr;
};
