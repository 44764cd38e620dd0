#pragma once

#include "platform/ViewController.h"

#include <QString>

class QLabel;
class QPushButton;
class VipUpgrade;

// "VIP": the membership offer whose picture the server names ("get_vip_pic"), shown over a
// bundled placeholder, and the upgrade button. Opened from the garage's VIP badge and the
// maintenance booking's "升级VIP". A user without a car is told "请先添加车辆".
class VIPViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString orderid READ orderid WRITE setOrderid)
public:
    explicit VIPViewController(QWidget *parent = nullptr);

    QString orderid() const;
    void setOrderid(const QString &orderid);

    QLabel *bkimageView() const { return m_bkimageView; }
    QPushButton *vipButton() const { return m_vipButton; }

    void goVIP();
    void noticeAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void loadPicture();

    VipUpgrade *m_upgrade;
    QLabel *m_bkimageView = nullptr;
    QPushButton *m_vipButton = nullptr;
};
