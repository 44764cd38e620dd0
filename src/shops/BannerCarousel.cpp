/*
 * Drives the home-page banner. createScrollView makes the scroll view, dots and timer on its first
 * call, and on every call rebuilds the position list of n + 2 URLs. layoutPictures maps the three
 * picture views onto the position in view and its neighbours by position modulo 3. A view is
 * reloaded only when its "bannerPosition" property changes, and -1 forces a reload. When the
 * offset reaches a copy page, timerAction and the end-of-deceleration handler jump to the matching
 * real page without animation. Every other member guards against a scroll view not yet made.
 */
#include "BannerCarousel.h"

#include "platform/ImageLoader.h"
#include "platform/PageControl.h"
#include "platform/RepeatingTimer.h"
#include "platform/ScrollView.h"

#include <QLabel>
#include <cmath>

BannerCarousel::BannerCarousel(QWidget *bannerParent, QWidget *dotsParent, int width, QObject *parent)
    : QObject(parent), m_bannerParent(bannerParent), m_dotsParent(dotsParent), m_width(width)
{
}

// Scales the design height by width and rounds. A width of 375 gives 145, and 414 gives 414 * 145
// / 375 = 160.08, so 160.
int BannerCarousel::heightForWidth(int width)
{
    return qRound(double(width) * Height / DesignWidth);
}

void BannerCarousel::createScrollView(const QStringList &urls)
{
    const int w = m_width;
    const int h = height();
    if (!m_scrollView) {
        m_scrollView = new ScrollView(m_bannerParent);
        m_scrollView->setObjectName(QStringLiteral("scrollView"));
        m_scrollView->setGeometry(0, 0, w, h);
        m_scrollView->setPagingEnabled(true);
        // Offset w is position 1, the first real picture, not its copy.
        m_scrollView->setContentOffset(QPoint(w, 0));
        m_scrollView->show();
        connect(m_scrollView, &ScrollView::willBeginDragging, this, &BannerCarousel::scrollViewWillBeginDragging);
        connect(m_scrollView, &ScrollView::didEndDecelerating, this, &BannerCarousel::scrollViewDidEndDecelerating);
        // The picture views follow the offset on every scroll step, including drags and animated
        // slides.
        connect(m_scrollView, &ScrollView::didScroll, this, &BannerCarousel::layoutPictures);
    }

    m_count = int(urls.size());
    m_positions.clear();
    if (m_count > 0)
        // Position 0 repeats the last picture, position n + 1 the first.
        m_positions << urls.last() << urls << urls.first();
    // The three views are made with the first non-empty list and reused by later rebuilds. A first
    // empty list makes none.
    if (m_count > 0 && m_pictures.isEmpty()) {
        for (int i = 0; i < PictureViews; ++i) {
            auto *picture = new QLabel(m_scrollView->contentView());
            picture->setObjectName(QStringLiteral("banner%1").arg(i));
            picture->setScaledContents(true);
            m_pictures.append(picture);
        }
    }
    // The content is n + 2 pages wide. For example, 4 pictures at 375 give 2250.
    m_scrollView->setContentSize(QSize(w * (m_count + 2), 125));
    // A rebuild with fewer pictures must not leave the banner beyond its last position, where
    // it would show nothing and never wrap again.
    const int current = m_scrollView->contentOffset().x();
    // For example, going from 5 pictures to 2 at w = 375 leaves an offset of up to 2250, beyond
    // 1125, so the banner goes back to 375.
    if (m_count > 0 && (current < 0 || current > w * (m_count + 1)))
        m_scrollView->setContentOffset(QPoint(w, 0));
    for (QLabel *picture : std::as_const(m_pictures))
        picture->setProperty("bannerPosition", -1);   // shows a picture of the earlier list
    layoutPictures();

    if (!m_page) {
        m_page = new PageControl(m_dotsParent);
        m_page->setObjectName(QStringLiteral("page"));
        m_page->setGeometry(w - 100, h - 20, 100, 20);
        m_page->setPageIndicatorTintColor(Qt::lightGray);
        m_page->setCurrentPageIndicatorTintColor(Qt::white);
        m_page->show();
        m_page->raise();
    }
    // The dots count only real pictures, not the two copies.
    m_page->setNumberOfPages(m_count);

    // The timer is made once and resumed on every rebuild.
    if (!m_timer)
        m_timer = new RepeatingTimer(IntervalMs, [this] { timerAction(); }, this);
    m_timer->resumeNow();
}

