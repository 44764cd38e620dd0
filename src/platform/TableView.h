#pragma once

#include <QAccessible>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <functional>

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
// Qt::ItemIsEnabled): it is drawn like any row, never tapped, and the keyboard passes over it.
//
// A tap, Enter or Space on the current row or the accessibility press action emits rowTapped
// once.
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
    bool isTappable(const QModelIndex &index) const;

    void doItemsLayout() override;

    // The accessible interface of a row (kept by the view while the rows stay as they are).
    QAccessibleInterface *accessibleRow(int row);

signals:
    void rowTapped(const QModelIndex &index);

protected:
    int verticalOffset() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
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
    // Gives every row on screen that shows a cell widget a cell, and takes the cells back from
    // the rows that left the screen.
    void layoutCells();
    TableViewCell *takeCell(const QString &identifier);
    void releaseCell(TableViewCell *cell);
    void forgetAccessibleRows();

    QHash<QString, QAbstractItemDelegate *> m_delegates;
    QHash<QString, CellKind> m_cellKinds;
    QHash<TableViewCell *, QString> m_shownCells;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_footer;
    QPointer<QWidget> m_pressedCell;
    int m_headerHeight = 0;
    int m_footerHeight = 0;
    int m_defaultRowHeight = DefaultRowHeight;
    QHash<int, QAccessible::Id> m_accessibleRows;
};
