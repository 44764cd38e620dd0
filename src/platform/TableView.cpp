#include "TableView.h"

#include "FocusChain.h"
#include "ScrollView.h"
#include "TableViewAccessible.h"
#include "TableViewCell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QWheelEvent>

// Hands each row to the delegate registered for its identifier. Rows shown by cell widgets
// paint nothing here (the cell covers them); rows of no registered kind are plain text.
class TableRowDelegate : public QStyledItemDelegate
{
public:
    explicit TableRowDelegate(TableView *view) : QStyledItemDelegate(view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant fromRow = index.data(Qt::SizeHintRole);
        if (fromRow.isValid())
            return {1, fromRow.toSize().height()};
        if (const TableView::CellKind *kind = m_view->cellKindOf(index))
            return {1, kind->rowHeight};
        if (QAbstractItemDelegate *delegate = m_view->delegateOf(index))
            return {1, delegate->sizeHint(option, index).height()};
        return {1, m_view->defaultRowHeight()};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows are not highlighted under the mouse, nor selected unless the list selects; the
        // keyboard's row gets its focus ring from the view, above any cell widget.
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (m_view->selectionMode() == QAbstractItemView::NoSelection)
            plain.state &= ~QStyle::State_Selected;
        if (m_view->cellKindOf(index)) {
            // The cell widget draws the row.
        } else if (QAbstractItemDelegate *delegate = m_view->delegateOf(index)) {
            delegate->paint(painter, plain, index);
        } else {
            QStyledItemDelegate::paint(painter, plain, index);
        }
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (QAbstractItemDelegate *delegate = m_view->delegateOf(index))
            return delegate->editorEvent(event, model, option, index);
        return false;
    }

private:
    TableView *m_view;
};

// The focus ring of the list's current row: laid over the row, cell widget included, and
// drawn by the style as every control's focus ring is. It takes no mouse.
class TableRowFocusRing : public QWidget
{
public:
    explicit TableRowFocusRing(TableView *view) : QWidget(view->viewport()), m_view(view)
    {
        setObjectName(QStringLiteral("rowFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(m_view);
        focus.rect = rect();
        m_view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, m_view);
    }

private:
    TableView *m_view;
};

TableView::TableView(QWidget *parent) : QListView(parent)
{
    m_focusRing = new TableRowFocusRing(this);
    TableViewAccessible::installFactory();
    setItemDelegate(new TableRowDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setResizeMode(QListView::Adjust);
    setMouseTracking(false);
    // The scroll bar's own actions (a click or drag on it, the wheel over it) are the person's;
    // a wheel turn or key on the list acts through the bar too, and is told once by its handler.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        if (!m_inputScrolling)
            emit userScrolled();
    });
}

TableView::~TableView()
{
    forgetAccessibleRows();
}

void TableView::registerDelegate(const QString &identifier, QAbstractItemDelegate *delegate)
{
    m_delegates.insert(identifier, delegate);
    scheduleDelayedItemsLayout();
}

void TableView::registerCell(const QString &identifier, int rowHeight, CellFactory factory)
{
    CellKind &kind = m_cellKinds[identifier];
    kind.rowHeight = rowHeight;
    kind.make = std::move(factory);
    scheduleDelayedItemsLayout();
}

void TableView::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = height;
    scheduleDelayedItemsLayout();
}

void TableView::setTableHeaderView(QWidget *header)
{
    if (m_header == header)
        return;
    delete m_header;
    m_header = header;
    if (header) {
        header->setParent(viewport());
        header->show();
    }
    updateGeometries();
}

void TableView::setTableFooterView(QWidget *footer)
{
    if (m_footer == footer)
        return;
    delete m_footer;
    m_footer = footer;
    if (footer) {
        footer->setParent(viewport());
        footer->show();
    }
    updateGeometries();
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells = m_shownCells.keys();
    std::sort(cells.begin(), cells.end(),
              [](TableViewCell *a, TableViewCell *b) { return a->index().row() < b->index().row(); });
    return cells;
}

TableViewCell *TableView::cellForRow(int row) const
{
    for (auto it = m_shownCells.constBegin(); it != m_shownCells.constEnd(); ++it)
        if (it.key()->index().isValid() && it.key()->index().row() == row)
            return it.key();
    return nullptr;
}

int TableView::cellCount() const
{
    int count = int(m_shownCells.size());
    for (const CellKind &kind : m_cellKinds)
        count += int(kind.spare.size());
    return count;
}

