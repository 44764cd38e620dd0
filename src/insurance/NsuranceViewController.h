#pragma once

#include "NsuranceForm.h"
#include "NsuranceModel.h"

#include "platform/PickerWheel.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QJsonArray>
#include <QList>

class BXFLCELL;
class DatePicker;
class DetailNsuranceCell;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class FormScrollArea;
class PickerSheet;
class QVBoxLayout;
class XZCollCell;

// "自助车险": the self-service insurance quote form. The user picks an insurance company
// from the server's list or types another one, gives the policy holder's name, phone and ID
// number, the expiry day of the current policy and a photo of the driving licence, chooses
// the rebate and the cover kinds (with their waivers and amounts), and "确认方案,进行估价"
// sends it all as one multipart "baoxian_submit". The quote comes back later as an insurance
// order. Everything entered stays while the form is open; nothing is kept on the device.
class NsuranceViewController : public ViewController
{
    Q_OBJECT
public:
    explicit NsuranceViewController(QWidget *parent = nullptr);

    // What "确认方案,进行估价" says when the form lacks what a quote needs.
    static inline const QString NoDateMessage = QStringLiteral("请选择投保到期日");
    static inline const QString NoPhotoMessage = QStringLiteral("请上传行驶证照片");

    const NsuranceForm &form() const { return m_form; }
    const QList<NsuranceModel> &dataArray() const { return m_dataArray; }
    QJsonArray nameArray() const { return m_nameArray; }

    QList<XZCollCell *> companyItems() const { return m_companyItems; }
    QLineEdit *otherBXField() const { return m_otherBXField; }
    QLineEdit *nameFiled() const { return m_nameFiled; }
    QLineEdit *phoneFiled() const { return m_phoneFiled; }
    QLineEdit *idnoField() const { return m_idnoField; }
    QPushButton *dateRow() const { return m_dateRow; }
    QLabel *showDateLabel() const { return m_showDateLabel; }
    QPushButton *cardRow() const { return m_cardRow; }
    QLabel *showCard() const { return m_showCard; }
    BXFLCELL *rebateRow() const { return m_rebateRow; }
    QList<DetailNsuranceCell *> kindCells() const { return m_kindCells; }
    QPushButton *guJiaButton() const { return m_guJiaButton; }
    DatePicker *datePicker() const { return m_datePicker; }
    PickerWheel *onePickerView() const { return m_onePickerView; }
    bool isDatePanelUp() const;
    bool isAmountPanelUp() const;
    QImage cardImage() const { return m_cardImage; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void createTableView();
    void createDatePicker();
    void createPickerView();
    void loadData();
    void infoArrived(const QJsonValue &reply);
    void buildCompanies();
    void buildKinds();
    void reloadCompanies();
    void chainFocus();
    void chooseCompany(int item);
    void otherCompanyEditing();
    void buttonClick();
    void choosePhoto();
    void showCardImage();
    void openDatePanel();
    void dateChanged(const QDateTime &date);
    void datePickCancelled();
    void showExpiry(const QString &day);
    void showMoneyPicker(int row);
    void amountChosen(int pickerRow);
    void closePanels();
    void guJiaClick();
    void submitAnswered(const QJsonValue &reply);

    NsuranceForm m_form;
    QJsonArray m_nameArray;
    QList<NsuranceModel> m_dataArray;
    QImage m_cardImage;
    int m_buttonTag = 0;
    QStringList m_onePickerArray;

    FormScrollArea *m_tableView = nullptr;
    QWidget *m_companySection = nullptr;
    QGridLayout *m_companyGrid = nullptr;
    QList<XZCollCell *> m_companyItems;
    bool m_showingCompanies = false;
    QLineEdit *m_otherBXField = nullptr;
    QLineEdit *m_nameFiled = nullptr;
    QLineEdit *m_phoneFiled = nullptr;
    QLineEdit *m_idnoField = nullptr;
    QPushButton *m_dateRow = nullptr;
    QLabel *m_showDateLabel = nullptr;
    QPushButton *m_cardRow = nullptr;
    QLabel *m_showCard = nullptr;
    BXFLCELL *m_rebateRow = nullptr;
    QWidget *m_kindSection = nullptr;
    QVBoxLayout *m_kindRows = nullptr;
    QList<DetailNsuranceCell *> m_kindCells;
    QPushButton *m_guJiaButton = nullptr;

    DatePicker *m_datePicker = nullptr;
    // The expiry day picked (invalid until picked), and what the label showed before the
    // picker came up, for "取消".
    QDateTime m_expiryMoment;
    QDateTime m_expiryBeforePick;
    QString m_expiryTextBeforePick;
    PickerSheet *m_amountPanel = nullptr;
    PickerWheel *m_onePickerView = nullptr;
};
