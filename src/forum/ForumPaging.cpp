/*
 * Tracks page loading for a list. reload() starts over at page 1 under a new generation, next()
 * asks for the page after the last one that arrived, and arrived() and failed() ignore any load
 * from an older generation.
 */
#include "ForumPaging.h"

ForumPaging::Load ForumPaging::reload()
{
    m_loading = true;
    // Raising the generation makes every load still on its way stale, so a late page 3 from before
    // a reload returns false.
    return {1, ++m_generation};
}

std::optional<ForumPaging::Load> ForumPaging::next()
{
    // Only one next() load runs at a time; a reload still goes ahead.
    if (m_loading)
        return std::nullopt;
    m_loading = true;
    return Load{m_page + 1, m_generation};
}

bool ForumPaging::arrived(const Load &load)
{
    if (!isCurrent(load))
        return false;
    m_page = load.page;
    m_loading = false;
    return true;
}

bool ForumPaging::failed(const Load &load)
{
    if (!isCurrent(load))
        return false;
    m_loading = false;
    return true;
}
