#pragma once

#include "LunTanModel.h"

#include <QAbstractListModel>
#include <QList>

// The rows of a forum post list, one post each, in the order the server sent them.
class LunTanListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { PostRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // Page 1 replaces every row; a later page is added under the rows shown.
    void setPosts(const QList<LunTanModel> &posts);
    void appendPosts(const QList<LunTanModel> &posts);

    const QList<LunTanModel> &posts() const { return m_posts; }
    const LunTanModel &postAt(int row) const { return m_posts.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<LunTanModel> m_posts;
};

Q_DECLARE_METATYPE(LunTanModel)
