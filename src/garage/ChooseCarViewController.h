#pragma once

#include "CarChoice.h"
#include "carBrandModel.h"

#include "platform/ViewController.h"

#include <QList>

class CarPickerList;

// The first car model picker: the car brands. A tap opens the brand's series; the chosen
// model comes back through them and is handed on as {"brand", "type", "id"}.
class ChooseCarViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ChooseCarViewController(QWidget *parent = nullptr);

    void setBlock(CarChoiceBlock block) { m_block = std::move(block); }

    CarPickerList *tableView1() const { return m_tableView1; }
    QList<carBrandModel> carBrandArray() const { return m_carBrandArray; }

    void loadData();
    void didSelectRow(int row);

protected:
    void viewDidLoad() override;

private:
    CarChoiceBlock m_block;
    CarPickerList *m_tableView1 = nullptr;
    QList<carBrandModel> m_carBrandArray;
};
