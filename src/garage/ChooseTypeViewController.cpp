/*
 * Lists the series of the brand set with setIdStr and opens ChooseTViewController for a tapped
 * series; its answer comes back with the series name put in front, and this picker then finishes
 * with it.
 */
#include "ChooseTypeViewController.h"

#include "ChooseTViewController.h"

#include "shell/LoginGate.h"

#include <QPointer>

ChooseTypeViewController::ChooseTypeViewController(QWidget *parent)
    : CarPickerViewController(QStringLiteral("ChooseTypeViewController"), true, parent)
{
}

void ChooseTypeViewController::loadData()
{
    requestList(QStringLiteral("get_car_chexi"), {{QStringLiteral("brand_id"), m_idStr}},
                QStringLiteral("chexi_id"), QStringLiteral("chexi_name"), &m_idArray, &m_nameArray);
}

void ChooseTypeViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_idArray.size())
        return;
    auto *next = new ChooseTViewController;
    next->setIdStr(m_idArray.at(row));
    const QString seriesName = m_nameArray.at(row);
    QPointer<ChooseTypeViewController> self(this);
    next->setBlock([self, seriesName](const CarChoice &answer) {
        if (self)
            self->finish({{QStringLiteral("text"), seriesName + answer.value(QStringLiteral("text"))},
                          {QStringLiteral("id"), answer.value(QStringLiteral("id"))}},
                         false);
    });
    LoginGate::push(this, next);
}
