#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// A scroll view in points: a content view moved by a content offset, dragged by the mouse,
// optionally paging by its own width. It reports the start of a drag and the end of the
// deceleration that follows it, which is what paged screens (welcome pages, banners) follow.
// A paging view also turns a page for each sideways wheel notch over it, and takes the
// sideways drags that the lists inside its pages hand on (TableView).
//
// What lies in the content view is reachable by Tab only while a person can see it: a page
// (a child widget of the content view) that is scrolled wholly out of sight is no Tab stop
// (FocusChain::setInSight) until it comes back, by a drag, a wheel turn or the screen's own
// tab buttons. A page that leaves with the focus hands it to the page that came.
class ScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QWidget *contentView() const { return m_content; }
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize &size);

    QPoint contentOffset() const { return m_offset; }
    void setContentOffset(const QPoint &offset, bool animated = false, int durationMs = 300);
    bool isAnimating() const;
    // Ends a running offset animation at its target at once.
    void finishAnimation();

    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool isPagingEnabled() const { return m_paging; }

    // A whole drag as a person would make it: begins, moves by dx points, lets go; a paging
    // view then settles on the nearest page in the direction of the drag.
    void dragBy(int dx);

    // A drag made on something inside the view that does not move sideways itself (a list in
    // a page), handed on here: it begins, moves dx points from where it began, and lets go.
    void beginDragging();
    void dragTo(int dx);
    void endDragging();
    // The nearest scroll view around widget whose content is wider than itself, or none.
    static ScrollView *sidewaysScrollerOf(QWidget *widget);

    // Pages on by step pages (back when negative) as a drag would, animated, and reports the
    // end of the move like the end of a drag. Only for a paging view.
    void pageBy(int step);
    int currentPage() const;

    // The page a pager of two pages of width w settles a tab bar on when it comes to rest at
    // offset x: 0 below half a page, 1 between half a page and one and a half pages; none
    // anywhere else, exactly half a page included.
    static std::optional<int> restingPageOfTwo(int x, int w);

signals:
    void willBeginDragging();
    void didScroll();
    void didEndDecelerating();
    // A press and release without a drag, at this point of the content.
    void tapped(const QPoint &contentPoint);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyOffset(const QPoint &offset);
    QPoint clamped(const QPoint &offset) const;
    void settleOn(int page);
    void animationEnded();
    // Takes the pages out of sight out of the Tab chain, and those in sight back in.
    void followSight();

    QWidget *m_content;
    QSize m_contentSize;
    QPoint m_offset;
    bool m_paging = false;
    bool m_decelerating = false;
    QVariantAnimation *m_animation = nullptr;

    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_dragStartOffset;
    int m_dragDx = 0;
    int m_wheelTurn = 0;
};
