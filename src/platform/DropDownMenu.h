#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class FocusTrap;
class QPushButton;
class QStandardItemModel;
class TableView;

// A drop-down filter bar: columns side by side across the bar's width, each titled with the
// first entry of its list, and after a choice with the chosen entry. A tap on a column drops
// its list down over the widget the menu is placed on (below the bar); a tap on an entry
// closes the list, retitles the column and reports (column, row). A tap on the same column,
// on the dimmed area, or Escape closes the list without a choice. While the list is down it
// holds the keyboard: Tab and Shift+Tab stay in it, and nothing under the dim takes the focus.
// Assistive technology meets it as a dialog named by its column's title.
//
//   auto *menu = new DropDownMenu({areas, {"热门店铺"}, {"距离远近"}}, screen);
//   connect(menu, &DropDownMenu::selected, screen, [](int column, int row) { ... });
class DropDownMenu : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 30;

    // The lists of the columns as they are now; later changes to the caller's lists are not
    // seen. The menu drops its lists over its parent widget.
    explicit DropDownMenu(const QList<QStringList> &columns, QWidget *parent);
    ~DropDownMenu() override;

    int columnCount() const { return m_columns.size(); }
    QString columnTitle(int column) const;
    QPushButton *columnButton(int column) const;

    // The column whose list is dropped down now, or -1.
    int openColumn() const { return m_openColumn; }
    // The dropped list (none while closed).
    TableView *list() const { return m_list; }

    void open(int column);
    void close();

signals:
    void selected(int column, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int row);
    void placeDropDown();

    QList<QStringList> m_columns;
    QList<QPushButton *> m_buttons;
    int m_openColumn = -1;
    QPointer<QWidget> m_backdrop;
    QPointer<TableView> m_list;
    QPointer<FocusTrap> m_focusTrap;
    QStandardItemModel *m_model;
};
