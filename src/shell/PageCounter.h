#pragma once

#include <QString>

// The page counter of a paged list: starts at 1, sent as "p" in decimal, one more for each
// pull of the footer. There is no end of list: an empty page changes nothing.
class PageCounter
{
public:
    int page() const { return m_page; }
    QString text() const { return QString::number(m_page); }
    int next() { return ++m_page; }
    void reset() { m_page = 1; }

private:
    qint32 m_page = 1;
};
