/*
 * Supplies a list view with a forum post and its replies as rows, each row with a cached height
 * that follows the list's width. setReplies resets the rows and appendReplies queues more. Any
 * surplus beyond one batch waits in m_waiting, and a zero-interval single-shot timer calls
 * insertBatch once per event-loop turn until the queue is empty. rowHeight measures heights lazily
 * through textHeight, and a new post or a new width drops them.
 */
#include "WritingListModel.h"

#include "ForumUserName.h"

#include "platform/TableView.h"

#include <QFont>
#include <QTextLayout>
#include <QtMath>
#include <QSize>

WritingListModel::WritingListModel(QObject *parent) : QAbstractListModel(parent)
{
    // With interval 0, the timer fires once control returns to the event loop, so each batch lands
    // on a turn of its own.
    m_nextBatch.setSingleShot(true);
    m_nextBatch.setInterval(0);
    connect(&m_nextBatch, &QTimer::timeout, this, &WritingListModel::insertBatch);
}

void WritingListModel::setPost(const LunTanModel &post)
{
    beginResetModel();
    m_post = post;
    // Every cached height is cleared, the post's included, while the cache keeps its size; the
    // reset makes views ask for all rows again.
    m_heights.fill(0);
    endResetModel();
}

void WritingListModel::setReplies(const QList<WriteModel> &replies)
{
    beginResetModel();
    // Example: a page of 2500 replies shows 1000 now and leaves 1500 waiting, which the timer adds
    // as 1000, then 500. A queue left from an earlier page is replaced, not kept.
    m_replies = replies.first(qMin(replies.size(), InsertBatchRows));
    m_waiting = replies.mid(m_replies.size());
    // One unmeasured height per row: the post at row 0 plus each reply.
    m_heights = QList<int>(m_replies.size() + 1, 0);
    endResetModel();
    if (isFilling())
        m_nextBatch.start();
}

// Added after the replies still waiting.
void WritingListModel::appendReplies(const QList<WriteModel> &replies)
{
    if (replies.isEmpty())
        return;
    // Read before appending: if a batch is already scheduled, the new replies just queue behind
    // it; otherwise the first batch goes in at once.
    const bool filling = isFilling();
    m_waiting.append(replies);
    if (!filling)
        insertBatch();
}

void WritingListModel::insertBatch()
{
    const QList<WriteModel> batch = m_waiting.first(qMin(m_waiting.size(), InsertBatchRows));
    m_waiting.remove(0, batch.size());
    // Rescheduled before inserting while more remain, so the next batch waits for the next turn.
    if (isFilling())
        m_nextBatch.start();
    if (batch.isEmpty())
        return;
    // Row 0 is the post, so reply k sits at row k + 1; with 1000 replies shown, a batch of 500
    // becomes rows 1001 to 1500.
    const int first = int(m_replies.size()) + 1;
    beginInsertRows(QModelIndex(), first, first + int(batch.size()) - 1);
    m_replies.append(batch);
    m_heights.resize(m_replies.size() + 1, 0);
    endInsertRows();
}

void WritingListModel::setListWidth(int width)
{
    // An unchanged or non-positive width keeps the cached heights.
    if (width == m_listWidth || width <= 0)
        return;
    m_listWidth = width;
    m_heights.fill(0);
    // SizeHintRole on every row makes the views ask again, which remeasures each row at the new
    // width.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
}

// Wrapped as the text views wrap: at word boundaries, and inside a word longer than a line.
int WritingListModel::textHeight(const QString &text, int width)
{
    QFont font;
    font.setPixelSize(TextPixelSize);
    QString lines = text;
    // Newlines become line separators so each one forces a break inside this single layout.
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // qMax keeps the line at least 1 wide when the list is narrower than the margin; a width
        // of 30 for the post gives 30 - 40 = -10, laid out at 1.
        line.setLineWidth(qMax(1, width));
        height += line.height();
    }
    layout.endLayout();
    // Rounded up so a fractional total never clips the last line.
    return qCeil(height);
}

// The post row leaves 150 points around its text (author, time, title), a reply row 100.
int WritingListModel::rowHeight(int row) const
{
    // Grows the cache for rows added since it was sized; new entries start unmeasured.
    if (m_heights.size() <= row)
        m_heights.resize(rowCount(), 0);
    int &height = m_heights[row];
    if (height == 0) {
        // At the default width 375 the post's text wraps at 335 and a reply's at 284.
        height = row == 0 ? textHeight(m_post.content, m_listWidth - 40) + 150
                          : textHeight(m_replies.at(row - 1).content, m_listWidth - 91) + 100;
    }
    return height;
}

int WritingListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_replies.size()) + 1;
}

QVariant WritingListModel::data(const QModelIndex &index, int role) const
{
    // Valid rows run from 0 to m_replies.size(); any row beyond gives an empty value.
    if (!index.isValid() || index.row() > m_replies.size())
        return QVariant();
    const int row = index.row();
    const bool isPost = row == 0;
    // Asked of every row whenever the list lays out: answered without building the texts.
    if (role == Qt::SizeHintRole)
        return QSize(m_listWidth, rowHeight(row));
    if (role == TableView::ReuseIdentifierRole)
        return isPost ? QStringLiteral("WRITE_CELL") : QStringLiteral("HUIFU_CELL");
    const QString author = ForumUserName::masked(isPost ? m_post.username : m_replies.at(row - 1).name);
    const QString time = isPost ? m_post.time : m_replies.at(row - 1).time;
    const QString info = isPost ? m_post.content : m_replies.at(row - 1).content;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Fields are joined with full-width commas; a reply starts with its "#n", n being its row
        // number.
        return isPost ? QStringLiteral("%1，%2，%3，%4").arg(m_post.title, author, time, info)
                      : QStringLiteral("#%1，%2，%3，%4").arg(row).arg(author, time, info);
    case UsernameRole:
        return author;
    case TimeRole:
        return time;
    case TitleRole:
        return isPost ? m_post.title : QString();
    case InfoRole:
        return info;
    case CengRole:
        return isPost ? QString() : QStringLiteral("#%1").arg(row);
    case ReplyRole:
        return isPost ? QVariant() : QVariant::fromValue(m_replies.at(row - 1));
    default:
        return QVariant();
    }
}

// Rows are read, not tapped.
Qt::ItemFlags WritingListModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) & ~Qt::ItemIsSelectable;
}
