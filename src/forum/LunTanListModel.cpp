/*
 * Adapts RecordListModel to posts: each row gets the cell id LUNTAN_CELL and a text of title,
 * masked author and time, and PostRole returns the whole post.
 */
#include "LunTanListModel.h"

#include "ForumUserName.h"

LunTanListModel::LunTanListModel(QObject *parent)
    : RecordListModel<LunTanModel>(
          QStringLiteral("LUNTAN_CELL"),
          [](const LunTanModel &post) {
              return QStringLiteral("%1，%2，%3").arg(post.title, ForumUserName::masked(post.username), post.time);
          },
          parent)
{
}

QVariant LunTanListModel::data(const QModelIndex &index, int role) const
{
    // The row check keeps an out-of-range index away from recordAt; other roles go to the base.
    if (role == PostRole && index.isValid() && index.row() < rowCount())
        return QVariant::fromValue(recordAt(index.row()));
    return RecordListModel<LunTanModel>::data(index, role);
}
