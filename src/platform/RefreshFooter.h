#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QPushButton;

// The pull-up footer of a paged list: a "load more" bar under the list that fires when the
// user pulls past the last row (scrolls on at the end) or taps it. The list's screen ends the
// refreshing state itself, usually at once.
class RefreshFooter : public QWidget
{
    Q_OBJECT
public:
    explicit RefreshFooter(QAbstractScrollArea *list, QWidget *parent = nullptr);

    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QAbstractScrollArea> m_list;
    QPushButton *m_button;
    bool m_refreshing = false;
};
