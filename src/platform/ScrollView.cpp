/*
 * Moves one content view by the negated offset, and every change goes through applyOffset: set in
 * code, animated, dragged by the mouse, handed-on drags, or paged by wheel and pageBy. Paging
 * settles through settleOn, whose animation's end reports didEndDecelerating. After each offset
 * change, resize, show or page move, followSight puts the pages overlapping the visible rectangle
 * in the Tab chain and takes the rest out.
 */
#include "ScrollView.h"

#include "FocusChain.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

ScrollView::ScrollView(QWidget *parent) : QWidget(parent), m_content(new QWidget(this))
{
    m_content->setObjectName(QStringLiteral("contentView"));
    // Pages come and go and are laid out after they are added: each is watched for its moves.
    m_content->installEventFilter(this);
}

ScrollView::~ScrollView()
{
    m_content->removeEventFilter(this);
}

void ScrollView::setContentSize(const QSize &size)
{
    m_contentSize = size;
    m_content->resize(size.width(), qMax(size.height(), height()));
    followSight();
}

QPoint ScrollView::clamped(const QPoint &offset) const
{
    // Content 960 wide in a 320-wide view gives maxX 640; narrower content gives 0.
    const int maxX = qMax(0, m_contentSize.width() - width());
    const int maxY = qMax(0, m_contentSize.height() - height());
    return {qBound(0, offset.x(), maxX), qBound(0, offset.y(), maxY)};
}

void ScrollView::applyOffset(const QPoint &offset)
{
    m_offset = offset;
    m_content->move(-offset);
    followSight();
    emit didScroll();
}

void ScrollView::setContentOffset(const QPoint &offset, bool animated, int durationMs)
{
    // stop() does not send finished, so the old target is neither applied nor reported as an end.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    if (!animated) {
        applyOffset(offset);
        return;
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(offset);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOffset(value.toPoint()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this, offset] {
        applyOffset(offset);
        if (m_animation) {
            m_animation->deleteLater();
            m_animation = nullptr;
        }
        animationEnded();
    });
    // Called with m_animation set, so the page the move heads for joins the Tab chain before the
    // first frame.
    followSight();
    m_animation->start();
}

bool ScrollView::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ScrollView::finishAnimation()
{
    if (!m_animation)
        return;
    const QPoint target = m_animation->endValue().toPoint();
    m_animation->stop();
    m_animation->deleteLater();
    m_animation = nullptr;
    applyOffset(target);
    animationEnded();
}

void ScrollView::animationEnded()
{
    // Reports only while m_decelerating is set, which settleOn sets and a new drag clears.
    if (m_decelerating) {
        m_decelerating = false;
        emit didEndDecelerating();
    }
}

void ScrollView::beginDragging()
{
    // Cleared first, so a settle cut short by a new drag jumps to its target without reporting an
    // end.
    m_decelerating = false;
    finishAnimation();
    m_dragging = true;
    m_dragStartOffset = m_offset;
    m_dragDx = 0;
    emit willBeginDragging();
}

void ScrollView::dragTo(int dx)
{
    m_dragDx = dx;
    // Measured from where the drag began: dx 50 from offset 320 gives 270.
    applyOffset(clamped(m_dragStartOffset - QPoint(dx, 0)));
}

void ScrollView::endDragging()
{
    m_dragging = false;
    if (!m_paging || width() <= 0) {
        emit didEndDecelerating();
        return;
    }
    // Settle on a page: past a quarter of the width in the drag's direction goes one page on.
    const double page = double(m_dragStartOffset.x()) / width();
    // Width 320, from offset 320 (page 1.0): dx -100 gives 2, dx +100 gives 0, dx -50 stays 1;
    // from 480 (page 1.5), dx -100 gives 2 and dx +100 gives 1.
    int target = int(std::lround(page));
    if (m_dragDx < -width() / 4)
        target = int(std::floor(page)) + 1;
    else if (m_dragDx > width() / 4)
        target = int(std::ceil(page)) - 1;
    settleOn(target);
}

