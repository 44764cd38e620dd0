/*
 * Builds the bottom sheet's bar, lays caller content beneath it, and turns button presses and
 * closing into the finished and cancelled signals. The constructor puts an optional cancel button,
 * the centred title and the done button in a bar at the top of a vertical layout. setContent must
 * then add the content and set the tab order before open slides the sheet up with the content's
 * first control focused. finish marks its close as a finish so that the closed handler does not
 * also report a cancel.
 */
#include "PickerSheet.h"

#include "Labels.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The DoneOnly spacer uses this same width as a button's minimum, which keeps the title centred
// while the done button stays at that width.
constexpr int SheetButtonWidth = 64;
constexpr int SheetBarHeight = 44;

QPushButton *sheetBarButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(SheetButtonWidth, SheetBarHeight);
    Theme::setRole(button, "sheetButton");
    return button;
}
} // namespace

PickerSheet::PickerSheet(QWidget *screen, Buttons buttons) : SlidingPanel(screen)
{
    Theme::setRole(this, "whitePanel");

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("sheetBar"));
    Theme::setRole(bar, "sheetBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    if (buttons == Buttons::CancelAndDone) {
        m_cancel = sheetBarButton(QStringLiteral("cancelButton"), QStringLiteral("取消"), bar);
        barLayout->addWidget(m_cancel);
        connect(m_cancel, &QPushButton::clicked, this, &SlidingPanel::slideDown);
    } else {
        // The title stays in the middle of the bar.
        barLayout->addSpacing(SheetButtonWidth);
    }
    m_title = Labels::plain(QStringLiteral("sheetTitle"), "cellTitle", bar);
    m_title->setAlignment(Qt::AlignCenter);
    barLayout->addWidget(m_title, 1);
    m_done = sheetBarButton(QStringLiteral("doneButton"), QStringLiteral("完成"), bar);
    barLayout->addWidget(m_done);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);

    connect(m_done, &QPushButton::clicked, this, &PickerSheet::finish);
    // This relies on closed being emitted during slideDown while m_finishing is still set; only
    // then does a close started by finish skip the cancel.
    connect(this, &SlidingPanel::closed, this, [this] {
        if (!m_finishing)
            emit cancelled();
    });
}

void PickerSheet::setContent(QWidget *content, QWidget *first)
{
    content->setParent(this);
    // The cast holds because the constructor installed a QVBoxLayout. The content is added after
    // the bar and takes all the stretch.
    static_cast<QVBoxLayout *>(layout())->addWidget(content, 1);
    m_first = first;
    // The content first, then the bar's buttons.
    QWidget *previous = first;
    // m_cancel is null for DoneOnly and is skipped, so Tab goes from the first control straight to
    // done.
    for (QWidget *button : {static_cast<QWidget *>(m_cancel), static_cast<QWidget *>(m_done)}) {
        if (!button)
            continue;
        setTabOrder(previous, button);
        previous = button;
    }
}

void PickerSheet::open(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
    slideUp(m_first);
}

QString PickerSheet::title() const
{
    return m_title->text();
}

// "完成": what the content shows is the choice, changed or not.
void PickerSheet::finish()
{
    // Does nothing unless the sheet is up, so a stray done while it is down emits nothing.
    if (!isUp())
        return;
    m_finishing = true;
    slideDown();
    m_finishing = false;
    emit finished();
}
