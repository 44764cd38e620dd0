#include "ActionRegistry.h"

#include <algorithm>
#include <vector>

namespace {
// A function-local static, so that groups constructed during static initialisation of other
// files always find the list constructed, whatever the order of initialisation.
std::vector<ActionGroup::Registrar> &registrars()
{
    static std::vector<ActionGroup::Registrar> list;
    return list;
}
}

void ActionRegistry::add(const QString &name, ActionHandler handler)
{
    if (m_handlers.contains(name)) {
        m_duplicates.append(name);
        return;
    }
    m_handlers.insert(name, std::move(handler));
}

const ActionHandler *ActionRegistry::find(const QString &name) const
{
    const auto it = m_handlers.constFind(name);
    return it == m_handlers.constEnd() ? nullptr : &it.value();
}

QStringList ActionRegistry::names() const
{
    QStringList list = m_handlers.keys();
    std::sort(list.begin(), list.end());
    return list;
}

ActionGroup::ActionGroup(Registrar registrar)
{
    registrars().push_back(std::move(registrar));
}

void ActionGroup::registerAll(ActionRegistry &registry)
{
    for (const Registrar &registrar : registrars())
        registrar(registry);
}
