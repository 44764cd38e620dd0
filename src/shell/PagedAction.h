#pragma once

#include "HttpRequest.h"
#include "ListPaging.h"

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// A main-server list asked a page at a time with "token" and "p" (the favourites, the
// vouchers). Each page's "data" array goes to the rows action. A page counts only when the
// server answered it with "code" 0: a failed, unparsed or refused page leaves the counter, so
// the next pull asks for the same page again; the reply of a load made before a reload is
// dropped.
class PagedAction : public QObject
{
    Q_OBJECT
public:
    using Rows = std::function<void(const QJsonArray &rows)>;

    // screen shows the spinner and ties the replies to its life.
    PagedAction(const QString &action, QWidget *screen, Rows rows);

    // Further parameters sent with every page (the kind and status of an order list).
    void setParams(const Params &params) { m_params = params; }

    // Page 1 again; whatever is under way becomes stale.
    void reload();
    // The page after the last one that arrived, unless a load is under way.
    void loadMore();

    const ListPaging &paging() const { return m_paging; }

private:
    void load(const ListPaging::Load &load);

    QString m_action;
    Params m_params;
    QWidget *m_screen;
    Rows m_rows;
    ListPaging m_paging;
};
