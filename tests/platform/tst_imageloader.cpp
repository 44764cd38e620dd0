#include "support/AppHarness.h"

#include "platform/Image.h"
#include "platform/ImageLoader.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>

// Remote pictures: what is fetched at all, the size they are kept at, and the memory they may
// take.
class TestImageLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    static QByteArray pngOf(const QSize &size, QImage::Format format = QImage::Format_RGB32)
    {
        QImage image(size, format);
        image.fill(0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    static ScriptedResponse picture(const QByteArray &bytes, int status = 200)
    {
        ScriptedResponse response;
        response.status = status;
        response.body = bytes;
        response.contentType = "image/png";
        return response;
    }

    QString url(const QString &path) const { return m_app->server().baseUrl() + path; }

    // Fetches url and waits for the answer.
    static QPixmap fetched(const QString &address, const QSize &drawnSize = QSize())
    {
        bool done = false;
        QPixmap result;
        ImageLoader::shared().fetch(address, nullptr, [&](const QPixmap &picture) { result = picture; done = true; },
                                    drawnSize);
        AppHarness::waitFor([&] { return done; });
        return result;
    }

private slots:
    void init()
    {
        ImageLoader::shared().clear();
        ImageLoader::shared().setMemoryBudget(ImageLoader::DefaultMemoryBudget);
        m_app = std::make_unique<AppHarness>();
    }
    void cleanup() { m_app.reset(); }

    // A view shows the picture decoded no larger than it is drawn, proportions kept; views
    // waiting for one address share one download.
    void pictureIsDecodedForItsView_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("large logo in a small view") << QSize(400, 300) << QSize(60, 60) << QSize(80, 60);
        QTest::newRow("banner at its drawn size") << QSize(750, 250) << QSize(375, 125) << QSize(375, 125);
        QTest::newRow("small picture is not enlarged") << QSize(12, 5) << QSize(60, 60) << QSize(12, 5);
    }
    void pictureIsDecodedForItsView()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, view);
        QFETCH(QSize, kept);
        m_app->server().respond(QStringLiteral("/logo.png"), picture(pngOf(natural)));
        const QString address = url(QStringLiteral("/logo.png"));
        QLabel first;
        QLabel second;
        for (QLabel *label : {&first, &second}) {
            label->setScaledContents(true);
            label->resize(view);
            ImageLoader::shared().load(label, address, QStringLiteral("add_car"));
            QCOMPARE(label->pixmap().cacheKey(), Image::named(QStringLiteral("add_car")).cacheKey());
        }
        QTRY_COMPARE(first.pixmap().size(), kept);
        QCOMPARE(second.pixmap().size(), kept);
        QCOMPARE(m_app->server().count(QStringLiteral("/logo.png")), 1);

        // Shown again at once, from memory.
        QLabel again;
        again.setScaledContents(true);
        again.resize(view);
        ImageLoader::shared().load(&again, address, QStringLiteral("add_car"));
        QCOMPARE(again.pixmap().size(), kept);
        QCOMPARE(m_app->server().count(QStringLiteral("/logo.png")), 1);
    }

    // A fixed-size view that stretches its picture is given the placeholder at its own size, one
    // copy shared by all such views, and looks as it would with the picture scaled by itself.
    void fixedViewsShareAPlaceholderOfTheirSize()
    {
        QLabel first;
        QLabel second;
        for (QLabel *label : {&first, &second}) {
            label->setScaledContents(true);
            label->setFixedSize(87, 87);
            ImageLoader::shared().load(label, QString(), QStringLiteral("default"));
        }
        QCOMPARE(first.pixmap().deviceIndependentSize().toSize(), QSize(87, 87));
        QCOMPARE(first.pixmap().cacheKey(), second.pixmap().cacheKey());

        QLabel scaledByItself;
        scaledByItself.setScaledContents(true);
        scaledByItself.setFixedSize(87, 87);
        scaledByItself.setPixmap(Image::named(QStringLiteral("default")));
        QCOMPARE(first.grab().toImage(), scaledByItself.grab().toImage());
    }

    // What cannot be had leaves the placeholder and is not kept; an address that is not on the
    // web is never asked for.
    void pictureThatCannotBeHadKeepsThePlaceholder_data()
    {
        QTest::addColumn<QString>("address");   // "%1" stands for the server
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<int>("requests");
        QTest::newRow("more bytes than the limit")
            << QStringLiteral("%1/big.png") << picture(QByteArray(ImageLoader::MaxPictureBytes + 1, 'x')) << 1;
        QTest::newRow("more pixels than the limit")
            << QStringLiteral("%1/wide.png") << picture(pngOf(QSize(5000, 5000), QImage::Format_Mono)) << 1;
        QTest::newRow("not a picture") << QStringLiteral("%1/page.png")
                                       << ScriptedResponse::json("<html>404</html>") << 1;
        QTest::newRow("error status") << QStringLiteral("%1/gone.png") << picture(pngOf(QSize(8, 8)), 404) << 1;
        QTest::newRow("file on this machine") << QStringLiteral("file:///etc/hosts") << ScriptedResponse() << 0;
        QTest::newRow("bare path") << QStringLiteral("/etc/hosts") << ScriptedResponse() << 0;
    }
    void pictureThatCannotBeHadKeepsThePlaceholder()
    {
        QFETCH(QString, address);
        QFETCH(ScriptedResponse, response);
        QFETCH(int, requests);
        const QString target = address.contains(QLatin1String("%1")) ? address.arg(m_app->server().baseUrl()) : address;
        m_app->server().setDefaultResponse(response);
        QLabel view;
        view.setScaledContents(true);
        view.resize(60, 60);
        ImageLoader::shared().load(&view, target, QStringLiteral("add_car"));
        // A fetch of the same address ends with the view's.
        QVERIFY(fetched(target).isNull());
        QCOMPARE(view.pixmap().cacheKey(), Image::named(QStringLiteral("add_car")).cacheKey());
        QVERIFY(!ImageLoader::shared().isCached(target));
        QCOMPARE(m_app->server().requests().size(), requests);
    }

    // Within the memory budget, the picture used longest ago goes first.
    void leastRecentlyUsedPictureGoesFirst()
    {
        for (const char *name : {"/a.png", "/b.png", "/c.png"})
            m_app->server().respond(QLatin1String(name), picture(pngOf(QSize(100, 100))));
        const qint64 onePicture = 100 * 100 * 4;
        ImageLoader::shared().setMemoryBudget(2 * onePicture + onePicture / 2);
        const QString a = url(QStringLiteral("/a.png"));
        const QString b = url(QStringLiteral("/b.png"));
        const QString c = url(QStringLiteral("/c.png"));
        QVERIFY(!fetched(a).isNull());
        QVERIFY(!fetched(b).isNull());
        QVERIFY(!fetched(a).isNull());   // from memory; a is now the most recent
        QCOMPARE(m_app->server().count(QStringLiteral("/a.png")), 1);
        QVERIFY(!fetched(c).isNull());
        QVERIFY(ImageLoader::shared().isCached(a));
        QVERIFY(!ImageLoader::shared().isCached(b));
        QVERIFY(ImageLoader::shared().isCached(c));
        QVERIFY(ImageLoader::shared().memoryUsed() <= ImageLoader::shared().memoryBudget());
    }

    // A picture kept small for one view is fetched again for a larger one.
    void largerViewGetsALargerPicture()
    {
        m_app->server().respond(QStringLiteral("/logo.png"), picture(pngOf(QSize(400, 400))));
        const QString address = url(QStringLiteral("/logo.png"));
        QCOMPARE(fetched(address, QSize(50, 50)).size(), QSize(50, 50));
        QCOMPARE(fetched(address, QSize(40, 40)).size(), QSize(50, 50));
        QCOMPARE(fetched(address, QSize(200, 200)).size(), QSize(200, 200));
        QCOMPARE(m_app->server().count(QStringLiteral("/logo.png")), 2);
    }

    // Downloads still out at exit are dropped without calling anyone back.
    void resetDropsDownloadsStillOut()
    {
        m_app->server().respond(QStringLiteral("/slow.png"), picture(pngOf(QSize(8, 8))));
        m_app->server().hold(QStringLiteral("/slow.png"));
        bool called = false;
        ImageLoader::shared().fetch(url(QStringLiteral("/slow.png")), nullptr, [&](const QPixmap &) { called = true; });
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("/slow.png")));
        ImageLoader::shared().reset();
        m_app->server().release(QStringLiteral("/slow.png"));
        QVERIFY(!fetched(url(QStringLiteral("/slow.png"))).isNull());
        QVERIFY(!called);
    }
};

QTEST_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
