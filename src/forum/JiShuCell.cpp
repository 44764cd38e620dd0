/*
 * A row of the technique board: one 17-pixel label with 15-pixel side margins, whose text is taken
 * from the row's display data.
 */
#include "JiShuCell.h"

#include "ForumCellParts.h"

#include "platform/Labels.h"

#include <QHBoxLayout>
#include <QLabel>

JiShuCell::JiShuCell(QWidget *parent)
    : TableViewCell(parent), m_textLabel(ForumCellParts::label(QStringLiteral("textLabel"), 17))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->addWidget(m_textLabel);
}

void JiShuCell::setRow(const QModelIndex &index)
{
    // The text is handed to Labels::setLine rather than set on the label directly.
    Labels::setLine(m_textLabel, index.data(Qt::DisplayRole).toString());
}
