#include "LayoutCheck.h"

#include "platform/ElidedLabel.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TableViewCell.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <optional>

namespace LayoutCheck {
namespace {

constexpr int Tolerance = 1;

// One thing a person sees and may act on: a widget, or a row of a list.
struct Item
{
    const QWidget *widget = nullptr;
    const QAbstractItemView *list = nullptr;   // for a row: its list
    int row = -1;
    QRect shown;   // the part of it on screen, in the root's coordinates
    QString name;
};

bool isPageControl(const QWidget *widget)
{
    return qobject_cast<const PageControl *>(widget) != nullptr;
}

// Widgets that are drawn as one control, whose children are its own parts.
bool isCompound(const QWidget *widget)
{
    return qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QScrollBar *>(widget);
}

bool isControl(const QWidget *widget)
{
    // A button without a title that takes no press and no keyboard is a ground other controls
    // lie on (a bar under its own buttons).
    if (auto *button = qobject_cast<const QAbstractButton *>(widget);
        button && button->text().isEmpty() && button->icon().isNull()
        && button->testAttribute(Qt::WA_TransparentForMouseEvents) && button->focusPolicy() == Qt::NoFocus)
        return false;
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || isCompound(widget) || isPageControl(widget))
        return !qobject_cast<const QScrollBar *>(widget);
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().trimmed().isEmpty();
    return false;
}

// A panel the screen keeps out of sight beside or below itself until it slides in (a picker):
// nothing in it is shown.
bool parked(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget())
        if (w->parentWidget() == root && !root->rect().intersects(w->geometry()))
            return true;
    return false;
}

// A wrapped text cut at a whole line on purpose: a label of a fixed number of lines showing the
// start of a longer text (a post's first lines in a list).
bool wholeLines(const QLabel *label)
{
    const int line = label->fontMetrics().lineSpacing();
    const int lines = line > 0 ? (label->height() + Tolerance) / line : 0;
    return lines >= 1 && qAbs(label->height() - lines * line) <= Tolerance
        && (label->alignment() & Qt::AlignTop) && label->minimumHeight() == label->maximumHeight();
}

// A running text: a label moved along by an animation so that its overhang comes into view in
// turn. It lies beyond its view on purpose.
bool isRunningText(const QWidget *widget, const QWidget *root)
{
    const auto animations = root->findChildren<QPropertyAnimation *>();
    for (const QPropertyAnimation *animation : animations)
        if (animation->targetObject() == widget && animation->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

// The scrolling view whose viewport (or content) `parent` is, if any.
const QAbstractScrollArea *scrollAreaOfViewport(const QWidget *parent)
{
    auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent ? area : nullptr;
}

// Our own scroll view: a content view moved inside it. It reaches its content size.
bool isScrollViewContent(const QWidget *widget, QRect *reach)
{
    auto *view = qobject_cast<const ScrollView *>(widget->parentWidget());
    if (!view || view->contentView() != widget)
        return false;
    const QSize content = view->contentSize();
    if (reach)
        *reach = QRect(widget->pos(), content.expandedTo(view->size()));
    return true;
}

// The rectangle of a view (in its own coordinates) that scrolling can bring a child into.
QRect reachOf(const QAbstractScrollArea *area)
{
    const QRect viewport = area->viewport()->rect();
    QRect reach = viewport;
    const QScrollBar *vertical = area->verticalScrollBar();
    reach.setTop(-vertical->value());
    reach.setBottom(viewport.bottom() + (vertical->maximum() - vertical->value()));
    if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        const QScrollBar *horizontal = area->horizontalScrollBar();
        reach.setLeft(-horizontal->value());
        reach.setRight(viewport.right() + (horizontal->maximum() - horizontal->value()));
    }
    return reach;
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool within(const QRect &outer, const QRect &inner)
{
    return inner.isEmpty() || outer.adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance).contains(inner);
}

// Where the rectangle r of `from` (in its coordinates) first falls outside what shows it, on
// the way up to root; none when it lies inside all the way.
std::optional<QString> escape(const QWidget *from, QRect r, const QWidget *root)
{
    const QWidget *w = from;
    while (w && w != root) {
        const QWidget *parent = w->parentWidget();
        if (!parent)
            break;
        QRect reach;
        if (const QAbstractScrollArea *area = scrollAreaOfViewport(parent)) {
            // r is in the viewport's coordinates once moved by the child's position.
            r.translate(w->pos());
            if (!within(reachOf(area), r))
                return QStringLiteral("beyond what %1 scrolls to (%2 of %3)").arg(describe(area), text(r), text(reachOf(area)));
            r = parent->rect();
        } else if (isScrollViewContent(w, &reach)) {
            r.translate(w->pos());
            if (!within(reach, r))
                return QStringLiteral("beyond the content of %1 (%2 of %3)").arg(describe(parent), text(r), text(reach));
            r = parent->rect();
        } else {
            r.translate(w->pos());
            if (!within(parent->rect(), r))
                return QStringLiteral("outside %1 (%2 of %3)").arg(describe(parent), text(r), text(parent->rect()));
        }
        w = parent;
    }
    return std::nullopt;
}

// The part of a widget's rectangle r that is on screen, in root's coordinates.
QRect shownPart(const QWidget *widget, QRect r, const QWidget *root)
{
    const QWidget *w = widget;
    while (w && w != root) {
        const QWidget *parent = w->parentWidget();
        if (!parent)
            return {};
        r.translate(w->pos());
        r &= parent->rect();
        w = parent;
    }
    return r;
}

// Whether the text a control shows fits inside it.
std::optional<QString> textOverflow(const QWidget *widget)
{
    // A text that ends in "…" where it is too long is never cut.
    if (qobject_cast<const ElidedLabel *>(widget))
        return std::nullopt;
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        const QString text = label->text();
        if (text.trimmed().isEmpty())
            return std::nullopt;
        const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height() + Tolerance && !wholeLines(label))
                return QStringLiteral("text needs %1 px height, has %2").arg(needed).arg(label->height());
            return std::nullopt;
        }
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setHtml(text);
            document.setDocumentMargin(0);
            if (document.idealWidth() > box.width() + Tolerance)
                return QStringLiteral("text needs %1 px width, has %2").arg(document.idealWidth()).arg(box.width());
            return std::nullopt;
        }
        const QRect needed = label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, text);
        if (needed.width() > box.width() + Tolerance)
            return QStringLiteral("text needs %1 px width, has %2").arg(needed.width()).arg(box.width());
        if (label->fontMetrics().height() > box.height() + 2 * Tolerance)
            return QStringLiteral("text needs %1 px height, has %2").arg(label->fontMetrics().height()).arg(box.height());
        return std::nullopt;
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const QString text = button->text().trimmed();
        if (text.isEmpty() || button->inherits("QCheckBox") || button->inherits("QRadioButton"))
            return std::nullopt;
        int needed = button->fontMetrics().horizontalAdvance(text);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (needed > button->width() + Tolerance)
            return QStringLiteral("title needs %1 px width, has %2").arg(needed).arg(button->width());
        if (button->fontMetrics().height() > button->height() + Tolerance)
            return QStringLiteral("title needs %1 px height, has %2").arg(button->fontMetrics().height()).arg(button->height());
    }
    return std::nullopt;
}

