#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class QLabel;
class QStandardItem;

// A row of the person centre's "更多" page: the row's picture and title, with a disclosure
// chevron. A row record is {"image": a bundled picture's name, "title": text}; the model keeps
// the title as the row's text and the picture's name under ImageRole.
class MyCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 50;
    static constexpr int IconSize = 24;
    enum Role { ImageRole = Qt::UserRole + 1 };

    explicit MyCell(QWidget *parent = nullptr);

    void loadDataFromDict(const QVariantMap &record);

    QLabel *iconImageView() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }

    // The model's row for a record, shown by the cells registered under identifier.
    static QStandardItem *row(const QVariantMap &record, const QString &identifier);

protected:
    MyCell(const QString &iconName, QWidget *parent);
    void setRow(const QModelIndex &index) override;
    void paintEvent(QPaintEvent *event) override;

    QLabel *m_icon;
    QLabel *m_title;
};
