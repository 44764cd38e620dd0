#pragma once

#include "WheelRun.h"

#include <QAccessible>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <functional>

class ScrollView;
class TableViewCell;

// The platform's list: one column of rows on a model, scrolled by the pixel, with no
// selection highlight. Rows are drawn by painting delegates, or, for rows that hold controls
// a user presses, by reusable cell widgets: only the rows on screen have one, and a cell that
// scrolls out is handed to the next row of its kind. A row chooses its kind by its reuse
// identifier (ReuseIdentifierRole; rows without one take the empty identifier). Its height
// comes from the row (Qt::SizeHintRole), else from its cell kind or delegate, else the
// default row height. A header widget above the rows and a footer widget below them scroll
// with the rows (the footer is where a RefreshFooter goes).
//
// A section header is a row the model marks as not enabled (flags without
// Qt::ItemIsEnabled): it is drawn like any row, never tapped, and the keyboard passes over it
// (Home and End go to the first and last row that can be tapped).
//
// A tap, Enter or Space on the current row or the accessibility press action emits rowTapped
// once (a key held down presses once). A row whose cell is one control (a button across the
// row, TableViewCell::rowControl) is pressed through that control by Enter, Space and the
// press action, as the person sees it; a tap on its margin still taps the row.
//
// The row that has the keyboard wears the style's focus ring, drawn over the row's cell widget
// when it has one. A list that has the focus always has a current row while it has rows: the
// first row that can be tapped, in sight if one is, when none was current (the list took the
// focus before its rows came, or they were all replaced), so that the first arrow key or Enter
// acts on a row the person sees. Only what is in sight takes the focus: a header or footer scrolled out of
// the viewport is no Tab stop (FocusChain::setInSight), and a control of a row that scrolls away
// hands the focus to the list. The keys that go to the last row (Down, Page Down, End) scroll on
// to the end, bringing the footer into sight, and pressed again there they pull past the end
// (pulledPastEnd), as a drag does; those that go to the first row (Up, Page Up, Home) go back to
// the top with the header.
//
// The mouse drags the list as a finger drags a phone's: a press that moves further than
// DragDistance is a drag, never a tap. An up or down drag scrolls the rows; a sideways drag
// moves the pager the list lies in (ScrollView), if any. A drag or a run of wheel turns that
// goes on past the last row (or the first) is a pull, reported once per gesture: this is how
// a RefreshFooter (RefreshHeader) learns that the user pulled it.
//
//   auto *table = new TableView(this);
//   table->registerDelegate(QString(), new ShopDelegate(table));          // painted rows
//   table->registerCell(QStringLiteral("car"), CarCell::RowHeight,        // rows with controls
//                       [] { return new CarCell; });
//   table->setModel(model);
//   table->setTableHeaderView(banner);
//   table->setTableFooterView(new RefreshFooter(table));
//   connect(table, &TableView::rowTapped, this, [this](const QModelIndex &row) { open(row.row()); });
class TableView : public QListView
{
    Q_OBJECT
public:
    enum Role { ReuseIdentifierRole = Qt::UserRole + 900 };
    static constexpr int DefaultRowHeight = 44;
    // How far a press moves before it is a drag.
    static constexpr int DragDistance = 8;

    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

    using CellFactory = std::function<TableViewCell *()>;
    // Rows of this identifier are drawn by delegate (owned by the caller, usually the view).
    void registerDelegate(const QString &identifier, QAbstractItemDelegate *delegate);
    // Rows of this identifier show a cell made by factory, rowHeight high unless the row says.
    void registerCell(const QString &identifier, int rowHeight, CellFactory factory);

    void setDefaultRowHeight(int height);
    int defaultRowHeight() const { return m_defaultRowHeight; }

    // A widget above the first row (owned by the view from now on; the earlier one is deleted).
    void setTableHeaderView(QWidget *header);
    QWidget *tableHeaderView() const { return m_header; }
    // A widget below the last row (owned by the view from now on; the earlier one is deleted).
    void setTableFooterView(QWidget *footer);
    QWidget *tableFooterView() const { return m_footer; }

    // The cell widgets on screen now, top to bottom.
    QList<TableViewCell *> visibleCells() const;
    // The cell widget showing this row, or none when the row is off screen or painted.
    TableViewCell *cellForRow(int row) const;
    // Every cell widget made so far, on screen or waiting for reuse.
    int cellCount() const;

