#pragma once

#include "platform/TableViewCell.h"

#include <functional>

class QPlainTextEdit;

// The row holding the multi-line mailing-address field. What is typed goes to the model at
// once, so nothing typed is lost when the row is drawn again.
class PayAddressCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit PayAddressCell(std::function<void(const QString &)> onEdited, QWidget *parent = nullptr);

    QPlainTextEdit *addrField() const { return m_field; }

protected:
    void setRow(const QModelIndex &index) override;

private:
    QPlainTextEdit *m_field;
};
