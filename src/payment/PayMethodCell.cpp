/*
 * Implements a payment-method row: a 40×40 picture, the title and detail texts stacked and centred
 * vertically, and a fixed-width checkmark column. Each setRow refills all four from the model's
 * roles, so a reused cell shows the row it is given.
 */
#include "PayMethodCell.h"

#include "PayMethodListModel.h"

#include "platform/Image.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PayMethodCell::PayMethodCell(QWidget *parent) : TableViewCell(parent)
{
    m_picture = new QLabel(this);
    m_picture->setFixedSize(40, 40);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("payMethodTitle"));
    Theme::setRole(m_title, "cellTitle");
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("payMethodDetail"));
    Theme::setRole(m_detail, "payDetail");
    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("payMethodCheck"));
    Theme::setRole(m_check, "payCheck");
    m_check->setFixedWidth(24);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    texts->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(12);
    layout->addWidget(m_picture);
    // Only the text column stretches, so the picture and checkmark keep their sizes at any width.
    layout->addLayout(texts, 1);
    layout->addWidget(m_check);
}

void PayMethodCell::setRow(const QModelIndex &index)
{
    // For the blank WeChat row the model answers every one of these roles with an empty value, so
    // the cell shows no title, detail or checkmark.
    m_picture->setPixmap(Image::named(index.data(PayMethodListModel::PictureRole).toString(), QSize(40, 40)));
    m_title->setText(index.data(Qt::DisplayRole).toString());
    m_detail->setText(index.data(PayMethodListModel::DetailRole).toString());
    // Compares with Qt::Checked, so an empty value reads as not chosen.
    const bool chosen = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    m_check->setText(chosen ? QStringLiteral("✓") : QString());
    // The accessible name follows the title, so a blank row also has an empty name.
    setAccessibleName(m_title->text());
}