bool isAncestor(const QWidget *ancestor, const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// Whether the widget lies in a part of a control drawn as one (a spin box's field).
bool insideCompound(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *w = widget->parentWidget(); w && w != root; w = w->parentWidget())
        if (isCompound(w))
            return true;
    return false;
}

QString rowName(const QAbstractItemView *list, int row)
{
    const QString text = list->model()->index(row, 0).data().toString();
    return QStringLiteral("row %1 (%2) of %3").arg(row).arg(text.left(12), describe(list));
}

// A widget's step on its path from the root: a list's cell by the row it shows (cells are handed
// from row to row), any other widget by its object name, else its class, numbered among the
// shown siblings of that name.
QString step(const QWidget *widget, const QWidget *root)
{
    if (auto *cell = qobject_cast<const TableViewCell *>(widget))
        return QStringLiteral("row %1").arg(cell->index().row());
    const auto nameOf = [](const QObject *object) {
        return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                              : object->objectName();
    };
    const QString name = nameOf(widget);
    int place = 0;
    for (const QObject *sibling : widget->parentWidget()->children()) {
        if (sibling == widget)
            break;
        auto *other = qobject_cast<const QWidget *>(sibling);
        if (other && !qobject_cast<const TableViewCell *>(other) && other->isVisibleTo(root) && nameOf(other) == name)
            ++place;
    }
    return place == 0 ? name : QStringLiteral("%1#%2").arg(name).arg(place);
}

QString path(const QWidget *widget, const QWidget *root)
{
    QStringList steps;
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget())
        steps.prepend(step(w, root));
    return steps.join(QLatin1Char('/'));
}

} // namespace

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    QString name = widget->objectName().isEmpty() ? QStringLiteral("?") : widget->objectName();
    name += QLatin1Char(':') + QString::fromLatin1(widget->metaObject()->className());
    if (!text.trimmed().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.trimmed().left(16));
    return name;
}

