/*
 * Builds the quote form's rebate row: two buttons kept opposite to each other. showFanli only
 * mirrors a value onto the buttons, while m_showing is set, so the toggled handlers ignore it. A
 * user toggle goes through choose, which redraws both buttons from the chosen value and then
 * reports it through block. The constructor ends by showing NsuranceForm::NoRebate, so the row
 * starts on m_bf without calling block.
 */
#include "BXFLCELL.h"

#include "NsuranceForm.h"
#include "TickButton.h"

#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {
QPushButton *choice(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    TickButton::decorate(button, 20);
    Theme::setRole(button, "cellButton");
    return button;
}
} // namespace

BXFLCELL::BXFLCELL(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FL_CELL"));
    m_bf = choice(QStringLiteral("BFImage"), QStringLiteral("不返利"), this);
    m_fl = choice(QStringLiteral("FLImage"), QStringLiteral("全返利"), this);
    // A toggle by tap, keyboard or assistive technology chooses; showing the choice does not.
    connect(m_bf, &QPushButton::toggled, this, [this] {
        // Each handler ignores the new checked state: any toggle of m_fl, even one that unchecks
        // it, chooses the full rebate, and showFanli then sets it checked again.
        if (!m_showing)
            choose(false);
    });
    connect(m_fl, &QPushButton::toggled, this, [this] {
        if (!m_showing)
            choose(true);
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->addWidget(m_bf);
    row->addStretch(1);
    row->addWidget(m_fl);
    row->addStretch(1);
    showFanli(NsuranceForm::NoRebate);
}

void BXFLCELL::showFanli(const QString &fanli)
{
    const bool none = fanli == NsuranceForm::NoRebate;
    const QScopedValueRollback showing(m_showing, true);
    m_bf->setChecked(none);
    m_fl->setChecked(!none);
}

void BXFLCELL::choose(bool fullRebate)
{
    const QString fanli = fullRebate ? NsuranceForm::FullRebate : NsuranceForm::NoRebate;
    showFanli(fanli);
    if (block)
        block(fanli);
}
