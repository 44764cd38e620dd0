#pragma once

#include "platform/TableViewCell.h"

#include <QList>

class PictureButton;

// The service row of the recommended shop page: three round buttons with their names under
// them: "保养", "洗车", "维修". The page decides what each does.
class ShopServiceCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit ShopServiceCell(QWidget *parent = nullptr);

    // The buttons from left to right.
    QList<PictureButton *> buttons() const { return m_buttons; }

signals:
    // button: 0 "保养", 1 "洗车", 2 "维修".
    void serviceTapped(int button);

protected:
    void setRow(const QModelIndex &index) override { Q_UNUSED(index) }

private:
    QList<PictureButton *> m_buttons;
};
