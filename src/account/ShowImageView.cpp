/*
 * Pages sideways through the URLs copied from imageArray on first load. A ScrollView gives one
 * screen width per picture. Each scroll calls layoutPictures, which deletes picture views far from
 * the page in view and creates any that are missing nearby. A new view shows the "default" picture
 * until ImageLoader delivers the real one. A resize keeps the current page and rebuilds the views
 * at the new size. Arrow keys page as swipes do.
 */
#include "ShowImageView.h"

#include "platform/FocusRingOverlay.h"
#include "platform/FocusRingStyle.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ScrollView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace {
// The number of pages on each side of the page in view that keep a view. With 1 and page 4 in
// view, pages 3 to 5 keep a view and every other view is deleted.
constexpr int NeighbourPages = 1;
} // namespace

ShowImageView::ShowImageView(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ShowImageView"));
    setAccessibleName(QStringLiteral("图片"));
    setFocusPolicy(Qt::StrongFocus);
}

void ShowImageView::viewDidLoad()
{
    setBackgroundColor(Qt::black);
    setAutoFillBackground(true);
    // The list is copied once. Changing imageArray later leaves the pages as they are.
    m_urls = imageArray;
    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setGeometry(rect());
    // Content width is one screen per picture: three pictures in a 375-wide viewer give 1125.
    m_scrollView->setContentSize(QSize(width() * int(m_urls.size()), height()));
    connect(m_scrollView, &ScrollView::didScroll, this, &ShowImageView::layoutPictures);
    layoutPictures();
    // The pictures cover the viewer: its ring, light on their black, is laid over them.
    FocusRingStyle::setDarkGround(this);
    new FocusRingOverlay(this);
}

void ShowImageView::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (!m_scrollView)
        return;
    // The page is read before the width changes so the same picture stays in view. Page 2 at a new
    // width of 400 becomes offset 800.
    const int page = m_scrollView->currentPage();
    m_scrollView->finishAnimation();
    m_scrollView->setGeometry(rect());
    m_scrollView->setContentSize(QSize(width() * int(m_urls.size()), height()));
    m_scrollView->setContentOffset(QPoint(page * width(), 0));
    // Pictures are made for the size they are drawn at: a new size asks for them again.
    qDeleteAll(m_pictures);
    m_pictures.clear();
    layoutPictures();
}

void ShowImageView::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys page as a swipe does.
    if (m_scrollView && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        m_scrollView->pageBy(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    }
    ViewController::keyPressEvent(event);
}

void ShowImageView::layoutPictures()
{
    const int w = width();
    const int h = height();
    // A viewer with no size yet has nothing to lay out, and the page division below needs a
    // non-zero width.
    if (w <= 0 || h <= 0)
        return;
    // Integer division picks the page whose left edge has been passed: offset 799 at width 400 is
    // page 1, and offset 800 is page 2.
    const int current = m_scrollView->contentOffset().x() / w;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (std::abs(it.key() - current) > NeighbourPages) {
            delete it.value();
            it = m_pictures.erase(it);
        } else {
            ++it;
        }
    }
    for (int page = current - NeighbourPages; page <= current + NeighbourPages; ++page) {
        // Pages outside the list are skipped, and so are pages that already have a view, so
        // scrolling within one page creates nothing.
        if (page < 0 || page >= m_urls.size() || m_pictures.contains(page))
            continue;
        auto *view = new QLabel(m_scrollView->contentView());
        view->setObjectName(QStringLiteral("picture%1").arg(page));
        view->setAlignment(Qt::AlignCenter);
        view->setGeometry(page * w, 0, w, h);
        view->setProperty("url", m_urls.at(page));
        view->setAccessibleName(QStringLiteral("图片%1").arg(page + 1));
        showPicture(view, Image::named(QStringLiteral("default"), view->size(), Qt::KeepAspectRatio));
        // The size is asked for in device pixels: a 400×800 page on a 2x screen asks for 800×1600.
        const QSize drawn = view->size() * view->devicePixelRatio();
        // The view may be deleted before its picture arrives, when it leaves the range or the
        // viewer is resized. The pointer then reads null and the picture is dropped. A null
        // picture leaves the placeholder in place.
        QPointer<QLabel> target(view);
        ImageLoader::shared().fetch(
            m_urls.at(page), view,
            [this, target](const QPixmap &picture) {
                if (!target || picture.isNull())
                    return;
                showPicture(target, picture);
                target->setProperty("loaded", true);
            },
            drawn);
        view->show();
        m_pictures.insert(page, view);
    }
}

void ShowImageView::showPicture(QLabel *view, const QPixmap &picture)
{
    // Aspect fit: the whole picture, as large as the page allows, centred.
    const qreal ratio = view->devicePixelRatio();
    // Scaling is done in device pixels and the ratio is set back afterwards, so the picture keeps
    // full detail on dense screens.
    QPixmap fitted = picture.scaled(view->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    view->setPixmap(fitted);
}
