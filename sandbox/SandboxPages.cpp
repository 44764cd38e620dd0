/*
 * Copies one page of a full list into the output, chosen by the request's "p" parameter.
 */
#include "SandboxPages.h"

#include "SandboxRequest.h"

bool SandboxPages::page(const SandboxRequest &request, const QList<QJsonObject> &all, QJsonArray *page)
{
    bool ok = false;
    const int number = request.param(QStringLiteral("p")).toInt(&ok);
    if (!ok || number < 1)
        return false;
    // Page n covers indexes (n-1)*10 to n*10-1, so p=3 gives 20 to 29. A page past the end adds
    // nothing but still returns true.
    for (qsizetype i = qsizetype(number - 1) * PageSize; i < all.size() && i < qsizetype(number) * PageSize; ++i)
        page->append(all.at(i));
    return true;
}
