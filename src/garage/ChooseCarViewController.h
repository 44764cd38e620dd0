#pragma once

#include "CarPickerViewController.h"
#include "carBrandModel.h"

#include <QList>

// The first car model picker: the car brands. A tap opens the brand's series; the chosen
// model comes back through them and is handed on as {"brand", "type", "id"}.
class ChooseCarViewController : public CarPickerViewController
{
    Q_OBJECT
public:
    explicit ChooseCarViewController(QWidget *parent = nullptr);

    QList<carBrandModel> carBrandArray() const { return m_carBrandArray; }

    void loadData() override;
    void didSelectRow(int row) override;

private:
    QList<carBrandModel> m_carBrandArray;
};
