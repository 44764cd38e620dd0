#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// What assistive technology sees of a form row made as a button (a title with the row's input
// or text beside it): while the row takes the keyboard, a button pressed as a tap presses it;
// a row that does not (it only shows a text, or holds a field of its own that takes the
// keyboard instead) is what it shows: a text, or a group around its field. Either way it is
// named by its accessible name, else its text.
class RowButtonAccessible : public QAccessibleWidget
{
public:
    explicit RowButtonAccessible(QAbstractButton *row);

    // Makes assistive technology see row through this interface.
    static void expose(QAbstractButton *row);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QAbstractButton *row() const;
    // The row takes the keyboard, so it is a control of its own.
    bool pressable() const;
};