    // Emits rowTapped for index when it is a row that can be tapped.
    void tapRow(const QModelIndex &index);
    // Presses a row as Enter does: through its cell's one control when it has one (nothing
    // when that control is disabled), else by tapping it.
    void pressRow(const QModelIndex &index);
    bool isTappable(const QModelIndex &index) const;
    // The row the keyboard is on, or the one it goes to when the list takes the focus: the first
    // row that can be tapped, in sight if one is. Invalid while the list has no such row.
    QModelIndex keyboardRow() const;
    bool isDragging() const { return m_drag != Drag::None; }

    void doItemsLayout() override;

    // The accessible interface of a row (kept by the view while the rows stay as they are).
    QAccessibleInterface *accessibleRow(int row);

signals:
    void rowTapped(const QModelIndex &index);
    // A drag of the list begins, and ends where it is let go (the list does not glide on, so
    // this is also the end of its motion).
    void willBeginDragging();
    void didEndDragging();
    // The person scrolls the list, or tries to: a wheel turn over it or the start of a drag of
    // its rows (also at its end or with every row in sight, as a phone's list gives under the
    // finger), a click or drag on its scroll bar, or a key that moves it. Never sent when the
    // list moves by itself: its rows laid out again, a new size, rows coming or going, or the
    // program bringing a row into view. A screen puts the keyboard away on it.
    void userScrolled();
    // A pull past the last row, or past the first: at most once per drag or run of wheel turns.
    void pulledPastEnd();
    void pulledPastTop();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int verticalOffset() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void reset() override;

private:
    friend class TableRowDelegate;
    struct CellKind
    {
        int rowHeight = DefaultRowHeight;
        CellFactory make;
        QList<TableViewCell *> spare;
    };

    QString identifierOf(const QModelIndex &index) const;
    const CellKind *cellKindOf(const QModelIndex &index) const;
    QAbstractItemDelegate *delegateOf(const QModelIndex &index) const;
    // Measures the header and footer for the viewport's width.
    void measureHeaderAndFooter();
    void placeHeaderAndFooter();
    // Takes a header or footer out of sight out of the Tab chain (a focus in it goes to the
    // list), and back in when it shows.
    void followSight();
    // Puts the focus ring on the current row while the list has the focus, above the cells.
    void placeFocusRing();
    // While the list has the focus and no current row, makes the first row that can be tapped
    // current: the first in sight, else the first of all.
    void ensureCurrentRow();
    // Gives every row on screen that shows a cell widget a cell, and takes the cells back from
    // the rows that left the screen.
    void layoutCells();
    TableViewCell *takeCell(const QString &identifier);
    void releaseCell(TableViewCell *cell);
    void releaseCellsWhere(const std::function<bool(const QModelIndex &)> &gone);
    void forgetAccessibleRows();
    // The mouse on the rows (the viewport, or a cell part that leaves the mouse alone): true
    // when the list took the event.
    bool mouseEvent(QMouseEvent *event);
    void dragMoved(const QPointF &moved);
    void endDrag();
    void pull(bool pastEnd);

    QHash<QString, QAbstractItemDelegate *> m_delegates;
    QHash<QString, CellKind> m_cellKinds;
    QHash<TableViewCell *, QString> m_shownCells;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_footer;
    QWidget *m_focusRing = nullptr;
    // The press under way: where it began (in global coordinates), on which row and with the
    // list at which scroll position; then what it became.
    enum class Drag { None, Rows, Sideways };
    bool m_pressed = false;
    QPointF m_pressAt;
    QPersistentModelIndex m_pressedRow;
    int m_pressValue = 0;
    Drag m_drag = Drag::None;
    QPointer<ScrollView> m_pager;
    bool m_dragPulled = false;
    WheelRun m_wheelRun;
    bool m_wheelPulled = false;
    // A wheel turn or key of the person's is being handled: it tells userScrolled itself.
    bool m_inputScrolling = false;
    int m_headerHeight = 0;
    int m_footerHeight = 0;
    int m_defaultRowHeight = DefaultRowHeight;
    QHash<int, QAccessible::Id> m_accessibleRows;
};
