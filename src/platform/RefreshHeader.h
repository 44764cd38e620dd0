#pragma once

#include <QObject>
#include <QPointer>

class TableView;

// The pull-down header of a list: fires when the user pulls the list down past its first row
// (once per drag or run of wheel turns) or presses the refresh key (F5) in the list. It shows
// no text. The list's screen ends the refreshing state itself, usually at once.
class RefreshHeader : public QObject
{
    Q_OBJECT
public:
    explicit RefreshHeader(TableView *list);

    void beginRefreshing();
    void endRefreshing() { m_refreshing = false; }
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<TableView> m_list;
    bool m_refreshing = false;
};
