#include "DatePicker.h"

#include "Labels.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton *barButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(64, 44);
    Theme::setRole(button, "sheetButton");
    return button;
}
} // namespace

DatePicker::DatePicker(QWidget *screen) : SlidingPanel(screen)
{
    setObjectName(QStringLiteral("datePicker"));
    Theme::setRole(this, "whitePanel");

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("datePickerBar"));
    Theme::setRole(bar, "sheetBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    m_cancel = barButton(QStringLiteral("cancelButton"), QStringLiteral("取消"), bar);
    m_title = Labels::plain(QStringLiteral("datePickerTitle"), "cellTitle", bar);
    m_title->setAlignment(Qt::AlignCenter);
    m_done = barButton(QStringLiteral("doneButton"), QStringLiteral("完成"), bar);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(m_cancel);
    barLayout->addWidget(m_title, 1);
    barLayout->addWidget(m_done);

    m_wheels = new DateWheels(this);
    m_wheels->setMinimumHeight(56);
    Theme::setRole(m_wheels, "wheels");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(20, 0, 20, 0);
    middle->addWidget(m_wheels);
    layout->addLayout(middle);
    layout->addStretch(1);
    // The wheels first, then the bar's buttons.
    setTabOrder(m_wheels, m_cancel);
    setTabOrder(m_cancel, m_done);

    connect(m_wheels, &DateWheels::turned, this, [this](const QDateTime &wall) { emit dateChanged(moment(wall)); });
    connect(m_done, &QPushButton::clicked, this, &DatePicker::finish);
    connect(m_cancel, &QPushButton::clicked, this, &SlidingPanel::slideDown);
    connect(this, &SlidingPanel::closed, this, [this] {
        if (!m_finishing)
            emit cancelled();
    });
}

void DatePicker::setTimeZone(const QTimeZone &zone)
{
    m_zone = zone;
}

QDateTime DatePicker::wallClock(const QDateTime &moment) const
{
    const QDateTime there = moment.toTimeZone(m_zone);
    return QDateTime(there.date(), there.time(), Qt::UTC);
}

QDateTime DatePicker::moment(const QDateTime &wallClock) const
{
    return QDateTime(wallClock.date(), wallClock.time(), m_zone);
}

void DatePicker::configure(Mode mode, const QDateTime &minimum, const QDateTime &maximum)
{
    m_wheels->configure(mode, wallClock(minimum), wallClock(maximum));
}

void DatePicker::setDateTime(const QDateTime &moment)
{
    m_wheels->setWallClock(wallClock(moment));
}

void DatePicker::open(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
    m_wheels->setAccessibleName(title);
    slideUp(m_wheels);
}

// "完成": the moment shown is the one picked, turned or not.
void DatePicker::finish()
{
    if (!isUp())
        return;
    const QDateTime picked = dateTime();
    m_finishing = true;
    slideDown();
    m_finishing = false;
    emit done(picked);
}