bool TableView::isTappable(const QModelIndex &index) const
{
    return index.isValid() && index.model() == model() && (index.flags() & Qt::ItemIsEnabled);
}

void TableView::tapRow(const QModelIndex &index)
{
    if (isTappable(index))
        emit rowTapped(index);
}

void TableView::pressRow(const QModelIndex &index)
{
    if (!isTappable(index))
        return;
    if (cellKindOf(index)) {
        // The cell exists only while its row is on screen.
        scrollTo(index);
        if (TableViewCell *cell = cellForRow(index.row()))
            if (QAbstractButton *control = cell->rowControl()) {
                if (control->isEnabled() && control->isVisibleTo(cell))
                    control->click();
                return;
            }
    }
    emit rowTapped(index);
}

QString TableView::identifierOf(const QModelIndex &index) const
{
    return index.data(ReuseIdentifierRole).toString();
}

const TableView::CellKind *TableView::cellKindOf(const QModelIndex &index) const
{
    if (m_cellKinds.isEmpty())
        return nullptr;
    const auto kind = m_cellKinds.constFind(identifierOf(index));
    return kind == m_cellKinds.constEnd() ? nullptr : &kind.value();
}

QAbstractItemDelegate *TableView::delegateOf(const QModelIndex &index) const
{
    if (m_delegates.isEmpty())
        return nullptr;
    return m_delegates.value(identifierOf(index));
}

// ---------------------------------------------------------------------------------------------
// Header and footer: the rows are laid out below the header's height, and the scroll range
// covers header, rows and footer.

int TableView::verticalOffset() const
{
    return QListView::verticalOffset() - m_headerHeight;
}

void TableView::measureHeaderAndFooter()
{
    const int width = viewport()->width();
    const auto heightOf = [width](QWidget *widget) {
        if (!widget || widget->isHidden())
            return 0;
        const int wanted = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
        return qBound(widget->minimumHeight(), wanted, widget->maximumHeight());
    };
    m_headerHeight = heightOf(m_header);
    m_footerHeight = heightOf(m_footer);
}

void TableView::updateGeometries()
{
    const int headerHeight = m_headerHeight;
    measureHeaderAndFooter();
    // A header of another height (it follows the width) moves every row: the rows painted where
    // they were must go, not only the strip the header gave up or took.
    if (m_headerHeight != headerHeight)
        viewport()->update();
    QScrollBar *bar = verticalScrollBar();
    const int value = bar->value();
    {
        // The list sets a range for its rows alone, which would cut the value short.
        const QSignalBlocker blocker(bar);
        QListView::updateGeometries();
    }
    const int rows = model() ? contentsSize().height() : 0;
    bar->setRange(0, qMax(0, m_headerHeight + rows + m_footerHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setValue(value);
    placeHeaderAndFooter();
    layoutCells();
    placeFocusRing();
}

void TableView::placeHeaderAndFooter()
{
    const int top = -verticalScrollBar()->value();
    const int width = viewport()->width();
    if (m_header)
        m_header->setGeometry(0, top, width, m_headerHeight);
    if (m_footer) {
        const int rows = model() ? contentsSize().height() : 0;
        m_footer->setGeometry(0, top + m_headerHeight + rows, width, m_footerHeight);
    }
    followSight();
}

void TableView::followSight()
{
    const QRect sight = viewport()->rect();
    for (QWidget *part : {m_header.data(), m_footer.data()})
        if (part)
            FocusChain::setInSight(part, part->geometry().intersects(sight), this);
}

void TableView::placeFocusRing()
{
    // Without the focus nothing is measured: the focus also goes as the window closes, when
    // laying out rows just come would hand cells to a window being torn down.
    if (!hasFocus()) {
        m_focusRing->hide();
        return;
    }
    const QModelIndex current = currentIndex();
    const QRect row = current.isValid() ? visualRect(current) : QRect();
    if (row.isEmpty() || !row.intersects(viewport()->rect())) {
        m_focusRing->hide();
        return;
    }
    m_focusRing->setGeometry(row);
    m_focusRing->raise();
    m_focusRing->show();
    m_focusRing->update();
}

QModelIndex TableView::keyboardRow() const
{
    if (currentIndex().isValid())
        return currentIndex();
    const QAbstractItemModel *rows = model();
    if (!rows)
        return {};
    QModelIndex first;
    const QRect sight = viewport()->rect();
    const int count = rows->rowCount(rootIndex());
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = rows->index(row, modelColumn(), rootIndex());
        if (isRowHidden(row) || !isTappable(index))
            continue;
        if (!first.isValid())
            first = index;
        const QRect rect = visualRect(index);
        if (rect.intersects(sight))
            return index;
        if (rect.top() >= sight.bottom())
            break;   // the rows below lie further down still
    }
    return first;
}

void TableView::ensureCurrentRow()
{
    if (!hasFocus() || currentIndex().isValid() || !selectionModel())
        return;
    const QModelIndex chosen = keyboardRow();
    if (!chosen.isValid())
        return;
    // The list does not scroll for it: this may run while the cells are being laid out (the
    // focus comes here from a cell's control that scrolled away), and a row in sight needs no
    // scrolling anyway.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolls);
}

void TableView::focusInEvent(QFocusEvent *event)
{
    // Before the item view's own choice, its first row wherever that lies.
    ensureCurrentRow();
    QListView::focusInEvent(event);
    placeFocusRing();
}

void TableView::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    placeFocusRing();
}

void TableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    placeFocusRing();
}

void TableView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    placeHeaderAndFooter();
    layoutCells();
    placeFocusRing();
}

void TableView::doItemsLayout()
{
    QListView::doItemsLayout();
    // Rows that came (or came back) while the list had the focus.
    ensureCurrentRow();
    placeHeaderAndFooter();
    layoutCells();
    placeFocusRing();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    updateGeometries();
}

// ---------------------------------------------------------------------------------------------
// Cell widgets

void TableView::layoutCells()
{
    if (m_cellKinds.isEmpty() && m_shownCells.isEmpty())
        return;
    QList<QModelIndex> wanted;
    const QRect area = viewport()->rect();
    const QAbstractItemModel *rows = model();
    const int count = rows ? rows->rowCount(rootIndex()) : 0;
    if (count > 0 && !m_cellKinds.isEmpty()) {
        const int rowsTop = m_headerHeight - verticalScrollBar()->value();
        int row = 0;
        if (rowsTop < 0) {
            const QModelIndex first = indexAt(QPoint(0, 0));
            row = first.isValid() ? first.row() : count;
        }
        for (; row < count; ++row) {
            if (isRowHidden(row))
                continue;
            const QModelIndex index = rows->index(row, modelColumn(), rootIndex());
            const QRect rect = visualRect(index);
            // Below the screen, or not laid out yet (rows just inserted).
            if (rect.isNull() || rect.top() >= area.bottom())
                break;
            if (rect.bottom() >= area.top() && cellKindOf(index))
                wanted.append(index);
        }
    }

    // Cells whose row left the screen, changed kind or went away wait for reuse.
    QHash<int, TableViewCell *> byRow;
    const QList<TableViewCell *> shown = m_shownCells.keys();
    for (TableViewCell *cell : shown) {
        const QModelIndex index = cell->index();
        if (!index.isValid() || !wanted.contains(index) || identifierOf(index) != m_shownCells.value(cell))
            releaseCell(cell);
        else
            byRow.insert(index.row(), cell);
    }
    for (const QModelIndex &index : std::as_const(wanted)) {
        TableViewCell *cell = byRow.value(index.row());
        if (!cell) {
            cell = takeCell(identifierOf(index));
            if (!cell)
                continue;
            cell->showRow(index);
        }
        const QRect rect = visualRect(index);
        cell->setGeometry(0, rect.top(), area.width(), rect.height());
        cell->show();
    }
}

TableViewCell *TableView::takeCell(const QString &identifier)
{
    auto kind = m_cellKinds.find(identifier);
    if (kind == m_cellKinds.end())
        return nullptr;
    TableViewCell *cell = nullptr;
    if (!kind->spare.isEmpty()) {
        cell = kind->spare.takeLast();
    } else {
        cell = kind->make ? kind->make() : nullptr;
        if (!cell)
            return nullptr;
        cell->setParent(viewport());
    }
    m_shownCells.insert(cell, identifier);
    return cell;
}

