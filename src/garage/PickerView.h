#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QListWidget;

// A wheel-style picker of side-by-side columns, each a list of texts with one chosen row.
// Choosing a row, by tap, keyboard, assistive technology or selectRow(), reports the row and
// its column; choosing the row already chosen reports nothing.
class PickerView : public QWidget
{
    Q_OBJECT
public:
    explicit PickerView(const QList<QStringList> &columns, QWidget *parent = nullptr);

    int numberOfComponents() const { return int(m_columns.size()); }
    int numberOfRows(int component) const;
    QString titleForRow(int row, int component) const;
    int selectedRow(int component) const;

    void selectRow(int row, int component);

signals:
    void didSelectRow(int row, int component);

private:
    QList<QListWidget *> m_columns;
};
