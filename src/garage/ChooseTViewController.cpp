/*
 * Lists the displacements of the series set with setIdStr, posting it as chexi_id, and on a tap
 * finishes without animation, handing back the row's name as "text" and its id.
 */
#include "ChooseTViewController.h"

ChooseTViewController::ChooseTViewController(QWidget *parent)
    : CarPickerViewController(QStringLiteral("ChooseTViewController"), false, parent)
{
}

void ChooseTViewController::loadData()
{
    requestList(QStringLiteral("get_car_pailiang"), {{QStringLiteral("chexi_id"), m_idStr}},
                QStringLiteral("pailiang_id"), QStringLiteral("pailiang_name"), &m_idArray, &m_typeArray);
}

void ChooseTViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_idArray.size())
        return;
    finish({{QStringLiteral("text"), m_typeArray.at(row)}, {QStringLiteral("id"), m_idArray.at(row)}}, false);
}
