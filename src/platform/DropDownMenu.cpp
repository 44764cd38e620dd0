/*
 * A bar of checkable buttons, one per column, each titled by its column's first entry. Clicking
 * one drops that column's entries as a list over a dimmed backdrop covering the parent below the
 * bar; only one column is open at a time, held in m_openColumn (-1 when closed). Choosing a row
 * retitles the button, closes, and emits selected. The event filter re-places the drop-down on the
 * parent's resize, closes on a tap outside the list or on Esc, and keeps Tab inside the list.
 */
#include "DropDownMenu.h"

#include "DialogAccessible.h"
#include "FocusTrap.h"
#include "TableView.h"
#include "Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>

namespace {
constexpr int MenuRowHeight = 40;
constexpr int MaxVisibleRows = 8;
} // namespace

DropDownMenu::DropDownMenu(const QList<QStringList> &columns, QWidget *parent)
    : QWidget(parent), m_columns(columns), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("DropDownMenu"));
    setFixedHeight(Height);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("filterBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int column = 0; column < m_columns.size(); ++column) {
        auto *button = new QPushButton(m_columns.at(column).value(0), this);
        button->setObjectName(QStringLiteral("menuColumn%1").arg(column));
        button->setFlat(true);
        button->setCheckable(true);
        button->setFixedHeight(Height);
        button->setProperty("role", QStringLiteral("filterColumn"));
        connect(button, &QPushButton::clicked, this, [this, column] {
            // A second click on the open column's button closes it; open and close set the check
            // themselves, whatever the click toggled.
            if (m_openColumn == column)
                close();
            else
                open(column);
        });
        layout->addWidget(button, 1);
        m_buttons.append(button);
    }
    // Watched for resizes so that the drop-down follows the parent's size.
    if (parent)
        parent->installEventFilter(this);
}

DropDownMenu::~DropDownMenu()
{
    // The backdrop is a child of the parent, not of this bar, so it has to be deleted here.
    delete m_backdrop;
}

QString DropDownMenu::columnTitle(int column) const
{
    return column >= 0 && column < m_buttons.size() ? m_buttons.at(column)->text() : QString();
}

QPushButton *DropDownMenu::columnButton(int column) const
{
    return m_buttons.value(column);
}

void DropDownMenu::open(int column)
{
    if (column < 0 || column >= m_columns.size() || !parentWidget())
        return;
    // A list already down is closed first, so opening another column replaces it.
    close();
    m_openColumn = column;
    m_buttons.at(column)->setChecked(true);
    m_model->clear();
    for (const QString &entry : m_columns.at(column)) {
        auto *item = new QStandardItem(entry);
        item->setEditable(false);
        item->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow(item);
    }

    // The dimmed area over the rest of the parent closes the list when tapped.
    m_backdrop = new QWidget(parentWidget());
    m_backdrop->setObjectName(QStringLiteral("dropDownBackdrop"));
    m_backdrop->setAutoFillBackground(true);
    QPalette dimmed = m_backdrop->palette();
    dimmed.setColor(QPalette::Window, Theme::color(Theme::Dim));
    m_backdrop->setPalette(dimmed);
    m_backdrop->installEventFilter(this);
    // Assistive technology meets the dropped list as a dialog named by its column, as the
    // sheets are named by their rows.
    const QString name = m_buttons.at(column)->text();
    DialogAccessible::mark(m_backdrop);
    m_backdrop->setAccessibleName(name);

    m_list = new TableView(m_backdrop);
    m_list->setObjectName(QStringLiteral("dropDownList"));
    m_list->setAccessibleName(name);
    m_list->setDefaultRowHeight(MenuRowHeight);
    m_list->setAutoFillBackground(true);
    m_list->viewport()->setAutoFillBackground(true);
    m_list->setModel(m_model);
    m_list->installEventFilter(this);
    connect(m_list, &TableView::rowTapped, this, [this](const QModelIndex &index) { choose(index.row()); });

    placeDropDown();
    m_backdrop->show();
    m_backdrop->raise();
    raise();
    // The list holds the keyboard while it is down, as an alert does: the shops under the dim
    // are out of the person's reach.
    m_focusTrap = new FocusTrap(m_backdrop);
    m_focusTrap->hold(m_list);
    m_list->setCurrentIndex(m_model->index(0, 0));
}

void DropDownMenu::close()
{
    if (m_openColumn >= 0 && m_openColumn < m_buttons.size())
        m_buttons.at(m_openColumn)->setChecked(false);
    m_openColumn = -1;
    if (m_focusTrap)
        m_focusTrap->release();
    if (m_backdrop) {
        m_backdrop->hide();
        // deleteLater rather than delete: close runs from inside the backdrop's and the list's own
        // event handling.
        m_backdrop->deleteLater();
    }
    // Both pointers are cleared together: the list is a child of the backdrop and goes with it.
    m_backdrop = nullptr;
    m_list = nullptr;
}

void DropDownMenu::choose(int row)
{
    const int column = m_openColumn;
    // Nothing happens when no column is open or the row is out of range.
    if (column < 0 || row < 0 || row >= m_columns.at(column).size())
        return;
    m_buttons.at(column)->setText(m_columns.at(column).at(row));
    close();
    // The focus returns to the column's button before the signal, so handlers find the menu
    // already closed.
    m_buttons.at(column)->setFocus();
    emit selected(column, row);
}

void DropDownMenu::placeDropDown()
{
    if (!m_backdrop || !parentWidget())
        return;
    const QRect bar = geometry();
    // The backdrop spans the parent's width from just under the bar to the parent's bottom, with
    // its height held at 0 or more. E.g. a bar bottom of 43 in a 600-high parent gives y 44 and
    // height 556.
    m_backdrop->setGeometry(0, bar.bottom() + 1, parentWidget()->width(),
                            std::max(0, parentWidget()->height() - bar.bottom() - 1));
    const int rows = std::min<int>(MaxVisibleRows, m_model->rowCount());
    // At most 8 rows of 40 are sized for, fewer when the backdrop is shorter: 12 entries give 320
    // pixels, 3 give 120.
    m_list->setGeometry(0, 0, m_backdrop->width(), std::min(m_backdrop->height(), rows * MenuRowHeight));
}

bool DropDownMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeDropDown();
    if (watched == m_backdrop && event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // A release on the dim outside the list closes it; one inside the list's area is left to
        // the list.
        if (!m_list || !m_list->geometry().contains(at))
            close();
    }
    if (event->type() == QEvent::KeyPress && watched == m_list) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            // The column is taken before close resets m_openColumn to -1, so its button can get
            // the focus back.
            const int column = m_openColumn;
            close();
            if (QPushButton *button = m_buttons.value(column))
                button->setFocus();
            return true;
        }
        // Tab and Shift+Tab go round what the drop-down holds: the list alone.
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && m_focusTrap) {
            const bool backwards = key == Qt::Key_Backtab || (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier);
            return m_focusTrap->cycle(!backwards);
        }
    }
    return QWidget::eventFilter(watched, event);
}
