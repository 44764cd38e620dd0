#pragma once

#include "CarChoice.h"

#include "platform/ViewController.h"

#include <QStringList>

class CarPickerList;

// The last car model picker: the displacements of one series. A tap closes the picker and
// hands back the displacement's name and id.
class ChooseTViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ChooseTViewController(QWidget *parent = nullptr);

    QString idStr() const { return m_idStr; }
    void setIdStr(const QString &seriesId) { m_idStr = seriesId; }
    void setBlock(CarChoiceBlock block) { m_block = std::move(block); }

    CarPickerList *tableView1() const { return m_tableView1; }
    QStringList idArray() const { return m_idArray; }
    QStringList typeArray() const { return m_typeArray; }

    void loadData();
    void didSelectRow(int row);

protected:
    void viewDidLoad() override;

private:
    QString m_idStr;
    CarChoiceBlock m_block;
    CarPickerList *m_tableView1 = nullptr;
    QStringList m_idArray;
    QStringList m_typeArray;
};