QStringList problems(QWidget *root)
{
    QStringList found;
    if (!root)
        return found;
    QList<Item> items;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(root) || widget->isWindow() || widget->width() <= 0 || widget->height() <= 0
            || parked(widget, root))
            continue;
        if (auto *list = qobject_cast<QAbstractItemView *>(widget); list && list->model()) {
            const QWidget *viewport = list->viewport();
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QRect rect = list->visualRect(list->model()->index(row, 0));
                if (rect.isEmpty() || !rect.intersects(viewport->rect()))
                    continue;
                if (!within(reachOf(list), QRect(rect.x(), 0, rect.width(), 1)))
                    found << QStringLiteral("%1 is wider than its list").arg(rowName(list, row));
                const QRect shown = shownPart(viewport, rect, root);
                if (!shown.isEmpty())
                    items.append({viewport, list, row, shown, rowName(list, row)});
            }
        }
        if (!isControl(widget) || insideCompound(widget, root))
            continue;
        const bool running = isRunningText(widget, root);
        if (const std::optional<QString> where = escape(running ? widget->parentWidget() : widget,
                                                        running ? widget->parentWidget()->rect() : widget->rect(), root))
            found << QStringLiteral("%1 lies %2").arg(describe(widget), *where);
        if (const std::optional<QString> overflow = textOverflow(widget); overflow && !running)
            found << QStringLiteral("%1: %2").arg(describe(widget), *overflow);
        const QRect shown = shownPart(widget, widget->rect(), root);
        if (!shown.isEmpty())
            items.append({widget, nullptr, -1, shown, describe(widget)});
    }

    for (int i = 0; i < items.size(); ++i) {
        for (int j = i + 1; j < items.size(); ++j) {
            const Item &a = items.at(i);
            const Item &b = items.at(j);
            const QRect both = a.shown & b.shown;
            if (both.width() <= Tolerance || both.height() <= Tolerance)
                continue;
            if (a.row < 0 && b.row < 0 && (isAncestor(a.widget, b.widget) || isAncestor(b.widget, a.widget)))
                continue;
            // A row and what its list shows in it (its cell, the list's header) are one.
            if (a.row >= 0 && b.row < 0 && isAncestor(a.widget, b.widget))
                continue;
            if (b.row >= 0 && a.row < 0 && isAncestor(b.widget, a.widget))
                continue;
            // A list's own rows never overlap but may touch; a row in a cell of another list is the
            // cell's own.
            if (a.row >= 0 && b.row >= 0 && (a.list == b.list || isAncestor(a.widget, b.widget) || isAncestor(b.widget, a.widget)))
                continue;
            found << QStringLiteral("%1 overlaps %2").arg(a.name, b.name);
        }
    }
    return found;
}

Places places(QWidget *root)
{
    Places found;
    if (!root)
        return found;
    // A running text and what it holds move by design.
    QList<const QObject *> running;
    const auto animations = root->findChildren<QPropertyAnimation *>();
    for (const QPropertyAnimation *animation : animations)
        if (animation->state() == QAbstractAnimation::Running)
            running.append(animation->targetObject());
    const auto moving = [&running, root](const QWidget *widget) {
        for (const QWidget *w = widget; w && w != root; w = w->parentWidget())
            if (running.contains(w))
                return true;
        return false;
    };
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(root) || widget->isWindow() || parked(widget, root) || moving(widget))
            continue;
        const QString name = path(widget, root);
        found.insert(name, QRect(widget->mapTo(root, QPoint(0, 0)), widget->size()));
        if (auto *list = qobject_cast<QAbstractItemView *>(widget); list && list->model()) {
            const QWidget *viewport = list->viewport();
            const QPoint origin = viewport->mapTo(root, QPoint(0, 0));
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QRect rect = list->visualRect(list->model()->index(row, 0));
                if (!rect.isEmpty() && rect.intersects(viewport->rect()))
                    found.insert(QStringLiteral("%1/list row %2").arg(name).arg(row), rect.translated(origin));
            }
        }
    }
    return found;
}

QStringList differences(const Places &fresh, const Places &now)
{
    QStringList found;
    for (auto it = fresh.constBegin(); it != fresh.constEnd(); ++it) {
        const auto other = now.constFind(it.key());
        if (other == now.constEnd())
            found << QStringLiteral("%1 is missing (laid out afresh: %2)").arg(it.key(), text(it.value()));
        else if (other.value() != it.value())
            found << QStringLiteral("%1 lies at %2, laid out afresh at %3")
                         .arg(it.key(), text(other.value()), text(it.value()));
    }
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (!fresh.contains(it.key()))
            found << QStringLiteral("%1 is shown at %2, not when laid out afresh").arg(it.key(), text(it.value()));
    return found;
}

QImage onScreen(QWidget *window)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || !handle->screen())
        return {};
    return handle->screen()->grabWindow(handle->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect stalePicture(QWidget *window)
{
    // What the screen shows of the window, and what the window's widgets paint when asked now.
    const QImage shown = onScreen(window);
    if (shown.isNull())
        return {};
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != painted.size())
        return window->rect();
    QRect stale;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(painted.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (a[x] != b[x])
                stale |= QRect(x, y, 1, 1);
    }
    return stale;
}

} // namespace LayoutCheck
