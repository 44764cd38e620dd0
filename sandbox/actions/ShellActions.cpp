// Requests the app sends while it starts: the user's invitation link and the push
// registration of the device.

#include "ActionRegistry.h"
#include "SandboxState.h"

#include <QUrl>

namespace {

// The invitation link: a page of the sandbox that shows the user's invitation code.
SandboxReply getUserTuiQr(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    return ok(request.baseUrl + QStringLiteral("/static/invite.html?code=")
              + QString::fromLatin1(QUrl::toPercentEncoding(user->inviteCode)));
}

// The device's push registration: kept so that a run can tell which devices reported.
SandboxReply getHomepage(const SandboxRequest &request, SandboxState &state)
{
    DeviceRegistration device;
    device.username = request.param(QStringLiteral("username"));
    device.uuid = request.param(QStringLiteral("uuid"));
    device.clientId = request.param(QStringLiteral("clientid"));
    state.recordDevice(device);
    return ok(QString(), QStringLiteral("ok"));
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("get_user_tui_qr"), getUserTuiQr);
    registry.add(QStringLiteral("homepage.getHomepage"), getHomepage);
});

} // namespace
