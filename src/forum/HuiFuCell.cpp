/*
 * A reply row. The author picture spans three grid rows on the left; the name and floor sit on the
 * top line, the time below them and the text at the bottom. Everything is filled from the model's
 * roles.
 */
#include "HuiFuCell.h"

#include "ForumCellParts.h"
#include "ForumUserName.h"
#include "WritingListModel.h"

#include <QGridLayout>
#include <QLabel>

HuiFuCell::HuiFuCell(QWidget *parent)
    : TableViewCell(parent),
      m_username(ForumCellParts::label(QStringLiteral("username"), 15)),
      m_time(ForumCellParts::label(QStringLiteral("time"), 12)),
      m_infoView(ForumCellParts::infoView()),
      m_ceng(ForumCellParts::label(QStringLiteral("ceng"), 14)),
      m_headImage(ForumCellParts::headImage())
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(15, 12, 15, 12);
    layout->setHorizontalSpacing(10);
    // Rows 0 to 2 in column 0, held at the top, so a long text does not pull the picture down.
    layout->addWidget(m_headImage, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(m_username, 0, 1);
    layout->addWidget(m_ceng, 0, 2, Qt::AlignRight);
    layout->addWidget(m_time, 1, 1, 1, 2);
    layout->addWidget(m_infoView, 2, 1, 1, 2);
    // Column 1 takes the spare width, which pins the floor to the right edge; row 2 takes the
    // spare height, for the text.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
}

void HuiFuCell::setRow(const QModelIndex &index)
{
    // The floor comes from its own role, so loadDataFromModel can also fill a cell directly and
    // leave the floor unchanged.
    m_ceng->setText(index.data(WritingListModel::CengRole).toString());
    loadDataFromModel(index.data(WritingListModel::ReplyRole).value<WriteModel>());
}

void HuiFuCell::loadDataFromModel(const WriteModel &model)
{
    // The name is masked: an eleven-digit number shows as its first three digits, "****", then its
    // last four.
    m_username->setText(ForumUserName::masked(model.name));
    m_time->setText(model.time);
    m_infoView->setText(model.content);
}
