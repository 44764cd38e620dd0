#pragma once

#include "MyCarModel.h"

#include "platform/ViewController.h"

#include <QList>

class MyCarListModel;
class TableView;

// The user's garage: the cars with the default car and its VIP badge. A tap on a car offers
// to make it the default car; "添加" opens the add-car form. A referral code of more than
// three characters, handed over by the opener, opens the form at once and is passed on.
class MyCarViewController : public ViewController
{
    Q_OBJECT
public:
    explicit MyCarViewController(QWidget *parent = nullptr);

    QString tuiGuangMa() const { return m_tuiGuangMa; }
    void setTuiGuangMa(const QString &code) { m_tuiGuangMa = code; }

    TableView *tableView() const { return m_tableView; }
    QList<MyCarModel> dataArray() const;

    void addCar();
    void loadData();
    void didSelectRow(int row);
    void tip(qint64 code);
    void delCarLose();

protected:
    void viewDidLoad() override;

private:
    void createTableView();
    void setDefaultCar(const QString &carId);
    bool hasReferralCode() const { return m_tuiGuangMa.size() > 3; }

    QString m_tuiGuangMa;
    TableView *m_tableView = nullptr;
    MyCarListModel *m_cars = nullptr;
};
