#pragma once

#include "LunTanModel.h"
#include "WriteModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>

// The rows of a post's page: row 0 is the post itself, row n (n >= 1) is reply n - 1,
// numbered "#n". Each row is as high as its text needs at the list's width.
class WritingListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        UsernameRole = Qt::UserRole + 1,   // the author, masked
        TimeRole,
        TitleRole,                         // the post's title (row 0)
        InfoRole,                          // the post's or the reply's text
        CengRole,                          // "#n" (replies)
        ReplyRole,                         // the WriteModel of a reply row
    };

    static constexpr int TextPixelSize = 17;

    using QAbstractListModel::QAbstractListModel;

    void setPost(const LunTanModel &post);
    // Page 1 replaces the replies; a later page is added under them.
    void setReplies(const QList<WriteModel> &replies);
    void appendReplies(const QList<WriteModel> &replies);
    const QList<WriteModel> &replies() const { return m_replies; }

    // The width of the list, which the row heights follow.
    void setListWidth(int width);

    // The height a text needs in the rows' text font, wrapped at width; no upper limit.
    static int textHeight(const QString &text, int width);
    int rowHeight(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    LunTanModel m_post;
    QList<WriteModel> m_replies;
    int m_listWidth = 375;
};

Q_DECLARE_METATYPE(WriteModel)
