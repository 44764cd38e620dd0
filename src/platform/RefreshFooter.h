#pragma once

#include <QWidget>

class QPushButton;
class TableView;

// The pull-up footer of a paged list: a "load more" bar under the list that fires when the
// user pulls the list up past its last row (once per drag or run of wheel turns, or a Down or
// End pressed at the list's end) or taps it. It is no Tab stop: the list has the keyboard.
// The list's screen ends the refreshing state itself, usually at once.
class RefreshFooter : public QWidget
{
    Q_OBJECT
public:
    explicit RefreshFooter(TableView *list, QWidget *parent = nullptr);

    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshRequested();

private:
    QPushButton *m_button;
    bool m_refreshing = false;
};
