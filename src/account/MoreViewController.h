#pragma once

#include "platform/ViewController.h"

#include <QVariantMap>

class QStandardItemModel;
class TableView;

// The menu: "投诉建议", "帮助中心", "退出登录" and "关于我们" on a grouped list. It is the only
// screen that opens the help page.
class MoreViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 50;

    explicit MoreViewController(QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    // The rows: "image" (a bundled picture's name) and "title".
    QList<QVariantMap> dataArray() const { return m_dataArray; }

    // A tap on a row; any index from 3 on acts as row 3.
    void didSelectRow(int row);

protected:
    void viewDidLoad() override;

private:
    void loadData();
    void createTableView();
    // Asks before ending the session; while logged out it does nothing.
    void logout();
    // Logged in: pushes target with the tab bar hidden; logged out: the login screen instead.
    void loginOrNO(ViewController *target);

    TableView *m_tableView = nullptr;
    QStandardItemModel *m_rows = nullptr;
    QList<QVariantMap> m_dataArray;
};
