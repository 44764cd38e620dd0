#include "FormScrollArea.h"

#include <QScrollBar>

FormScrollArea::FormScrollArea(QWidget *page, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("tableView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(page);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FormScrollArea::scrolled);
}
