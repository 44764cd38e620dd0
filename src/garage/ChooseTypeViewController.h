#pragma once

#include "CarChoice.h"

#include "platform/ViewController.h"

#include <QStringList>

class CarPickerList;

// The second car model picker: the series of one brand. A tap opens the series'
// displacements; their answer comes back here with the series name put in front of it.
class ChooseTypeViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ChooseTypeViewController(QWidget *parent = nullptr);

    QString idStr() const { return m_idStr; }
    void setIdStr(const QString &brandId) { m_idStr = brandId; }
    void setBlock(CarChoiceBlock block) { m_block = std::move(block); }

    CarPickerList *tableView1() const { return m_tableView1; }
    QStringList idArray() const { return m_idArray; }
    QStringList nameArray() const { return m_nameArray; }

    void loadData();
    void didSelectRow(int row);

protected:
    void viewDidLoad() override;

private:
    QString m_idStr;
    CarChoiceBlock m_block;
    CarPickerList *m_tableView1 = nullptr;
    QStringList m_idArray;
    QStringList m_nameArray;
};
