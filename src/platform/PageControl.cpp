/*
 * Paints one evenly spaced dot per page, centred in the widget, and clamps the current page into
 * range on every change.
 */
#include "PageControl.h"

#include <QPainter>

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through to the widget underneath, because the dots are for display only.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_dot = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentDot = color;
    update();
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int dot = 7;
    const int gap = 9;
    // For example, with 3 pages in a control 100 pixels wide, total is 3*7 + 2*9 = 39, so x starts
    // at 30 and the dots sit at 30, 46 and 62.
    const int total = m_pages * dot + (m_pages - 1) * gap;
    int x = (width() - total) / 2;
    const int y = (height() - dot) / 2;
    for (int i = 0; i < m_pages; ++i, x += dot + gap) {
        painter.setBrush(i == m_current ? m_currentDot : m_dot);
        painter.drawEllipse(x, y, dot, dot);
    }
}
