#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

class PickerWheel;

// What assistive technology sees of a PickerWheel: a list whose children are its rows.
class PickerWheelAccessible : public QAccessibleWidget
{
public:
    explicit PickerWheelAccessible(PickerWheel *wheel);

    // Makes every PickerWheel answer with this interface; safe to call more than once.
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    PickerWheel *wheel() const;
};

// One row of a wheel: named by its text, chosen by its press action.
class PickerWheelRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PickerWheelRowAccessible(PickerWheel *wheel, int row);

    PickerWheel *wheel() const { return m_wheel; }
    int row() const { return m_row; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPointer<PickerWheel> m_wheel;
    int m_row;
};
