/*
 * Sends one page request per load to the main server and passes the page's "data" array to the
 * rows action. ListPaging chooses the page to ask for and judges whether an answer still counts,
 * so every reply, whether good or bad, is reported back to it through arrived() or failed().
 */
#include "PagedAction.h"

#include "ApiReply.h"
#include "HttpRequest.h"
#include "IsLogin.h"
#include "MainApi.h"

#include <QWidget>

PagedAction::PagedAction(const QString &action, QWidget *screen, Rows rows)
    : QObject(screen), m_action(action), m_screen(screen), m_rows(std::move(rows))
{
}

void PagedAction::reload()
{
    load(m_paging.reload());
}

void PagedAction::loadMore()
{
    if (const std::optional<ListPaging::Load> next = m_paging.next())
        load(*next);
}

void PagedAction::load(const ListPaging::Load &load)
{
    // Copied per load so the token and page never stay in m_params, and each page carries the
    // token as it stands when it is sent.
    Params params = m_params;
    params.insert(QStringLiteral("token"), IsLogin::sharedManager()->username);
    params.insert(QStringLiteral("p"), QString::number(load.page));
    HttpRequest::post(
        MainApi::url(m_action), m_screen, params,
        [this, load](const QJsonValue &reply) {
            const ApiReply envelope(reply);
            // A reply with no array still goes through failed(), so the paging lets the same page
            // be asked for again.
            if (!envelope.isObject() || !envelope.data().isArray()) {
                m_paging.failed(load);
                return;
            }
            if (m_paging.arrived(load))
                m_rows(envelope.data().toArray(), load.page == 1);
        },
        [this, load](const HttpError &) { m_paging.failed(load); }, this);
}
