#pragma once

#include "SandboxReply.h"
#include "SandboxRequest.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class SandboxState;

// The handler of one action. It may return a SandboxReply (ok(), fail(), SandboxReply::raw())
// or just a JSON value, which becomes the "data" of a successful envelope.
using ActionHandler = std::function<SandboxReply(const SandboxRequest &, SandboxState &)>;

// Every action the sandbox answers, by name. Main-server actions are registered under their
// action name ("login_user"); second-server requests under "<file>.<method>"
// ("homepage.getHomepage"). Main-server names never contain a dot, so the two cannot clash.
class ActionRegistry
{
public:
    // Registers a handler. A name registered twice is a mistake in the sandbox's own code:
    // the first handler stays and the name is listed in duplicates(), which stops start-up.
    void add(const QString &name, ActionHandler handler);

    // The handler for a name, or nullptr when none is registered.
    const ActionHandler *find(const QString &name) const;

    QStringList names() const;
    QStringList duplicates() const { return m_duplicates; }

private:
    QHash<QString, ActionHandler> m_handlers;
    QStringList m_duplicates;
};

// Self-registration of a group of actions. Each file under actions/ defines one static
// ActionGroup; its constructor runs before main() (the files are compiled straight into the
// executable) and only remembers the function, which registerAll() calls at start-up:
//
//     static ActionGroup group([](ActionRegistry &r) {
//         r.add("some_action", [](const SandboxRequest &req, SandboxState &state) -> SandboxReply {
//             ...
//         });
//     });
class ActionGroup
{
public:
    using Registrar = std::function<void(ActionRegistry &)>;

    explicit ActionGroup(Registrar registrar);

    // Lets every group add its actions to the registry.
    static void registerAll(ActionRegistry &registry);
};
