#pragma once

#include "platform/TableViewCell.h"

#include <functional>

class MyCarModel;
class QLabel;
class QPushButton;

// One car of the garage: brand logo, plate, model, the default tick and the VIP badge. Only
// the default car's badge reacts to taps; a tap anywhere else on the cell is a tap on the row.
// The garage's list reuses these cells for the cars on screen.
class MyCarTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 100;

    explicit MyCarTableViewCell(QWidget *parent = nullptr);

    QPushButton *isDefaultButton() const { return m_isDefaultButton; }
    QLabel *isDefaultLabel() const { return m_isDefaultLabel; }
    QLabel *logeImageView() const { return m_logeImageView; }
    QLabel *carNumber() const { return m_carNumber; }
    QLabel *carType() const { return m_carType; }
    QPushButton *isVipButton() const { return m_isVipButton; }

    // What the VIP badge does.
    std::function<void()> VIPBlock;

    void loadDataFromModel(const MyCarModel &model);
    void isVipClick();

protected:
    void setRow(const QModelIndex &index) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows a bundled picture on the button and remembers its name (property "imageName").
    static void setPicture(QPushButton *button, const QString &imageName);

    QPushButton *m_isDefaultButton;
    QLabel *m_isDefaultLabel;
    QLabel *m_logeImageView;
    QLabel *m_carNumber;
    QLabel *m_carType;
    QPushButton *m_isVipButton;
};
