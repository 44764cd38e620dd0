/*
 * Implements the address row: every edit sends the field's full text to the callback given at
 * construction, and setRow shows the model's address. An empty callback drops edits.
 */
#include "PayAddressCell.h"

#include "PayMethodListModel.h"

#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>

PayAddressCell::PayAddressCell(std::function<void(const QString &)> onEdited, QWidget *parent)
    : TableViewCell(parent)
{
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("addrField"));
    m_field->setAccessibleName(PayMethodListModel::AddressTitle);
    // Tab moves focus to the next control instead of typing a tab character into the address.
    m_field->setTabChangesFocus(true);
    Theme::setRole(m_field, "addressField");
    connect(m_field, &QPlainTextEdit::textChanged, this, [this, onEdited = std::move(onEdited)] {
        if (onEdited)
            onEdited(m_field->toPlainText());
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->addWidget(m_field);
}

void PayAddressCell::setRow(const QModelIndex &index)
{
    const QString address = index.data(PayMethodListModel::AddressRole).toString();
    // setPlainText resets the caret to the start and emits textChanged again, so the field is
    // rewritten only when the model holds different text, for instance not on the model's echo of
    // what was just typed.
    if (m_field->toPlainText() != address)
        m_field->setPlainText(address);
}