void BannerCarousel::setWidth(int width)
{
    // A non-positive width is refused, which keeps the divisions by m_width in position() and
    // layoutPictures meaningful.
    if (width == m_width || width <= 0)
        return;
    // The position is read before m_width changes. An offset of 750 at width 375 is position 2,
    // which becomes offset 828 at width 414.
    const int current = position();
    m_width = width;
    const int h = height();
    if (m_scrollView) {
        m_scrollView->finishAnimation();
        m_scrollView->setGeometry(0, 0, width, h);
        m_scrollView->setContentSize(QSize(width * (m_count + 2), 125));
        m_scrollView->setContentOffset(QPoint(width * current, 0));
    }
    if (m_page)
        m_page->setGeometry(width - 100, h - 20, 100, 20);
    // Marking every view -1 makes layoutPictures give each one the new geometry and reload it.
    for (QLabel *picture : std::as_const(m_pictures))
        picture->setProperty("bannerPosition", -1);
    layoutPictures();
}

void BannerCarousel::layoutPictures()
{
    if (!m_scrollView)
        return;
    const int w = m_width;
    // The first position laid out is the page in view minus one. At offset 750 and w = 375 that is
    // 1, so positions 1 to 3 are laid out.
    const int first = w > 0 ? m_scrollView->contentOffset().x() / w - 1 : 0;
    for (int position = first; position < first + PictureViews; ++position) {
        if (m_pictures.isEmpty())
            break;
        // Each view keeps the positions of one remainder, so a step moves only one of them.
        QLabel *picture = m_pictures.at(((position % PictureViews) + PictureViews) % PictureViews);
        // Positions outside the list are hidden and marked -1, so pictures() leaves them out.
        if (position < 0 || position >= m_positions.size()) {
            picture->hide();
            picture->setProperty("bannerPosition", -1);
            continue;
        }
        // A view that already shows this position is not loaded again on each scroll step.
        if (picture->property("bannerPosition").toInt() != position) {
            picture->setProperty("bannerPosition", position);
            picture->setGeometry(position * w, 0, w, height());
            ImageLoader::shared().load(picture, m_positions.at(position), QStringLiteral("1"));
        }
        picture->show();
    }
}

QList<QLabel *> BannerCarousel::pictures() const
{
    QList<QLabel *> shown;
    // Only views marked with a position of 0 or more count as laid out.
    for (QLabel *picture : m_pictures)
        if (picture->property("bannerPosition").toInt() >= 0)
            shown.append(picture);
    return shown;
}

int BannerCarousel::position() const
{
    if (!m_scrollView || m_width <= 0)
        return 0;
    // Rounds to the nearest page. An offset of 560 at w = 375 is 1.49, so position 1.
    return int(std::lround(double(m_scrollView->contentOffset().x()) / m_width));
}

// Maps a position to a picture index. With n = 4, position 0 gives 3, position 5 gives 0, and
// position 3 gives 2. With no pictures, the result is 0.
int BannerCarousel::pictureIndex(int position) const
{
    if (m_count <= 0)
        return 0;
    if (position <= 0)
        return m_count - 1;
    if (position >= m_count + 1)
        return 0;
    return position - 1;
}

void BannerCarousel::timerAction()
{
    // m_timerCount starts at 0 and a drag resets it, so the next firing only raises it to 2 and
    // the following one slides.
    if (m_timerCount <= 1) {
        m_timerCount += 2;
        return;
    }
    if (!m_scrollView)
        return;
    // A slide still running ends at its page first, so every slide starts on a whole page.
    m_scrollView->finishAnimation();
    const int w = m_width;
    // On the copy of the first picture the banner first jumps to the real first picture. With n =
    // 3 and w = 375, offset 1500 becomes 375, and the slide then goes to 750.
    if (m_scrollView->contentOffset().x() == w * (m_count + 1))
        m_scrollView->setContentOffset(QPoint(w, 0));
    const QPoint target = m_scrollView->contentOffset() + QPoint(w, 0);
    m_scrollView->setContentOffset(target, true, SlideMs);
    if (m_page)
        m_page->setCurrentPage(pictureIndex(w > 0 ? target.x() / w : 0));
}

void BannerCarousel::scrollViewWillBeginDragging()
{
    if (m_timer)
        m_timer->pause();
    // The reset makes the first firing after the drag skip its slide.
    m_timerCount = 0;
}

void BannerCarousel::scrollViewDidEndDecelerating()
{
    if (!m_scrollView)
        return;
    const int w = m_width;
    if (m_page)
        m_page->setCurrentPage(pictureIndex(position()));
    const int x = m_scrollView->contentOffset().x();
    // Resting on a copy jumps to its real page. With n = 3 and w = 375, offset 1500 goes to 375
    // and offset 0 goes to 1125.
    if (x == w * (m_count + 1))
        m_scrollView->setContentOffset(QPoint(w, 0));
    else if (x == 0)
        m_scrollView->setContentOffset(QPoint(w * m_count, 0));
    if (m_timer)
        m_timer->resumeNow();
}
