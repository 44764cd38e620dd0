/*
 * Turns reload, next and reply events into the page counter; a reload's bumped generation makes
 * earlier loads' replies stale.
 */
#include "ListPaging.h"

ListPaging::Load ListPaging::reload()
{
    m_loading = true;
    // Generation 3 becomes 4, so loads tagged 3 stop counting.
    return {1, ++m_generation};
}

std::optional<ListPaging::Load> ListPaging::next()
{
    if (m_loading)
        return std::nullopt;
    m_loading = true;
    return Load{m_page + 1, m_generation};
}

bool ListPaging::arrived(const Load &load)
{
    if (!isCurrent(load))
        return false;
    m_page = load.page;
    m_loading = false;
    return true;
}

bool ListPaging::failed(const Load &load)
{
    if (!isCurrent(load))
        return false;
    m_loading = false;
    return true;
}
