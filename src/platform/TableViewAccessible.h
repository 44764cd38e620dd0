#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPersistentModelIndex>
#include <QPointer>

class TableView;

// What assistive technology sees of a TableView: a list whose children are the header
// widget, one item per row and the footer widget.
class TableViewAccessible : public QAccessibleWidget
{
public:
    explicit TableViewAccessible(TableView *view);

    // Makes every TableView answer with this interface; safe to call more than once.
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    TableView *view() const;
    QWidget *header() const;
    QWidget *footer() const;
    int rowCount() const;
};

// One row: its name is the row's accessible text (or its display text), and its press action
// presses the row as Enter does (TableView::pressRow). A row with a check state
// (Qt::CheckStateRole) is checkable, and checked while it is Qt::Checked. A row out of sight is
// off screen and invisible, and never focused. A row shown by a cell widget has that cell as its
// one child, so that the controls inside the cell (a badge, a button) can be reached and pressed
// too.
class TableRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TableRowAccessible(TableView *view, const QModelIndex &index);

    QModelIndex index() const { return m_index; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QWidget *cell() const;

    QPointer<TableView> m_view;
    QPersistentModelIndex m_index;
};
