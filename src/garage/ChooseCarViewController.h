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

    // An answer worth keeping for the next start: "code" 0 and at least one brand, each with
    // an id and a name. Anything else is shown once and asked again next time.
    static bool isBrandList(const QJsonValue &reply);

    void loadData() override;
    void didSelectRow(int row) override;

private:
    QList<carBrandModel> m_carBrandArray;
};
