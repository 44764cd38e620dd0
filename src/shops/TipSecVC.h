#pragma once

#include "platform/ViewController.h"

#include <QJsonArray>

class TableView;
class TipListModel;

// The tips of one type, a row per tip titled by its title; a tap opens the tip.
class TipSecVC : public ViewController
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 50;

    explicit TipSecVC(QWidget *parent = nullptr);

    // The tip type sent to the server; set before the page is pushed.
    qint32 type = 0;
    // A title for the list, given by the opener (which shows it as the page's title).
    QString titleText;

    TableView *tableView() const { return m_tableView; }
    // The tips of the last reply, as they came.
    QJsonArray dataArray() const;

protected:
    void viewDidLoad() override;

private:
    void createTableView();
    void loadData();
    void didSelectRow(int row);

    TableView *m_tableView = nullptr;
    TipListModel *m_model = nullptr;
};
