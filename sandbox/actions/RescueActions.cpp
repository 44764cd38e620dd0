// The rescue report of the road-rescue screen: a logged-in user's problem, position text and
// coordinates. Reports are kept with the rest of the world and printed on the console, where
// a person trying the app plays the rescue desk.

#include "ActionRegistry.h"
#include "SandboxServer.h"
#include "SandboxState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <optional>

namespace {

// Accepts a coordinate only when the text parses as a finite number whose magnitude is at most
// limit; with limit 180, "181" and "nan" give nullopt, while "-90" with limit 90 passes.
std::optional<double> coordinate(const QString &text, double limit)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

// Stores and prints a rescue report for the user found by looking up the "username" parameter as a
// session token. Every field is checked before anything is kept, so a rejected request leaves the
// table unchanged.
SandboxReply reportRescue(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("username")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const std::optional<double> longitude = coordinate(request.param(QStringLiteral("longtitude")), 180);
    const std::optional<double> latitude = coordinate(request.param(QStringLiteral("latitude")), 90);
    const QString problem = request.param(QStringLiteral("resean")).trimmed();
    const QString address = request.param(QStringLiteral("address")).trimmed();
    if (!longitude || !latitude || problem.isEmpty() || address.isEmpty())
        return fail(1, QStringLiteral("救援信息不完整"));

    QJsonArray &reports = state.table(QStringLiteral("rescue_reports"));
    reports.append(QJsonObject{{QStringLiteral("phone"), user->phone},
                               {QStringLiteral("uuid"), request.param(QStringLiteral("uuid"))},
                               {QStringLiteral("longtitude"), *longitude},
                               {QStringLiteral("latitude"), *latitude},
                               {QStringLiteral("resean"), problem},
                               {QStringLiteral("address"), address}});
    // The number is the table's size after the append, so the first report prints as #1.
    // Coordinates get six decimals, latitude before longitude, and the two-string arg fills %5
    // with the address and %6 with the problem.
    SandboxServer::printLine(QStringLiteral("rescue report #%1 from %2 at %3, %4 (%5): %6")
                                 .arg(reports.size())
                                 .arg(user->phone)
                                 .arg(*latitude, 0, 'f', 6)
                                 .arg(*longitude, 0, 'f', 6)
                                 .arg(address, problem));
    return ok(QString(), QStringLiteral("发送成功"));
}

ActionGroup group([](ActionRegistry &registry) { registry.add(QStringLiteral("rescue.reportRescue"), reportRescue); });

} // namespace
