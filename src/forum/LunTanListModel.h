#pragma once

#include "LunTanModel.h"

#include "platform/RecordListModel.h"

#include <QList>

// The rows of a forum post list, one post each, in the order the server sent them; a long
// page is read into rows a batch at a time (RecordListModel).
class LunTanListModel : public RecordListModel<LunTanModel>
{
public:
    enum Role { PostRole = Qt::UserRole + 1 };

    explicit LunTanListModel(QObject *parent = nullptr);

    // Page 1 replaces every row; a later page is added under the rows shown.
    void setPosts(const QList<LunTanModel> &posts) { setRecords(posts); }
    void appendPosts(const QList<LunTanModel> &posts) { append(posts); }

    const QList<LunTanModel> &posts() const { return records(); }
    const LunTanModel &postAt(int row) const { return recordAt(row); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

Q_DECLARE_METATYPE(LunTanModel)
