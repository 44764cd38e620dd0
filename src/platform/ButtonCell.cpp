#include "ButtonCell.h"

#include "Theme.h"

#include <QPushButton>
#include <QVBoxLayout>

ButtonCell::ButtonCell(const char *role, const QMargins &margins, QWidget *parent)
    : TableViewCell(parent), m_button(new QPushButton(this))
{
    setObjectName(QStringLiteral("ButtonCell"));
    m_button->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_button, role);
    // The button fills the row inside the margin, however short its own style would make it.
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins);
    layout->addWidget(m_button);
}

QAbstractButton *ButtonCell::rowControl() const
{
    return m_button;
}

void ButtonCell::setRow(const QModelIndex &index)
{
    m_button->setText(index.data(Qt::DisplayRole).toString());
}
