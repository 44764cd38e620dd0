#pragma once

#include "LunTanModel.h"
#include "WriteModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QTimer>

// The rows of a post's page: row 0 is the post itself, row n (n >= 1) is reply n - 1,
// numbered "#n". Each row is as high as its text needs at the list's width, measured once
// per width. A long page of replies is added InsertBatchRows rows at a time, a batch per turn
// of the event loop, so that neither adding nor measuring its rows holds the window.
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
    static constexpr qsizetype InsertBatchRows = 1000;

    explicit WritingListModel(QObject *parent = nullptr);

    void setPost(const LunTanModel &post);
    // Page 1 replaces the replies; a later page is added under them.
    void setReplies(const QList<WriteModel> &replies);
    void appendReplies(const QList<WriteModel> &replies);
    // The replies shown so far (a long page is still being added while isFilling()).
    const QList<WriteModel> &replies() const { return m_replies; }
    bool isFilling() const { return !m_waiting.isEmpty(); }

    // The width of the list, which the row heights follow.
    void setListWidth(int width);

    // The height a text needs in the rows' text font, wrapped at width; no upper limit.
    static int textHeight(const QString &text, int width);
    int rowHeight(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void insertBatch();

    LunTanModel m_post;
    QList<WriteModel> m_replies;
    // Replies of a page still to be added, in order.
    QList<WriteModel> m_waiting;
    QTimer m_nextBatch;
    int m_listWidth = 375;
    // The height of each row at the list's width, once measured (0: not yet).
    mutable QList<int> m_heights;
};

Q_DECLARE_METATYPE(WriteModel)
