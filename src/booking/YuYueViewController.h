#pragma once

#include "platform/ViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

class DatePicker;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class FormScrollArea;
class YuYueCell;
class YuYueTaoCanCell;

// "预约": the maintenance booking of one package at one shop. It shows the shop, the car, the
// package and its price, takes a contact number, the booking day, the mileage, the car's
// production date and a note, asks the server for the user's VIP state and vouchers
// ("order_info"), lets the user choose a voucher, shows the amount to pay and places the
// order with "提交订单".
class YuYueViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString shopName MEMBER m_shopName)
    Q_PROPERTY(QString shopID MEMBER m_shopID)
    Q_PROPERTY(QString car_id MEMBER m_carId)
    Q_PROPERTY(QString car_no MEMBER m_carNo)
    // The chosen package, as the shop page had it: "jiyou_id", "jiyou_name", "jiyou_price".
    // Taken as a map or a JSON object.
    Q_PROPERTY(QVariant jiYouDict READ jiYouDictValue WRITE setJiYouDict)

public:
    static constexpr int BottomHeight = 45;

    explicit YuYueViewController(QWidget *parent = nullptr);

    QVariant jiYouDictValue() const { return m_jiYouDict; }
    void setJiYouDict(const QVariant &package);

    // The amount to pay in cents: the package's price less the voucher's, never below 0.
    // A price that is not a decimal amount counts as 0.
    static qint64 amountDue(const QString &packagePrice, const QString &voucherPrice);
    // The day a picked booking moment falls on in China's time (UTC+8), as yyyy-MM-dd: the
    // day the picker shows, since it shows China's time.
    static QString chinaDay(const QDateTime &moment);

    // The form's rows, top to bottom, for the six titles.
    YuYueCell *formRow(int row) const { return m_formRows.value(row); }
    YuYueTaoCanCell *packageRow() const { return m_packageRow; }
    YuYueTaoCanCell *voucherRow() const { return m_voucherRow; }
    QLineEdit *phoneField() const { return m_phoneField; }
    QLineEdit *timeField() const { return m_timeField; }
    QLineEdit *roadField() const { return m_roadField; }
    QLineEdit *dateField() const { return m_dateField; }
    QPlainTextEdit *moreTextView() const { return m_moreTextView; }
    QLabel *allMoneyLabel() const { return m_allMoneyLabel; }
    QPushButton *tiJiaoButton() const { return m_tiJiaoButton; }
    // The date panel: the picker sheet of "预约时间" and "车辆生产日期".
    DatePicker *datePicker() const { return m_datePicker; }
    bool isPanelUp() const;
    QJsonArray djqArray() const { return m_djqArray; }
    QJsonObject defaultDjq() const { return m_defaultDjq; }

protected:
    void viewDidLoad() override;

private:
    void createTableView();
    void createBottom();
    void loadData();
    void createDatePicker();
    void orderInfoArrived(const QJsonValue &reply);
    void showVipAlert();
    void useVoucher(const QJsonObject &voucher);
    void chooseVoucher();
    void showTotal();
    void formRowTapped(int row);
    void openPanel(bool isTime);
    void closePanel();
    void dateChanged(const QDateTime &date);
    void datePickCancelled();
    void chainFocus();
    void yuYUeClick();

    QString m_shopName;
    QString m_shopID;
    QString m_carId;
    QString m_carNo;
    QVariant m_jiYouDict;
    QJsonObject m_package;

    FormScrollArea *m_tableView = nullptr;
    QList<YuYueCell *> m_formRows;
    YuYueTaoCanCell *m_packageRow = nullptr;
    YuYueTaoCanCell *m_voucherRow = nullptr;
    QLabel *m_carLabel = nullptr;
    QLineEdit *m_phoneField = nullptr;
    QLineEdit *m_timeField = nullptr;
    QLineEdit *m_roadField = nullptr;
    QLineEdit *m_dateField = nullptr;
    QPlainTextEdit *m_moreTextView = nullptr;
    QWidget *m_bottom = nullptr;
    QLabel *m_allMoneyLabel = nullptr;
    QPushButton *m_tiJiaoButton = nullptr;
    DatePicker *m_datePicker = nullptr;
    bool m_isTime = true;
    // The moment each picked field shows (invalid until picked), and what the open field held
    // before the panel came up, for "取消".
    QDateTime m_bookingMoment;
    QDateTime m_productionMoment;
    QString m_textBeforePick;
    QDateTime m_momentBeforePick;

    QJsonArray m_djqArray;
    QJsonObject m_defaultDjq;   // the voucher in use; empty for none
};