void TableView::releaseCell(TableViewCell *cell)
{
    const QString identifier = m_shownCells.take(cell);
    // A control of a row that went (scrolled away, or replaced) hands the focus to the list,
    // as a header or footer out of sight does.
    if (const QWidget *focused = QApplication::focusWidget(); focused && cell->isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    cell->hide();
    cell->m_index = QPersistentModelIndex();
    auto kind = m_cellKinds.find(identifier);
    if (kind != m_cellKinds.end())
        kind->spare.append(cell);
    else
        cell->deleteLater();
}

void TableView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    for (auto it = m_shownCells.constBegin(); it != m_shownCells.constEnd(); ++it) {
        const int row = it.key()->index().row();
        if (row >= topLeft.row() && row <= bottomRight.row())
            it.key()->showRow(it.key()->index());
    }
    if (roles.isEmpty() || roles.contains(Qt::SizeHintRole) || roles.contains(ReuseIdentifierRole))
        scheduleDelayedItemsLayout();
}

void TableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    forgetAccessibleRows();
    QListView::rowsInserted(parent, start, end);
}

void TableView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    forgetAccessibleRows();
    QListView::rowsAboutToBeRemoved(parent, start, end);
    releaseCellsWhere([&](const QModelIndex &index) {
        return index.parent() == parent && index.row() >= start && index.row() <= end;
    });
}

void TableView::reset()
{
    forgetAccessibleRows();
    QListView::reset();
    releaseCellsWhere([](const QModelIndex &index) { return !index.isValid(); });
}

// The cells of rows that went go with them at once, not at the next layout: until then a key
// or a click would still reach a control of a row that is no longer there (a pay button of an
// order just paid).
void TableView::releaseCellsWhere(const std::function<bool(const QModelIndex &)> &gone)
{
    const QList<TableViewCell *> shown = m_shownCells.keys();
    for (TableViewCell *cell : shown)
        if (gone(cell->index()))
            releaseCell(cell);
}

// ---------------------------------------------------------------------------------------------
// Input

QModelIndex TableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction != MoveHome && cursorAction != MoveEnd)
        return QListView::moveCursor(cursorAction, modifiers);
    const QAbstractItemModel *rows = model();
    const int count = rows ? rows->rowCount(rootIndex()) : 0;
    const bool fromEnd = cursorAction == MoveEnd;
    for (int i = 0; i < count; ++i) {
        const int row = fromEnd ? count - 1 - i : i;
        const QModelIndex index = rows->index(row, modelColumn(), rootIndex());
        if (!isRowHidden(row) && isTappable(index))
            return index;
    }
    return currentIndex();
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (press && currentIndex().isValid()) {
        // A key held down presses the row once, as a button takes one click.
        if (!event->isAutoRepeat())
            pressRow(currentIndex());
        event->accept();
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    const int before = bar->value();
    const QAbstractItemModel *rows = model();
    const int count = rows ? rows->rowCount(rootIndex()) : 0;
    const auto lastRowCurrent = [&] { return count == 0 || (currentIndex().isValid() && currentIndex().row() == count - 1); };
    const bool atEnd = lastRowCurrent() && before == bar->maximum();
    const QScopedValueRollback<bool> inputScrolling(m_inputScrolling, true);
    QListView::keyPressEvent(event);
    // At the first or last row, the keys that went there go on to the list's very top or end,
    // where the header or footer (the "load more" bar) is. Pressed again there, with nothing
    // left to move to, they pull past the end as a drag does: the footer loads more. A key held
    // down pulls once.
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_End:
        if (count == 0 || row == count - 1)
            bar->setValue(bar->maximum());
        if (atEnd && lastRowCurrent() && !event->isAutoRepeat())
            emit pulledPastEnd();
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        if (count == 0 || row == 0)
            bar->setValue(bar->minimum());
        break;
    default:
        break;
    }
    if (bar->value() != before)
        emit userScrolled();
}

bool TableView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // A header or footer whose size hint changed asks its parent, the viewport, for a layout.
        updateGeometries();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (mouseEvent(static_cast<QMouseEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

// The list reads the mouse itself rather than through the item view, so that a press becomes
// a tap only when it is let go near where it began, on the row it began on. Events come here
// from the viewport and from whatever part of a cell leaves them alone (labels, pictures);
// a control of a cell (a button, a field) keeps its own presses.
bool TableView::mouseEvent(QMouseEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton)
            return false;
        endDrag();
        m_pressed = true;
        m_pressAt = event->globalPosition();
        m_pressedRow = indexAt(event->position().toPoint());
        m_pressValue = verticalScrollBar()->value();
        m_dragPulled = false;
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click taps nothing more.
        return event->button() == Qt::LeftButton;
    case QEvent::MouseMove:
        if (!m_pressed || !(event->buttons() & Qt::LeftButton))
            return false;
        dragMoved(event->globalPosition() - m_pressAt);
        return true;
    case QEvent::MouseButtonRelease: {
        if (event->button() != Qt::LeftButton)
            return false;
        const bool wasPressed = m_pressed;
        const bool dragged = m_drag != Drag::None;
        m_pressed = false;
        endDrag();
        if (wasPressed && !dragged) {
            const QModelIndex row = indexAt(event->position().toPoint());
            if (row.isValid() && row == m_pressedRow) {
                setCurrentIndex(row);
                tapRow(row);
            }
        }
        m_pressedRow = QPersistentModelIndex();
        return true;
    }
    default:
        return false;
    }
}

