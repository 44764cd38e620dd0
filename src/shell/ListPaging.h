#pragma once

#include <QtGlobal>
#include <optional>

// The page counter of a paged list. A reload asks for page 1 again and makes every load
// still under way stale; the pull-up footer asks for the page after the last one that arrived,
// unless a load is under way. A page counts only when its reply arrives: a failed page
// leaves the counter where it was, and the reply of a stale load is dropped.
class ListPaging
{
public:
    struct Load
    {
        qint32 page = 1;
        quint64 generation = 0;
    };

    // The last page that arrived (0 before any, so that the first pull-up after a failed
    // first page asks for page 1).
    qint32 page() const { return m_page; }
    bool isLoading() const { return m_loading; }

    // A load of page 1 that replaces whatever is under way.
    Load reload();
    // A load of the next page, or none while a load is under way.
    std::optional<Load> next();

    // Whether a reply to this load still counts (no reload started since).
    bool isCurrent(const Load &load) const { return load.generation == m_generation; }
    // The load's reply arrived: its page becomes the counter. Returns false, changing
    // nothing, for a stale load.
    bool arrived(const Load &load);
    // The load failed: the counter stays. Returns false for a stale load.
    bool failed(const Load &load);

private:
    qint32 m_page = 0;
    quint64 m_generation = 0;
    bool m_loading = false;
};
