#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class PageControl;
class QLabel;
class QWidget;
class RepeatingTimer;
class ScrollView;

// The home page's banner: the pictures side by side in a paging scroll view with a copy of
// the last picture before the first and a copy of the first after the last, so that it wraps
// without a visible jump; page dots at its bottom right; and a 2-second timer that slides one picture on (in
// 0.3 s) on every firing but the first after a start or a drag, which only arms it. A drag of
// any of the page's scroll views pauses the timer, the deceleration that ends it resumes it.
// The scroll view, the dots and the timer are made by the first rebuild and kept; the timer
// stops with the carousel. However many pictures there are, only three picture views exist:
// they show the position in view and its two neighbours, and move along as the banner does.
// The banner is as wide as the page and keeps the pictures' proportions: 145 high on a page
// 375 wide, the width they are made for, and higher or lower in proportion on other pages.
class BannerCarousel : public QObject
{
    Q_OBJECT
public:
    static constexpr int Height = 145;        // at DesignWidth
    static constexpr int DesignWidth = 375;
    static constexpr int IntervalMs = 2000;
    static constexpr int SlideMs = 300;
    static constexpr int PictureViews = 3;

    // The banner lies in bannerParent at its top left; the dots lie on dotsParent, at the
    // banner's bottom right.
    BannerCarousel(QWidget *bannerParent, QWidget *dotsParent, int width, QObject *parent = nullptr);

    // The banner's height on a page this wide.
    static int heightForWidth(int width);

    // Builds the pictures again from these URLs (replacing the earlier ones) and resumes the timer.
    void createScrollView(const QStringList &urls);
    // Follows a new width of the page: pictures, content, height and dots, on the same position.
    void setWidth(int width);
    int height() const { return heightForWidth(m_width); }

    void timerAction();
    void scrollViewWillBeginDragging();
    void scrollViewDidEndDecelerating();

    ScrollView *scrollView() const { return m_scrollView; }
    PageControl *page() const { return m_page; }
    RepeatingTimer *timer() const { return m_timer; }
    int timerCount() const { return m_timerCount; }
    // The picture views laid out now (at most PictureViews).
    QList<QLabel *> pictures() const;
    // The picture URL of a position (see position()); empty outside them.
    QString urlAt(int position) const { return m_positions.value(position); }
    int positionCount() const { return int(m_positions.size()); }
    // The position in view: 0 is the copy of the last picture, 1 to n the pictures, n + 1 the
    // copy of the first.
    int position() const;

private:
    int pictureIndex(int position) const;
    // Puts the picture views on the position in view and its neighbours.
    void layoutPictures();

    QWidget *m_bannerParent;
    QWidget *m_dotsParent;
    int m_width;
    int m_count = 0;
    qint32 m_timerCount = 0;
    ScrollView *m_scrollView = nullptr;
    PageControl *m_page = nullptr;
    RepeatingTimer *m_timer = nullptr;
    QStringList m_positions;
    QList<QLabel *> m_pictures;
};
