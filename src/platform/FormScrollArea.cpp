#include "FormScrollArea.h"

#include <QApplication>
#include <QScrollBar>

FormScrollArea::FormScrollArea(QWidget *page, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("tableView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame itself is no stop for Tab: the form's controls are.
    setFocusPolicy(Qt::NoFocus);
    setWidget(page);
    // The wheel, the scroll bar and the keys act through the bar's actions; following the focus
    // and the range kept to the page's height set its value without one.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &FormScrollArea::scrolled);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FormScrollArea::follow(QWidget *focused)
{
    if (!focused || !widget() || !widget()->isAncestorOf(focused))
        return;
    ensureWidgetVisible(focused);
}
