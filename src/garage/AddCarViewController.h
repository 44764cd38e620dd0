#pragma once

#include "CarChoice.h"

#include "platform/ViewController.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class AddCarTableViewCell;
class FormScrollArea;
class PickerView;
class QLineEdit;
class QPushButton;

// The add-car form: the model from the brand, series and displacement pickers, the plate
// from a province and letter picker plus the typed rest, and the last six characters of the
// VIN. A car the server accepts runs the opener's block when the user confirms the server's
// message, and the form closes.
class AddCarViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int PickerHeight = 216;

    explicit AddCarViewController(QWidget *parent = nullptr);

    // Run once after the server accepted a car, just before the form closes.
    void setBlock(std::function<void()> block) { m_block = std::move(block); }
    QString tuiGuangMa() const { return m_tuiGuangMa; }
    void setTuiGuangMa(const QString &code) { m_tuiGuangMa = code; }

    qint32 carID() const { return m_carID; }
    QString place() const { return m_place; }
    QString letter() const { return m_letter; }
    static QStringList placeArr();
    static QStringList letterArr();

    // The form's scrolling frame and its rows, top to bottom (the first four are the labelled
    // rows, then the notice and the "认证车辆" row).
    FormScrollArea *tableView() const { return m_tableView; }
    QWidget *row(int row) const { return m_rows.value(row); }
    QLineEdit *carType() const { return m_carType; }
    QLineEdit *carType2() const { return m_carType2; }
    QPushButton *chooseButton() const { return m_chooseButton; }
    QLineEdit *carCardNumber() const { return m_carCardNumber; }
    QLineEdit *carNumber() const { return m_carNumber; }
    QPushButton *addCarButton() const { return m_addCar; }
    PickerView *carPicker() const { return m_carPicker; }
    bool isPickerUp() const;

    void chooseButtonClick();
    void addCarClick();
    void didSelectRow(int row);
    void pickerDidSelectRow(int row, int component);
    // The table was scrolled or dragged.
    void scrollViewDidScroll();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadData();
    void createTableView();
    void createPickerView();
    void layoutRows();
    void chainFocus();
    void chooseModel(const CarChoice &choice);
    void tip(const QJsonValue &value);

    std::function<void()> m_block;
    QString m_tuiGuangMa;
    qint32 m_carID = 0;
    QString m_place;
    QString m_letter;
    QList<QVariantMap> m_dataArray;

    FormScrollArea *m_tableView = nullptr;
    QList<QWidget *> m_rows;
    QLineEdit *m_carType = nullptr;
    QLineEdit *m_carType2 = nullptr;
    QPushButton *m_chooseButton = nullptr;
    QLineEdit *m_carCardNumber = nullptr;
    QLineEdit *m_carNumber = nullptr;
    QPushButton *m_addCar = nullptr;
    PickerView *m_carPicker = nullptr;
};
