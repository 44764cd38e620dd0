#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

struct SandboxRequest;

// The lists the sandbox answers a page at a time: ten records to a page, "p" counting from 1.
class SandboxPages
{
public:
    static constexpr int PageSize = 10;

    // The records of the page the request asks for ("p"); false for a "p" that is not a page
    // number from 1.
    static bool page(const SandboxRequest &request, const QList<QJsonObject> &all, QJsonArray *page);
};
