#pragma once

#include "CarPickerViewController.h"

// The last car model picker: the displacements of one series. A tap closes the picker and
// hands back the displacement's name and id.
class ChooseTViewController : public CarPickerViewController
{
    Q_OBJECT
public:
    explicit ChooseTViewController(QWidget *parent = nullptr);

    QString idStr() const { return m_idStr; }
    void setIdStr(const QString &seriesId) { m_idStr = seriesId; }

    QStringList idArray() const { return m_idArray; }
    QStringList typeArray() const { return m_typeArray; }

    void loadData() override;
    void didSelectRow(int row) override;

private:
    QString m_idStr;
    QStringList m_idArray;
    QStringList m_typeArray;
};