void TableView::dragMoved(const QPointF &moved)
{
    if (m_drag == Drag::None) {
        if (qAbs(moved.x()) <= DragDistance && qAbs(moved.y()) <= DragDistance)
            return;
        // A sideways drag belongs to the pager the list lies in, if any; the list keeps the
        // others.
        const bool sideways = qAbs(moved.x()) > qAbs(moved.y());
        m_drag = sideways ? Drag::Sideways : Drag::Rows;
        m_pager = sideways ? ScrollView::sidewaysScrollerOf(this) : nullptr;
        if (m_pager)
            m_pager->beginDragging();
        emit willBeginDragging();
        if (m_drag == Drag::Rows)
            emit userScrolled();
    }
    if (m_drag == Drag::Sideways) {
        if (m_pager)
            m_pager->dragTo(qRound(moved.x()));
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    const int wanted = m_pressValue - qRound(moved.y());
    bar->setValue(qBound(bar->minimum(), wanted, bar->maximum()));
    if (wanted > bar->maximum() + DragDistance)
        pull(true);
    else if (wanted < bar->minimum() - DragDistance)
        pull(false);
}

void TableView::endDrag()
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::None)
        return;
    if (m_pager)
        m_pager->endDragging();
    m_pager = nullptr;
    emit didEndDragging();
}

// One pull per drag: the first time the drag goes past either end.
void TableView::pull(bool pastEnd)
{
    if (m_dragPulled)
        return;
    m_dragPulled = true;
    if (pastEnd)
        emit pulledPastEnd();
    else
        emit pulledPastTop();
}

void TableView::wheelEvent(QWheelEvent *event)
{
    // One pull per run of wheel turns: the first turn of the run that finds the list already
    // at its end (or its top) and pushes on.
    if (m_wheelRun.begins(*event))
        m_wheelPulled = false;
    const QPoint delta = event->angleDelta();
    if (qAbs(delta.y()) > qAbs(delta.x()) && !m_wheelPulled) {
        const QScrollBar *bar = verticalScrollBar();
        const bool pastEnd = delta.y() < 0 && bar->value() >= bar->maximum();
        const bool pastTop = delta.y() > 0 && bar->value() <= bar->minimum();
        if (pastEnd || pastTop) {
            m_wheelPulled = true;
            if (pastEnd)
                emit pulledPastEnd();
            else
                emit pulledPastTop();
        }
    }
    {
        const QScopedValueRollback<bool> inputScrolling(m_inputScrolling, true);
        QListView::wheelEvent(event);
    }
    // An up or down turn is the person's scroll even when the list cannot move; a sideways one
    // is left to the pager the list lies in.
    if (qAbs(delta.y()) > qAbs(delta.x()))
        emit userScrolled();
}

// ---------------------------------------------------------------------------------------------
// Accessibility

QAccessibleInterface *TableView::accessibleRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount(rootIndex()))
        return nullptr;
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    const auto known = m_accessibleRows.constFind(row);
    if (known != m_accessibleRows.constEnd()) {
        QAccessibleInterface *iface = QAccessible::accessibleInterface(known.value());
        if (auto *rowIface = dynamic_cast<TableRowAccessible *>(iface); rowIface && rowIface->index() == index)
            return iface;
        QAccessible::deleteAccessibleInterface(known.value());
    }
    auto *iface = new TableRowAccessible(this, index);
    m_accessibleRows.insert(row, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void TableView::forgetAccessibleRows()
{
    for (const QAccessible::Id id : std::as_const(m_accessibleRows))
        QAccessible::deleteAccessibleInterface(id);
    m_accessibleRows.clear();
}
