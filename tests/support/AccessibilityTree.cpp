/*
 * Builds a flat list of the accessible elements under a root widget and answers test questions
 * about that list. The constructor records the root's rectangle in global coordinates and walks
 * the accessibility interfaces depth first, copying each visible node's name, role, enabled state
 * and action names into an Element. Name lookups return the first match in walk order, so a
 * container comes before its children. press acts through the stored interface, and the checks
 * also read node state, rectangle and widget live; each check returns one describe-based message
 * per offending element.
 */
#include "AccessibilityTree.h"

#include <QAbstractScrollArea>
#include <QWidget>

bool AccessibilityTree::Element::canPress() const
{
    return actions.contains(QAccessibleActionInterface::pressAction())
        || actions.contains(QAccessibleActionInterface::toggleAction());
}

bool AccessibilityTree::Element::canAct() const
{
    // A text field is "pressed" by giving it the focus, so that the user can type.
    if (role == QAccessible::EditableText)
        return actions.contains(QAccessibleActionInterface::setFocusAction());
    return canPress();
}

QString AccessibilityTree::Element::describe() const
{
    // The role appears as its number, replaced by object name and class when the node wraps an
    // object; a non-empty name is quoted in front of either.
    QString text = QStringLiteral("role %1").arg(int(role));
    if (QObject *target = object())
        text = QStringLiteral("%1 (%2)").arg(target->objectName(), QString::fromLatin1(target->metaObject()->className()));
    return name.isEmpty() ? text : QStringLiteral("\"%1\" %2").arg(name, text);
}

QSet<QAccessible::Role> AccessibilityTree::tapRoles()
{
    return {QAccessible::PushButton, QAccessible::Button,       QAccessible::CheckBox,
            QAccessible::RadioButton, QAccessible::ButtonDropDown, QAccessible::ButtonMenu,
            QAccessible::PageTab,    QAccessible::Link,         QAccessible::EditableText};
}

// The area is the root's rectangle in global coordinates, matching the screen coordinates that
// outOfReach compares it with; a null root leaves it empty.
AccessibilityTree::AccessibilityTree(QWidget *root)
    : m_area(root ? QRect(root->mapToGlobal(QPoint(0, 0)), root->size()) : QRect())
{
    if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(root))
        walk(node);
}

void AccessibilityTree::walk(QAccessibleInterface *node)
{
    // Returning here drops the node's whole subtree, so children of an invisible node never appear
    // in the list.
    if (!node || !node->isValid() || node->state().invisible)
        return;
    Element element;
    element.node = node;
    element.name = node->text(QAccessible::Name);
    element.role = node->role();
    element.enabled = !node->state().disabled;
    // A node with no action interface keeps an empty action list, so canPress and canAct are false
    // for it.
    if (QAccessibleActionInterface *actions = node->actionInterface())
        element.actions = actions->actionNames();
    // Appending before recursing gives pre-order, which decides which element find and press pick
    // when names repeat.
    m_elements.append(element);
    const int count = node->childCount();
    for (int i = 0; i < count; ++i)
        walk(node->child(i));
}

QStringList AccessibilityTree::names() const
{
    QStringList all;
    for (const Element &element : m_elements)
        if (!element.name.isEmpty())
            all.append(element.name);
    return all;
}

const AccessibilityTree::Element *AccessibilityTree::find(const QString &name) const
{
    for (const Element &element : m_elements)
        if (element.name == name)
            return &element;
    return nullptr;
}

bool AccessibilityTree::press(const QString &name, PressMode mode) const
{
    const Element *element = nullptr;
    // Same-named elements that cannot be pressed, such as a label beside its button, are passed
    // over rather than ending the search.
    for (const Element &candidate : m_elements)
        if (candidate.name == name && candidate.canPress()) {
            element = &candidate;
            break;
        }
    if (!element)
        return false;
    if (mode == Dry)
        return true;
    // When both actions are listed the press action wins; an element offering only toggle is
    // toggled.
    const QString action = element->actions.contains(QAccessibleActionInterface::pressAction())
        ? QAccessibleActionInterface::pressAction()
        : QAccessibleActionInterface::toggleAction();
    element->node->actionInterface()->doAction(action);
    return true;
}

QStringList AccessibilityTree::faults(const QSet<QAccessible::Role> &roles) const
{
    QStringList found;
    for (const Element &element : m_elements) {
        if (!roles.contains(element.role) || !element.enabled)
            continue;
        // A whitespace-only name counts as no name; each element yields at most one message, and a
        // missing name is reported before a missing action.
        if (element.name.trimmed().isEmpty())
            found.append(QStringLiteral("no name: ") + element.describe());
        else if (!element.canAct())
            found.append(QStringLiteral("no press action: ") + element.describe());
    }
    return found;
}

QStringList AccessibilityTree::unnamedStops() const
{
    QStringList found;
    for (const Element &element : m_elements) {
        const auto *widget = qobject_cast<const QWidget *>(element.object());
        // A stop needs a widget, enabled state, the accessible focusable flag and a focus policy
        // that includes Tab focus, all at once.
        if (widget && element.enabled && element.node->state().focusable && (widget->focusPolicy() & Qt::TabFocus)
            && element.name.trimmed().isEmpty())
            found.append(QStringLiteral("unnamed stop: ") + element.describe());
    }
    return found;
}

namespace {
// Inside a scrolling view, a control out of sight is brought into view by scrolling.
bool scrolls(const QWidget *widget)
{
    // Starts at the parent, so the test is whether some ancestor is the viewport of its own parent
    // scroll area.
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget()); area && area->viewport() == w)
            return true;
    return false;
}
} // namespace

QStringList AccessibilityTree::outOfReach() const
{
    QStringList found;
    for (const Element &element : m_elements) {
        const auto *widget = qobject_cast<const QWidget *>(element.object());
        // Elements that are not widgets are skipped; a control is a tap role or anything
        // focusable, and counts only when its rectangle misses the area entirely.
        const bool control = tapRoles().contains(element.role) || element.node->state().focusable;
        if (widget && control && !m_area.intersects(element.node->rect()) && !scrolls(widget))
            found.append(QStringLiteral("out of reach: ") + element.describe());
    }
    return found;
}
