#pragma once

#include "CarPickerViewController.h"

// The second car model picker: the series of one brand. A tap opens the series'
// displacements; their answer comes back here with the series name put in front of it.
class ChooseTypeViewController : public CarPickerViewController
{
    Q_OBJECT
public:
    explicit ChooseTypeViewController(QWidget *parent = nullptr);

    QString idStr() const { return m_idStr; }
    void setIdStr(const QString &brandId) { m_idStr = brandId; }

    QStringList idArray() const { return m_idArray; }
    QStringList nameArray() const { return m_nameArray; }

    void loadData() override;
    void didSelectRow(int row) override;

private:
    QString m_idStr;
    QStringList m_idArray;
    QStringList m_nameArray;
};
