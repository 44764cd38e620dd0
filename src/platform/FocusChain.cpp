#include "FocusChain.h"

#include "TableView.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace {
// Marks a part this class disabled, so that only those are enabled again.
const char *const OutOfSight = "velmoraOutOfSight";

bool isTabStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible()
           && !widget->focusProxy();
}

// One thing on a line: a child widget with everything inside it, or the list itself.
struct ReadingBlock
{
    QWidget *widget;
    QRect rect;
    bool list = false;
};

bool middleWithinHeight(const QRect &a, const QRect &b)
{
    const int middle = a.center().y();
    return middle >= b.top() && middle <= b.bottom();
}

// Puts the blocks in reading order: lines from the top, each read from the left. Of blocks
// that start at one height, the list comes first (its row is where it stands) and the lower
// one next (a bar over a page that extends under it comes before the page).
void readInLines(QList<ReadingBlock> &blocks)
{
    std::stable_sort(blocks.begin(), blocks.end(), [](const ReadingBlock &a, const ReadingBlock &b) {
        if (a.rect.top() != b.rect.top())
            return a.rect.top() < b.rect.top();
        if (a.list != b.list)
            return a.list;
        return a.rect.height() < b.rect.height();
    });
    QList<QList<ReadingBlock>> lines;
    for (const ReadingBlock &block : std::as_const(blocks)) {
        if (!lines.isEmpty() && middleWithinHeight(block.rect, lines.last().first().rect)
            && middleWithinHeight(lines.last().first().rect, block.rect))
            lines.last().append(block);
        else
            lines.append({block});
    }
    blocks.clear();
    for (QList<ReadingBlock> &line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const ReadingBlock &a, const ReadingBlock &b) { return a.rect.left() < b.rect.left(); });
        blocks += line;
    }
}

// Where a list stands among the parts around its rows: at the row it gives the keyboard, else
// where its rows begin (below its header; where its footer is, with no rows above that).
QRect listReadingPlace(const TableView *list)
{
    const QModelIndex row = list->keyboardRow();
    if (row.isValid())
        return list->visualRect(row);
    int top = 0;
    if (const QWidget *header = list->tableHeaderView(); header && !header->isHidden())
        top = header->geometry().bottom() + 1;
    else if (const QWidget *footer = list->tableFooterView(); footer && !footer->isHidden())
        top = footer->geometry().top();
    return QRect(0, top, list->viewport()->width(), 1);
}

// Appends the stops inside widget in reading order. `place` is read as a stop wherever it is
// (a control that has just lost the right to the focus keeps its place in the order).
void readStops(QWidget *widget, const QWidget *place, QList<QWidget *> &stops)
{
    const auto counts = [place](const QWidget *child) {
        return !child->isWindow() && (!child->isHidden() || child == place || child->isAncestorOf(place));
    };
    const bool stop = widget == place || isTabStop(widget);
    QList<ReadingBlock> blocks;
    QWidget *inside = widget;
    if (auto *list = qobject_cast<TableView *>(widget)) {
        // The header, the cells' controls and the footer lie in the viewport, with the rows.
        inside = list->viewport();
        if (stop)
            blocks.append({list, listReadingPlace(list), true});
    } else if (stop) {
        stops.append(widget);
    }
    const QObjectList children = inside->children();
    for (QObject *object : children)
        if (auto *child = qobject_cast<QWidget *>(object); child && counts(child))
            blocks.append({child, child->geometry()});
    if (inside != widget)
        for (QObject *object : widget->children())
            if (auto *child = qobject_cast<QWidget *>(object); child && child != inside && counts(child))
                blocks.append({child, QRect(child->mapTo(widget, QPoint()) - inside->mapTo(widget, QPoint()),
                                            child->size())});
    readInLines(blocks);
    for (const ReadingBlock &block : std::as_const(blocks)) {
        if (block.list)
            stops.append(block.widget);
        else
            readStops(block.widget, place, stops);
    }
}

QList<QWidget *> readingOrderAround(QWidget *area, const QWidget *place)
{
    QList<QWidget *> stops;
    if (area && (area->isVisible() || area == place || area->isAncestorOf(place)))
        readStops(area, place, stops);
    return stops;
}
} // namespace

QList<QWidget *> FocusChain::readingOrder(QWidget *area)
{
    return readingOrderAround(area, nullptr);
}

QWidget *FocusChain::following(QWidget *area, QWidget *from, bool next)
{
    const bool within = from && area && (from == area || area->isAncestorOf(from));
    const QList<QWidget *> stops = readingOrderAround(area, within ? from : nullptr);
    // A control inside a stop (a part of a compound control) stands where that stop does.
    int at = -1;
    for (int i = 0; within && i < stops.size() && at < 0; ++i)
        if (stops.at(i) == from)
            at = i;
    for (int i = int(stops.size()) - 1; within && at < 0 && i >= 0; --i)
        if (stops.at(i)->isAncestorOf(from))
            at = i;
    const int count = int(stops.size());
    for (int step = 1; step <= count; ++step) {
        const int index = at < 0 ? (next ? step - 1 : count - step) : (at + (next ? step : count - step)) % count;
        // (Round to `from` itself when it is the one control: the keyboard stays on it.)
        QWidget *candidate = stops.at(index);
        if (isTabStop(candidate))
            return candidate;
    }
    return nullptr;
}

void FocusChain::set(const QList<QWidget *> &controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (!control)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void FocusChain::putBefore(QWidget *next, const QList<QWidget *> &controls)
{
    if (!next || controls.isEmpty())
        return;
    // The controls go after the nearest widget before next that takes part in the order
    // (Qt orders nothing after a widget that never takes the focus).
    QWidget *previous = next->previousInFocusChain();
    while (previous != next && (previous->focusPolicy() == Qt::NoFocus || controls.contains(previous)))
        previous = previous->previousInFocusChain();
    if (previous == next)
        return;
    set(QList<QWidget *>{previous} + controls);
}

void FocusChain::setInSight(QWidget *part, bool inSight, QWidget *heir)
{
    if (!part)
        return;
    const bool takenOut = part->property(OutOfSight).toBool();
    if (inSight) {
        if (takenOut) {
            part->setProperty(OutOfSight, false);
            part->setEnabled(true);
        }
        return;
    }
    if (part->testAttribute(Qt::WA_ForceDisabled))
        return;
    // Disabling would clear a focus inside the part, leaving the keyboard nowhere.
    const QWidget *focus = QApplication::focusWidget();
    if (heir && focus && (focus == part || part->isAncestorOf(focus)))
        heir->setFocus(Qt::OtherFocusReason);
    part->setProperty(OutOfSight, true);
    part->setEnabled(false);
}

QWidget *FocusChain::firstStopIn(QWidget *part)
{
    return stopsIn(part).value(0);
}

QList<QWidget *> FocusChain::stopsIn(QWidget *part)
{
    QList<QWidget *> stops;
    if (!part || !part->isEnabled() || !part->isVisible())
        return stops;
    // The window's focus chain is one ring through all its widgets; the stretch of it inside
    // part is the order Tab takes there.
    QWidget *control = part;
    do {
        if ((control == part || part->isAncestorOf(control)) && (control->focusPolicy() & Qt::TabFocus)
            && control->isEnabled() && control->isVisible() && !control->focusProxy())
            stops.append(control);
        control = control->nextInFocusChain();
    } while (control && control != part);
    return stops;
}
