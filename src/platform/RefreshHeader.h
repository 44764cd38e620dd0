#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;

// The pull-down header of a list: fires when the user pulls down past the first row (scrolls
// on upwards while the list is at its top) or presses the refresh key (F5) in the list. It
// shows no text. The list's screen ends the refreshing state itself, usually at once.
class RefreshHeader : public QObject
{
    Q_OBJECT
public:
    explicit RefreshHeader(QAbstractScrollArea *list);

    void beginRefreshing();
    void endRefreshing() { m_refreshing = false; }
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QAbstractScrollArea> m_list;
    bool m_refreshing = false;
};
