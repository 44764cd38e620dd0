#include "platform/PageControl.h"
#include "platform/RepeatingTimer.h"
#include "platform/ScrollView.h"
#include "shops/BannerCarousel.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

// The banner carousel on a clock driven by hand: each tick is RepeatingTimer::fire(), each
// slide ends with ScrollView::finishAnimation(). The pictures' URLs are not web addresses, so
// nothing is fetched and the event loop never runs: the real timer cannot tick in between.
class TestBannerCarousel : public QObject
{
    Q_OBJECT

    static constexpr int W = 375;

    struct Fixture
    {
        QWidget page;
        QWidget banner{&page};
        BannerCarousel carousel{&banner, &page, W};

        explicit Fixture(const QStringList &urls)
        {
            page.resize(W, 600);
            carousel.createScrollView(urls);
        }
        void tick()
        {
            carousel.timer()->fire();
            carousel.scrollView()->finishAnimation();
        }
        int position() const { return carousel.position(); }
        int dot() const { return carousel.page()->currentPage(); }
        // The picture URL of every position, left to right.
        QStringList shown() const
        {
            QStringList urls;
            for (int position = 0; position < carousel.positionCount(); ++position)
                urls << carousel.urlAt(position);
            return urls;
        }
        // The URL the picture view lying on the position in view loads.
        QString inView() const
        {
            const int x = carousel.scrollView()->contentOffset().x();
            for (QLabel *picture : carousel.pictures())
                if (picture->isVisibleTo(&page) && picture->geometry().left() == x)
                    return picture->property("imageLoaderUrl").toString();
            return QString();
        }
    };

private slots:
    void picturesWrapWithACopyAtEachEnd()
    {
        Fixture f({"A", "B", "C"});
        QCOMPARE(f.shown(), (QStringList{"C", "A", "B", "C", "A"}));
        QCOMPARE(f.carousel.scrollView()->contentSize(), QSize(W * 5, 125));
        QCOMPARE(f.carousel.page()->numberOfPages(), 3);
        QCOMPARE(f.carousel.page()->geometry(), QRect(W - 100, 125, 100, 20));
        QCOMPARE(f.carousel.timer()->interval(), 2000);
        QCOMPARE(f.position(), 1);
        QCOMPARE(f.dot(), 0);
    }

    void timerArmsThenSlidesOnePictureAndWraps()
    {
        Fixture f({"A", "B", "C"});
        f.tick();   // arms only
        QCOMPARE(f.position(), 1);
        QCOMPARE(f.carousel.timerCount(), 2);

        QCOMPARE(f.inView(), QStringLiteral("A"));
        const QList<QPair<int, int>> expected = {{2, 1}, {3, 2}, {4, 0}, {2, 1}, {3, 2}};
        for (const auto &[position, dot] : expected) {
            f.carousel.timer()->fire();
            QVERIFY(f.carousel.scrollView()->isAnimating());
            f.carousel.scrollView()->finishAnimation();
            QCOMPARE(f.position(), position);
            QCOMPARE(f.dot(), dot);
            QCOMPARE(f.inView(), f.carousel.urlAt(position));
        }
    }

    void dragPausesAndDecelerationResumes()
    {
        Fixture f({"A", "B", "C"});
        f.tick();
        f.tick();
        QCOMPARE(f.position(), 2);

        // Dragging back from B to A.
        f.carousel.scrollView()->dragBy(W);
        QCOMPARE(f.position(), 1);
        QCOMPARE(f.dot(), 0);
        QVERIFY(!f.carousel.timer()->isPaused());
        QCOMPARE(f.carousel.timerCount(), 0);
        f.tick();   // the first tick after a drag only arms again
        QCOMPARE(f.position(), 1);

        // Dragging back from A lands on the copy of C and jumps to C itself.
        f.carousel.scrollView()->dragBy(W);
        QCOMPARE(f.position(), 3);
        QCOMPARE(f.dot(), 2);

        f.carousel.scrollViewWillBeginDragging();
        QVERIFY(f.carousel.timer()->isPaused());
        f.carousel.scrollViewDidEndDecelerating();
        QVERIFY(!f.carousel.timer()->isPaused());
    }

    void singlePictureSlidesInAgain()
    {
        Fixture f({"A"});
        QCOMPARE(f.shown(), (QStringList{"A", "A", "A"}));
        f.tick();
        for (int i = 0; i < 3; ++i) {
            f.tick();
            QCOMPARE(f.position(), 2);
            QCOMPARE(f.dot(), 0);
        }
    }

    void rebuildReplacesThePictures()
    {
        Fixture f({"A", "B", "C"});
        f.tick();
        f.tick();
        f.tick();
        f.tick();
        QCOMPARE(f.position(), 4);

        f.carousel.createScrollView({"X"});
        QCOMPARE(f.shown(), (QStringList{"X", "X", "X"}));
        QCOMPARE(f.carousel.page()->numberOfPages(), 1);
        QVERIFY(f.position() >= 0 && f.position() <= 2);
        const QList<QLabel *> labels = f.page.findChildren<QLabel *>();
        QCOMPARE(labels.size(), 3);
        f.tick();
        QCOMPARE(f.position(), 2);
        QCOMPARE(f.dot(), 0);

        f.carousel.createScrollView({});
        QVERIFY(f.carousel.pictures().isEmpty());
        QCOMPARE(f.carousel.page()->numberOfPages(), 0);
        f.tick();   // an empty banner still ticks without harm
    }

    void manyPicturesKeepFewViews()
    {
        QStringList urls;
        for (int i = 0; i < 5000; ++i)
            urls << QStringLiteral("P%1").arg(i);
        Fixture f(urls);
        QCOMPARE(f.carousel.positionCount(), 5002);
        QVERIFY(f.carousel.pictures().size() <= BannerCarousel::PictureViews);
        QCOMPARE(f.inView(), QStringLiteral("P0"));

        // Dragging back from the first picture lands on the last one, still with few views.
        f.carousel.scrollView()->dragBy(W);
        QCOMPARE(f.position(), 5000);
        QCOMPARE(f.inView(), QStringLiteral("P4999"));
        f.tick();
        f.tick();
        QCOMPARE(f.inView(), QStringLiteral("P0"));
        QVERIFY(f.page.findChildren<QLabel *>().size() <= BannerCarousel::PictureViews);
    }

    void followsTheWidth()
    {
        Fixture f({"A", "B", "C"});
        f.tick();
        f.tick();
        f.carousel.setWidth(320);
        QCOMPARE(f.position(), 2);
        QCOMPARE(f.carousel.scrollView()->width(), 320);
        // The banner keeps its pictures' shape: 145 high at 375 wide, 124 at 320; the dots sit
        // at its bottom right.
        QCOMPARE(f.carousel.scrollView()->height(), 124);
        QCOMPARE(f.carousel.page()->geometry(), QRect(320 - 100, 124 - 20, 100, 20));
        QCOMPARE(f.carousel.pictures().first()->height(), 124);
        QCOMPARE(f.inView(), QStringLiteral("B"));
        QCOMPARE(f.carousel.pictures().first()->width(), 320);
    }

    void timerGoesWithTheCarousel()
    {
        QPointer<RepeatingTimer> timer;
        {
            Fixture f({"A", "B"});
            timer = f.carousel.timer();
            QVERIFY(timer);
        }
        QVERIFY(timer.isNull());
    }
};

QTEST_MAIN(TestBannerCarousel)
#include "tst_bannercarousel.moc"
