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
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_following)
            emit scrolled();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FormScrollArea::follow(QWidget *focused)
{
    if (!focused || !widget() || !widget()->isAncestorOf(focused))
        return;
    m_following = true;
    ensureWidgetVisible(focused);
    m_following = false;
}

bool FormScrollArea::focusNextPrevChild(bool next)
{
    m_following = true;
    const bool moved = QScrollArea::focusNextPrevChild(next);
    m_following = false;
    return moved;
}
