#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QMetaType>

class QLabel;
class QPushButton;

// What one package row shows: the package as the server sent it, whether it is the chosen
// one and whether it carries the recommended badge.
struct JiYouRow
{
    QJsonObject package;
    bool chosen = false;
    bool recommended = false;
};
Q_DECLARE_METATYPE(JiYouRow)

// An oil-change package of a maintenance shop: the choice tick, the package's name, the
// recommended badge and the price. A tap anywhere on the row, the tick included, chooses it.
class JiYouCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("JIYOU_CELL");
    static constexpr int RowHeight = 50;

    explicit JiYouCell(QWidget *parent = nullptr);

    QPushButton *chooseButton() const { return m_chooseButton; }
    QLabel *infoLabel() const { return m_infoLabel; }
    QLabel *tuijian() const { return m_tuijian; }
    QLabel *price() const { return m_price; }

    void loadDataFromDict(const QJsonObject &package);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QPushButton *m_chooseButton;
    QLabel *m_infoLabel;
    QLabel *m_tuijian;
    QLabel *m_price;
};
