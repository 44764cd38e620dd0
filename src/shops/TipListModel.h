#pragma once

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonValue>

// The rows of the tip list: one per tip of the reply, titled by its "title".
class TipListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows the tips of a reply; anything but an array shows none.
    void setReply(const QJsonValue &reply);
    const QJsonArray &tips() const { return m_tips; }

    QString titleAt(int row) const;
    QString textAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QJsonArray m_tips;
};
