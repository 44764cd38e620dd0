#pragma once

#include "platform/ViewController.h"
#include "shell/MoneyField.h"

#include <QImage>

class PayStatusCheck;
class QLabel;
class QPushButton;
class QTextEdit;
class YuYueCell;

// "维修支付": pays a repair at a shop. The user photographs or picks the shop's bill, types the
// amount the shop asked, and taps "支付": the bill and the amount are uploaded as the repair
// order ("order_info_submit" of type "weixiu"), whose payment method is then chosen. Back from
// the payment, the screen asks the server whether the order was paid; once it was, the
// comment screen opens for the repair. "图片示例" in the bar shows a sample bill.
//
// The photo and the amount stay on the form after the upload.
class PostImageViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString shopName MEMBER m_shopName)
    Q_PROPERTY(QString shopid MEMBER m_shopid)
public:
    static constexpr int RowHeight = 60;

    explicit PostImageViewController(QWidget *parent = nullptr);

    // The notes under the form; "30%" in it is marked.
    static QString notesText();

    QString shopName() const { return m_shopName; }
    QString shopid() const { return m_shopid; }
    QString orderid() const { return m_orderid; }
    // The chosen bill photo, as picked (null until one is).
    QImage billPhoto() const { return m_photo; }

    QLabel *shopRow() const { return m_shopRow; }
    YuYueCell *billRow() const { return m_billRow; }
    QLabel *imageView1() const { return m_imageView1; }
    MoneyField *moneyField() const { return m_moneyField; }
    QPushButton *postButton() const { return m_postButton; }
    QTextEdit *infoTextView() const { return m_infoTextView; }
    QPushButton *sampleButton() const { return m_sampleButton; }
    PayStatusCheck *payCheck() const { return m_payCheck; }

    void buttonClick();
    void chooseImage();
    void postClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void createTableView();
    void createTextView();
    void photoPicked(const QImage &photo);
    void paid();

    QString m_shopName;
    QString m_shopid;
    QString m_orderid;
    QImage m_photo;
    QLabel *m_shopRow = nullptr;
    YuYueCell *m_billRow = nullptr;
    QLabel *m_imageView1 = nullptr;
    MoneyField *m_moneyField = nullptr;
    QPushButton *m_postButton = nullptr;
    QTextEdit *m_infoTextView = nullptr;
    QPushButton *m_sampleButton = nullptr;
    PayStatusCheck *m_payCheck;
};
