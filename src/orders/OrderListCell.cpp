/*
 * Sets up the white order cell with a grid of labels and a one-pixel line along its bottom.
 * Subclasses add their labels through addLabel and may reach the grid directly.
 */
#include "OrderListCell.h"

#include "platform/Labels.h"
#include "platform/Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

OrderListCell::OrderListCell(QWidget *parent) : TableViewCell(parent), m_grid(new QGridLayout(this))
{
    // Without auto-fill the white Window colour of the palette would not be painted behind the
    // cell.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_grid->setContentsMargins(15, 10, 15, 10);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(6);
}

QLabel *OrderListCell::addLabel(const QString &objectName, const char *role, int row, int column, int columnSpan,
                                Fit fit)
{
    // The Fit value chooses between the eliding and the plain label factory; both get the same
    // name and role.
    QLabel *label = fit == Fit::Elided ? Labels::elided(objectName, role, this) : Labels::plain(objectName, role, this);
    m_grid->addWidget(label, row, column, 1, columnSpan);
    return label;
}

void OrderListCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter painter(this);
    // Painted after the base class so the line lies over the cell's last pixel row.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::color(Theme::ListLine));
}
