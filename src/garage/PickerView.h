#pragma once

#include "platform/SlidingPanel.h"

#include <QList>
#include <QStringList>

class QListWidget;

// A wheel-style picker of side-by-side columns, each a list of texts with one chosen row, that
// slides up from the bottom of its screen (the first column takes the keyboard, Tab goes on to
// the next one and from the last back to the first, Enter or Esc put it away). Choosing a row,
// by tap, keyboard, assistive technology or selectRow(), reports the row and its column at once,
// however the picker is put away afterwards; choosing the row already chosen reports nothing.
class PickerView : public SlidingPanel
{
    Q_OBJECT
public:
    PickerView(const QList<QStringList> &columns, QWidget *screen);

    // Slides up with the first column in hand.
    void open();

    int numberOfComponents() const { return int(m_columns.size()); }
    int numberOfRows(int component) const;
    QString titleForRow(int row, int component) const;
    // What assistive technology calls a column.
    void setColumnName(int component, const QString &name);
    int selectedRow(int component) const;

    void selectRow(int row, int component);

signals:
    void didSelectRow(int row, int component);

private:
    QList<QListWidget *> m_columns;
};
