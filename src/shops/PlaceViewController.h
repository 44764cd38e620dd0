#pragma once

#include "platform/ViewController.h"

#include <QJsonArray>
#include <QStringList>
#include <functional>

class QStringListModel;
class TableView;

// The city choice "选择城市": provinces on the left, the chosen province's cities on the
// right. Choosing a city makes it the session's city (and the user's default city on the
// server when logged in), hands its name to `block` and goes back.
class PlaceViewController : public ViewController
{
    Q_OBJECT
public:
    explicit PlaceViewController(QWidget *parent = nullptr);

    // Receives the chosen city's name; set by the opener before the push.
    std::function<void(const QString &cityName)> block;

    void loadData();
    void provinceSelected(int row);
    void citySelected(int row);

    TableView *tableView1() const { return m_tableView1; }
    TableView *tableView2() const { return m_tableView2; }
    QStringList proArray() const { return m_proArray; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createTableView();
    void layoutTables();

    TableView *m_tableView1 = nullptr;
    TableView *m_tableView2 = nullptr;
    QStringListModel *m_provinces = nullptr;
    QStringListModel *m_cities = nullptr;
    QStringList m_proArray;
    QList<QJsonArray> m_allCityArray;
    QJsonArray m_cityArray;
};
