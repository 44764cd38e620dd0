/*
 * Builds a form row for one insurance kind: a cover tick, the wrapping name and note, a checkable
 * waiver button and an amount button. The owner sets currentRow, addOrNo and mainPeiOrNo first.
 * loadDataFromModel then copies the flags onto the buttons and hides any button the kind does not
 * offer. User toggles go through addNsuranceClick or isBuJiMianPeiClick, which pass currentRow to
 * the add or delete actions. Changes made in code are fenced by m_settingUp, so they report
 * nothing.
 */
#include "DetailNsuranceCell.h"

#include "TickButton.h"

#include "platform/ChoiceName.h"
#include "platform/Labels.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

DetailNsuranceCell::DetailNsuranceCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DETAILID"));
    // As high as the cover's name and note need, at least RowHeight.
    setMinimumHeight(RowHeight);
    Theme::setRole(this, "whitePanel");
    setAttribute(Qt::WA_StyledBackground);

    m_addNsurance = new QPushButton(this);
    m_addNsurance->setObjectName(QStringLiteral("addNsurance"));
    TickButton::decorate(m_addNsurance, 22);
    m_addNsurance->setFixedSize(40, 40);
    Theme::setRole(m_addNsurance, "iconButton");
    // A toggle by tap, keyboard or assistive technology is the user's; the form's own
    // settings of the ticks are not.
    connect(m_addNsurance, &QPushButton::toggled, this, [this] {
        if (!m_settingUp)
            addNsuranceClick();
    });

    // The cover's name and its note wrap in the room the row's buttons leave them, rather than
    // widening the form beyond the screen.
    m_nsuranceLabel = Labels::plain(QStringLiteral("nsuranceLabel"), "cellTitle", this);
    m_howManyPerson = Labels::plain(QStringLiteral("howManyPerson"), "caption", this);
    for (QLabel *label : {m_nsuranceLabel, m_howManyPerson}) {
        label->setWordWrap(true);
        // An Ignored horizontal policy lets the layout give the labels less than their text width
        // so that wrapping takes over, while Preferred keeps their height.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch(1);
    texts->addWidget(m_nsuranceLabel);
    texts->addWidget(m_howManyPerson);
    texts->addStretch(1);

    m_isBuJiMianPei = new QPushButton(QStringLiteral("不计免赔"), this);
    m_isBuJiMianPei->setObjectName(QStringLiteral("isBuJiMianPei"));
    m_isBuJiMianPei->setCheckable(true);
    m_isBuJiMianPei->setFixedSize(64, 22);
    Theme::setRole(m_isBuJiMianPei, "waiver");
    connect(m_isBuJiMianPei, &QPushButton::toggled, this, [this] {
        if (!m_settingUp)
            isBuJiMianPeiClick();
    });

    // No click handler is connected to it here; it is reached through amountButton() and updated
    // through showAmount.
    m_amountButton = new QPushButton(QStringLiteral("额度>"), this);
    m_amountButton->setObjectName(QStringLiteral("amountButton"));
    m_amountButton->setFixedSize(55, 30);
    Theme::setRole(m_amountButton, "amount");

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 15, 4);
    row->setSpacing(6);
    row->addWidget(m_addNsurance);
    row->addLayout(texts, 1);
    row->addWidget(m_isBuJiMianPei);
    row->addWidget(m_amountButton);
}

void DetailNsuranceCell::loadDataFromModel(const NsuranceModel &model)
{
    // Without this, both setChecked calls would emit toggled and report the loaded state back as a
    // user choice.
    const QScopedValueRollback settingUp(m_settingUp, true);
    m_addNsurance->setChecked(addOrNo);
    m_isBuJiMianPei->setChecked(mainPeiOrNo);
    m_nsuranceLabel->setText(model.bx_xiang_name);
    m_howManyPerson->setText(model.bx_xiang_desc);
    m_addNsurance->setAccessibleName(QStringLiteral("投保") + model.bx_xiang_name);
    m_isBuJiMianPei->setAccessibleName(model.bx_xiang_name + QStringLiteral("不计免赔"));
    m_kindName = model.bx_xiang_name;
    // m_amountChosen keeps the last showAmount choice across reloads; m_kindName is stored first
    // because showAmount reads it too.
    m_amountButton->setAccessibleName(ChoiceName::of(m_kindName + QStringLiteral("额度"), m_amountChosen));
    m_isBuJiMianPei->setVisible(model.offersWaiver());
    m_amountButton->setVisible(!model.optionNames().isEmpty());
}

void DetailNsuranceCell::showAmount(const QString &title, const QString &chosen)
{
    m_amountButton->setText(title);
    m_amountChosen = chosen;
    m_amountButton->setAccessibleName(ChoiceName::of(m_kindName + QStringLiteral("额度"), chosen));
}

void DetailNsuranceCell::run(const RowAction &action, int row)
{
    if (action)
        action(row);
}

// The cover's tick carries its waiver with it.
void DetailNsuranceCell::addNsuranceClick()
{
    const bool chosen = m_addNsurance->isChecked();
    {
        // The waiver is set silently, and both actions are then reported explicitly. Ticking row 1
        // sends addBaoXianBlock(1) then addMianpeiBlock(1), even when the waiver was already on or
        // its button is hidden.
        const QScopedValueRollback settingUp(m_settingUp, true);
        m_isBuJiMianPei->setChecked(chosen);
    }
    if (chosen) {
        run(addBaoXianBlock, currentRow);
        run(addMianpeiBlock, currentRow);
    } else {
        run(delBaoXianBlock, currentRow);
        run(delMianpeiBlock, currentRow);
    }
}

void DetailNsuranceCell::isBuJiMianPeiClick()
{
    // Only the waiver action is reported and the cover tick is left as is, so a waiver can stay on
    // while its cover is off.
    run(m_isBuJiMianPei->isChecked() ? addMianpeiBlock : delMianpeiBlock, currentRow);
}