void ScrollView::settleOn(int page)
{
    // Callers check width > 0; content 960 wide in a 320-wide view allows pages 0 to 2.
    const int target = qBound(0, page, qMax(0, m_contentSize.width() / width() - 1));
    setContentOffset(clamped(QPoint(target * width(), m_offset.y())), true, 250);
    m_decelerating = true;
}

int ScrollView::currentPage() const
{
    return width() > 0 ? m_offset.x() / width() : 0;
}

void ScrollView::pageBy(int step)
{
    if (!m_paging || width() <= 0)
        return;
    // A move still running counts as done: a quick second key press goes one page further.
    finishAnimation();
    const int page = currentPage();
    const int last = qMax(0, m_contentSize.width() / width() - 1);
    // Already at an end, such as page 0 with step -1: nothing moves or is reported.
    if (qBound(0, page + step, last) == page)
        return;
    settleOn(page + step);
}

void ScrollView::dragBy(int dx)
{
    beginDragging();
    dragTo(dx);
    endDragging();
    // Completes the settle at once, so the offset is final when dragBy returns.
    finishAnimation();
}

ScrollView *ScrollView::sidewaysScrollerOf(QWidget *widget)
{
    for (QWidget *around = widget ? widget->parentWidget() : nullptr; around; around = around->parentWidget()) {
        auto *view = qobject_cast<ScrollView *>(around);
        if (view && view->contentSize().width() > view->width())
            return view;
    }
    return nullptr;
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressPos = event->position().toPoint();
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const int dx = event->position().toPoint().x() - m_pressPos.x();
    // A press moving 8 points or less sideways stays a tap; past that the content catches up with
    // the whole dx.
    if (!m_dragging && std::abs(dx) > 8)
        beginDragging();
    if (m_dragging)
        dragTo(dx);
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    // Taps are reported in content coordinates: the view point plus the offset.
    if (m_dragging)
        endDragging();
    else
        emit tapped(event->position().toPoint() + m_offset);
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    // Sideways turns page a paging view: a notch (120) a page, a touchpad's small steps
    // adding up to one. Turns up and down are left to the screens around.
    const QPoint delta = event->angleDelta();
    if (!m_paging || qAbs(delta.x()) <= qAbs(delta.y()) || m_contentSize.width() <= width()) {
        event->ignore();
        return;
    }
    // Three touchpad steps of -40 reach -120 and page forward; any remainder is dropped after each
    // page.
    m_wheelTurn += delta.x();
    if (qAbs(m_wheelTurn) >= 120) {
        pageBy(m_wheelTurn < 0 ? 1 : -1);
        m_wheelTurn = 0;
    }
    event->accept();
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->resize(m_contentSize.width(), qMax(m_contentSize.height(), height()));
    followSight();
}

void ScrollView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followSight();
}

bool ScrollView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_content) {
            // Only direct children, the pages followSight looks at, are watched.
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        // The content view's own moves come from applyOffset, which already calls followSight.
        if (watched != m_content)
            followSight();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollView::followSight()
{
    // A page on its way in by a running move counts as in sight already.
    QRect sight(m_offset, size());
    if (m_animation)
        sight |= QRect(m_animation->endValue().toPoint(), size());
    // Pages out of sight wait until the loop ends, when the heir, the first Tab stop found in the
    // pages in sight in child order, is known.
    QList<QWidget *> away;
    QWidget *heir = nullptr;
    for (QObject *child : m_content->children()) {
        auto *page = qobject_cast<QWidget *>(child);
        if (!page || page->isWindow())
            continue;
        // Edges that only touch do not count: at offset 320 with width 320, page 0 at (0,0,320,h)
        // is out of sight.
        if (page->geometry().intersects(sight)) {
            FocusChain::setInSight(page, true);
            if (!heir)
                heir = FocusChain::firstStopIn(page);
        } else {
            away.append(page);
        }
    }
    // A page that leaves with the focus hands it to the page that came.
    for (QWidget *page : std::as_const(away))
        FocusChain::setInSight(page, false, heir);
}

std::optional<int> ScrollView::restingPageOfTwo(int x, int w)
{
    // Compared doubled, so that half a page is exact for odd widths too.
    if (2 * x < w)
        return 0;
    if (2 * x > w && 2 * x < 3 * w)
        return 1;
    return std::nullopt;
}
