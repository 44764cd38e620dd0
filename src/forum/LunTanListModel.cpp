#include "LunTanListModel.h"

#include "ForumUserName.h"
#include "platform/TableView.h"

void LunTanListModel::setPosts(const QList<LunTanModel> &posts)
{
    beginResetModel();
    m_posts = posts;
    endResetModel();
}

void LunTanListModel::appendPosts(const QList<LunTanModel> &posts)
{
    if (posts.isEmpty())
        return;
    const int first = int(m_posts.size());
    beginInsertRows(QModelIndex(), first, first + int(posts.size()) - 1);
    m_posts.append(posts);
    endInsertRows();
}

int LunTanListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_posts.size());
}

QVariant LunTanListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_posts.size())
        return QVariant();
    const LunTanModel &post = m_posts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1，%2，%3").arg(post.title, ForumUserName::masked(post.username), post.time);
    case PostRole:
        return QVariant::fromValue(post);
    case TableView::ReuseIdentifierRole:
        return QStringLiteral("LUNTAN_CELL");
    default:
        return QVariant();
    }
}
