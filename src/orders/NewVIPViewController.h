#pragma once

#include "platform/ViewController.h"

#include <QString>

class QLabel;
class QPushButton;
class VipUpgrade;

// "VIP", the root of the VIP tab (also opened by the person centre's "成为VIP"): the bundled
// membership picture and the "升级VIP" button. Showing it marks the home data stale, since a
// membership bought here changes them. A user without a car is told "请添加车辆" and taken on
// to the add-car form, after which the upgrade can be tapped at once.
class NewVIPViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString orderid READ orderid WRITE setOrderid)
public:
    explicit NewVIPViewController(QWidget *parent = nullptr);

    QString orderid() const;
    void setOrderid(const QString &orderid);

    QPushButton *upgradeButton() const { return m_upgradeButton; }

    void upgradeBtnAction();
    void addCar();
    void noticeAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VipUpgrade *m_upgrade;
    QLabel *m_picture = nullptr;
    QPushButton *m_upgradeButton = nullptr;
};
