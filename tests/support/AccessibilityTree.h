#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// What assistive technology sees of a window: its accessible elements, walked from the
// window's interface down through every child that is on screen. Tests find a control by the
// name a screen reader would speak and press it through the action a screen reader would use.
class AccessibilityTree
{
public:
    struct Element
    {
        QAccessibleInterface *node = nullptr;
        QString name;
        QAccessible::Role role = QAccessible::NoRole;
        QStringList actions;
        bool enabled = true;

        QObject *object() const { return node ? node->object() : nullptr; }
        bool canPress() const;
        // Can be pressed, or, for a text field, focused.
        bool canAct() const;
        // Where a failure message can point: object name and class, or the role.
        QString describe() const;
    };

    // The roles of controls a person taps: buttons of every kind, tabs, links and text fields.
    static QSet<QAccessible::Role> tapRoles();

    explicit AccessibilityTree(QWidget *root);

    const QList<Element> &elements() const { return m_elements; }
    QStringList names() const;

    // The first element with this name, or nullptr.
    const Element *find(const QString &name) const;
    // Presses the first element with this name that can be pressed (a field and its button
    // may share a name), through its press action, or its toggle action when it is a check
    // box. False when there is none.
    enum PressMode { Press, Dry };   // Dry: only tells whether the press would happen
    bool press(const QString &name, PressMode mode = Press) const;

    // Enabled elements of these roles that have no name or no press action: what a screen
    // reader would announce as an unlabelled control, or could not press. Empty when all is
    // well; each entry names the culprit.
    QStringList faults(const QSet<QAccessible::Role> &roles = tapRoles()) const;
    // Controls that Tab stops at but that have no name: a screen reader would announce an
    // unlabelled stop (a frame, a spacer row).
    QStringList unnamedStops() const;
    // Controls lying wholly outside the root's area (below the window, say) that no scrolling
    // brings into view: a person cannot see them, yet Tab and assistive technology find them.
    QStringList outOfReach() const;

private:
    void walk(QAccessibleInterface *node);

    QList<Element> m_elements;
    QRect m_area;
};
