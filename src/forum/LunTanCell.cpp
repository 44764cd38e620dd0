/*
 * A post-list row: five labels from ForumCellParts in a grid, filled from the whole LunTanModel
 * that the list model returns under PostRole.
 */
#include "LunTanCell.h"

#include "ForumCellParts.h"
#include "ForumUserName.h"
#include "LunTanListModel.h"

#include "platform/Labels.h"

#include <QGridLayout>
#include <QLabel>

LunTanCell::LunTanCell(QWidget *parent)
    : TableViewCell(parent),
      m_username(ForumCellParts::label(QStringLiteral("username"), 14)),
      m_titleLabel(ForumCellParts::label(QStringLiteral("titleLabel"), 16)),
      m_infoLabel(ForumCellParts::label(QStringLiteral("infoLabel"), 14)),
      m_time(ForumCellParts::label(QStringLiteral("time"), 12)),
      m_headImage(ForumCellParts::headImage())
{
    // The fixed height of two lines shows only the start of a long text; whatever does not fit is
    // cut off at the bottom.
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The start of the text, in whole lines.
    m_infoLabel->setFixedHeight(2 * m_infoLabel->fontMetrics().lineSpacing());
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(15, 12, 15, 12);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(6);
    // The picture spans the name and title rows in column 0. Column 1 takes the spare width and
    // row 2 the spare height, so the text sits under the title, to the right of the picture.
    layout->addWidget(m_headImage, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_username, 0, 1);
    layout->addWidget(m_time, 0, 2, Qt::AlignRight);
    layout->addWidget(m_titleLabel, 1, 1, 1, 2);
    layout->addWidget(m_infoLabel, 2, 1, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
}

void LunTanCell::setRow(const QModelIndex &index)
{
    // The whole post comes through one custom role rather than one role per field.
    loadDataFromModel(index.data(LunTanListModel::PostRole).value<LunTanModel>());
}

void LunTanCell::loadDataFromModel(const LunTanModel &model)
{
    // Only the name is masked; the other fields appear as the server sent them.
    Labels::setLine(m_username, ForumUserName::masked(model.username));
    Labels::setLine(m_titleLabel, model.title);
    Labels::setLine(m_infoLabel, model.content);
    Labels::setLine(m_time, model.time);
}
