#pragma once

#include "HttpRequest.h"
#include "ListPaging.h"

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// A main-server list asked a page at a time with "token" and "p" (the favourites, the
// vouchers, the order lists). Each page's "data" array goes to the rows action, page 1 (a
// load or a reload) in place of the rows shown, a later page below them, so a reload keeps
// the rows on screen until its answer. A page is a reply object with a "data" array, whatever
// its "code" says (a refused page brings what its array holds, usually nothing). A failed
// request, a reply that does not parse or one without a list is no page: rows and counter
// stay as they were, so the next pull asks for the same page again. The reply of a load made
// before a reload is dropped.
class PagedAction : public QObject
{
    Q_OBJECT
public:
    // firstPage: the rows replace those shown.
    using Rows = std::function<void(const QJsonArray &rows, bool firstPage)>;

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
