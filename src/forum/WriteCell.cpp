/*
 * A post-header row: four text labels and the picture in a grid, filled from WritingListModel's
 * per-field roles.
 */
#include "WriteCell.h"

#include "ForumCellParts.h"
#include "WritingListModel.h"

#include <QGridLayout>
#include <QLabel>

WriteCell::WriteCell(QWidget *parent)
    : TableViewCell(parent),
      m_username(ForumCellParts::label(QStringLiteral("username"), 15)),
      m_time(ForumCellParts::label(QStringLiteral("time"), 12)),
      m_titleLabel(ForumCellParts::label(QStringLiteral("titleLabel"), 18)),
      m_infoView(ForumCellParts::infoView()),
      m_headImage(ForumCellParts::headImage())
{
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleLabel->setWordWrap(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 15, 20, 15);
    layout->setHorizontalSpacing(10);
    // The picture spans the name and time rows. Title and text run beneath across both columns,
    // and row 3 takes the spare height so the text can grow.
    layout->addWidget(m_headImage, 0, 0, 2, 1);
    layout->addWidget(m_username, 0, 1);
    layout->addWidget(m_time, 1, 1);
    layout->addWidget(m_titleLabel, 2, 0, 1, 2);
    layout->addWidget(m_infoView, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
}

void WriteCell::setRow(const QModelIndex &index)
{
    // Each field comes through its own role; missing data reads as empty text.
    m_username->setText(index.data(WritingListModel::UsernameRole).toString());
    m_time->setText(index.data(WritingListModel::TimeRole).toString());
    m_titleLabel->setText(index.data(WritingListModel::TitleRole).toString());
    m_infoView->setText(index.data(WritingListModel::InfoRole).toString());
}
