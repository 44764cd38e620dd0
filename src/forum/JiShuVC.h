#pragma once

#include "platform/ViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

template <class Record>
class RecordListModel;
class TableView;

// The technique board: the list of technique topics, each row showing its "type". A tap runs
// `block` with the row's object, when one is set.
class JiShuVC : public ViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QJsonObject &)>;

    explicit JiShuVC(QWidget *parent = nullptr);

    void setBlock(Block block) { m_block = std::move(block); }
    TableView *tableView() const { return m_tableView; }
    const QJsonArray &dataArray() const { return m_dataArray; }

protected:
    void viewDidLoad() override;

private:
    void createTableView();
    void loadData();
    void showRows();

    TableView *m_tableView = nullptr;
    RecordListModel<QJsonValue> *m_model;
    QJsonArray m_dataArray;
    Block m_block;
};
