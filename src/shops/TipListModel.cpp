/*
 * Keeps a tip reply as a list model. setReply resets the model to the reply's array, titleAt and
 * textAt read a tip's title and neirong, and data answers the title for the display and accessible
 * roles.
 */
#include "TipListModel.h"

#include "shell/Json.h"

void TipListModel::setReply(const QJsonValue &reply)
{
    beginResetModel();
    m_tips = Json::array(reply);
    endResetModel();
}

QString TipListModel::titleAt(int row) const
{
    // row must be within tips(); titleAt and textAt do no range check of their own.
    return Json::text(m_tips.at(row), QStringLiteral("title"));
}

QString TipListModel::textAt(int row) const
{
    return Json::text(m_tips.at(row), QStringLiteral("neirong"));
}

int TipListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tips.size());
}

QVariant TipListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tips.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return titleAt(index.row());
    return {};
}
