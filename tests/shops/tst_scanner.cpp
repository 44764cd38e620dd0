#include "support/AppHarness.h"
#include "support/CameraFrames.h"

#include "garage/MyCarViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/VideoPreview.h"
#include "shell/AppDelegate.h"
#include "shops/ScanningViewController.h"

#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <QTest>
#include <QVideoSink>

using Code = CameraFrames::Code;

// The scanner: the referral code in a code's text, the frame and its shades, the scan line on
// a driven clock, and real pictures of codes handed to it as camera frames, through to the
// garage that takes the code.
class TestScanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    ScanningViewController *openScanner(bool loggedIn = true)
    {
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-scanner-0001"));
        m_app->launchToTabBar();
        if (!m_app->delegate()->openURL(QUrl(QStringLiteral("velmorayangche://scan")), QString()))
            return nullptr;
        return m_app->top<ScanningViewController>();
    }

    // A picture of a code in the middle of the camera's view, handed over as a new frame.
    static void show(ScanningViewController *scanner, Code type, const QString &text, int width, int height)
    {
        const QImage picture = CameraFrames::scene(CameraFrames::code(type, text, width, height), QSize(640, 480));
        scanner->scanner()->videoSink()->setVideoFrame(CameraFrames::frame(picture));
    }

    // Where the frame's middle and side lie on a camera picture of this size, given how the
    // preview fills the view with it: scaled to cover the view, centred, the overhang cut off.
    static QPointF pictureMiddle(const QSize &picture) { return QPointF(picture.width() / 2.0, picture.height() / 2.0); }
    static double frameSideOnPicture(ScanningViewController *scanner, const QSize &picture)
    {
        const double scale = qMax(double(scanner->width()) / picture.width(), double(scanner->height()) / picture.height());
        return scanner->imageView()->width() / scale;
    }

    // The dark part of a picture: its bounding box.
    static QRect darkBox(const QImage &image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 60)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    void referralCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("recognised");
        QTest::addColumn<QString>("code");
        QTest::newRow("id last") << "a=1&id=ABC123" << true << "ABC123";
        QTest::newRow("a parameter after id") << "x=1&id=ABC&uid=7" << true << "ABC";
        QTest::newRow("invitation link") << "http://example.test/reg.html?uid=7&id=VM138000" << true << "VM138000";
        QTest::newRow("ends in &id=") << "a=1&id=" << true << "";
        QTest::newRow("only ?id=") << "x=1?id=ABC" << false << "";
        QTest::newRow("no id") << "http://example.test/" << false << "";
        QTest::newRow("empty text") << "" << false << "";
        QTest::newRow("EAN-13 digits") << "6901234567892" << false << "";
    }
    void referralCode()
    {
        QFETCH(QString, text);
        QFETCH(bool, recognised);
        QFETCH(QString, code);
        const std::optional<QString> read = ScanningViewController::referralCode(text);
        QCOMPARE(read.has_value(), recognised);
        if (recognised)
            QCOMPARE(*read, code);
    }

    // The frame's side, the sweep length and the reader's sideways rectangle.
    void frameGeometry_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("side");
        QTest::addColumn<int>("ticks");
        QTest::newRow("320 wide") << 320.0 << 504.0 << 190.0 << 90;
        QTest::newRow("375 wide") << 375.0 << 603.0 << 217.5 << 103;
    }
    void frameGeometry()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, side);
        QFETCH(int, ticks);
        QCOMPARE(ScanningViewController::frameSide(width), side);
        QCOMPARE(ScanningViewController::sweepTicks(side), ticks);
        const QRectF frame((width - side) / 2, (height - side) / 2, side, side);
        const QRectF interest = ScanningViewController::rectOfInterestByScanViewRect(frame, QSizeF(width, height));
        QCOMPARE(interest, QRectF(((height - side) / 2) / height, ((width - side) / 2) / width, side / height,
                                  side / width));
    }

    // The four shades cover the view around the frame and nothing of it; without a camera
    // the screen says so.
    void frameAndShades()
    {
        ScanningViewController *scanner = openScanner();
        QVERIFY(scanner);
        QCOMPARE(scanner->title(), QStringLiteral("扫描"));
        const QRect frame = scanner->imageView()->geometry();
        QCOMPARE(frame.width(), frame.height());
        QVERIFY((frame.center() - scanner->rect().center()).manhattanLength() <= 1);   // centred to the pixel
        QRegion shaded;
        for (QWidget *shade : scanner->shades()) {
            QVERIFY(!shade->geometry().intersects(frame));
            shaded += shade->geometry();
        }
        QCOMPARE(scanner->shades().size(), 4);
        QCOMPARE(shaded + frame, QRegion(scanner->rect()));
        QCOMPARE(scanner->unavailableLabel()->isVisible(), !scanner->scanner()->hasCamera());
        QCOMPARE(scanner->unavailableLabel()->text(), QStringLiteral("相机不可用"));
        QVERIFY(scanner->scanner()->isRunning());
        m_app->screenshot(QStringLiteral("scanner"));
    }

    // Each tick moves the line 2 points; it turns at the bottom of the frame and again at the top.
    void scanLineSweepsOnTheClock()
    {
        ScanningViewController *scanner = openScanner();
        QVERIFY(scanner);
        QCOMPARE(scanner->timer()->interval(), 20);
        const QRect frame = scanner->imageView()->geometry();
        const int ticks = ScanningViewController::sweepTicks(ScanningViewController::frameSide(scanner->width()));
        QCOMPARE(scanner->line()->geometry(), QRect(frame.x() + 5, frame.y() + 5, frame.width() - 10, 1));
        for (int tick = 1; tick <= ticks; ++tick) {
            scanner->timer()->fire();
            QCOMPARE(scanner->line()->y(), frame.y() + 5 + 2 * tick);
        }
        QVERIFY(scanner->upOrdown());
        QVERIFY(scanner->line()->geometry().bottom() <= frame.bottom());
        for (int tick = 1; tick <= ticks; ++tick)
            scanner->timer()->fire();
        QCOMPARE(scanner->line()->y(), frame.y() + 5);
        QVERIFY(!scanner->upOrdown());
        scanner->timer()->fire();
        QCOMPARE(scanner->line()->y(), frame.y() + 7);
    }

    // A QR code with a referral code: the camera stops, the scanner goes, and the garage opens
    // with the code.
    void referralCodeOpensTheGarage()
    {
        QPointer<ScanningViewController> scanner = openScanner();
        QVERIFY(scanner);
        show(scanner, Code::QR, QStringLiteral("http://example.test/reg.html?x=1&id=ABC123&uid=7"), 150, 150);
        QTRY_VERIFY_WITH_TIMEOUT(!scanner, 30000);
        const QList<ViewController *> stack = m_app->navigation()->viewControllers();
        QCOMPARE(stack.size() >= 2, true);
        auto *garage = qobject_cast<MyCarViewController *>(stack.at(1));
        QVERIFY(garage);
        QCOMPARE(garage->tuiGuangMa(), QStringLiteral("ABC123"));
        QVERIFY(garage->hidesBottomBarWhenPushed());
    }

    // The camera's 4:3 picture fills the tall view without being stretched: a black square
    // shows square, and the picture covers the whole view (its sides are cut off).
    void previewFillsTheViewByCropping()
    {
        ScanningViewController *scanner = openScanner();
        QVERIFY(scanner);
        QImage square(160, 160, QImage::Format_ARGB32);
        square.fill(Qt::black);
        scanner->scanner()->videoSink()->setVideoFrame(CameraFrames::frame(CameraFrames::scene(square, QSize(640, 480))));
        QTRY_VERIFY(!scanner->preview()->picture().isNull());
        m_app->screenshot(QStringLiteral("scanner_preview"));
        const QImage shown = scanner->preview()->grab().toImage().scaled(scanner->preview()->size());
        const QRect box = darkBox(shown);
        QVERIFY(!box.isEmpty());
        QVERIFY2(qAbs(box.width() - box.height()) <= 3,
                 qPrintable(QStringLiteral("the square shows %1 x %2").arg(box.width()).arg(box.height())));
        QVERIFY((box.center() - QRect(QPoint(), shown.size()).center()).manhattanLength() <= 3);
        for (const QPoint &corner : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)})
            QCOMPARE(QColor(shown.pixel(corner)), QColor(Qt::lightGray));
    }

    // A code is read wherever it lies in the frame and however large it is, up to one that
    // fills most of the camera's picture; the rest of the picture is not read.
    void readsAnyCodeInsideTheFrame_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("offCentre");
        for (const int side : {60, 120, 200, 300, 400})
            for (const bool offCentre : {false, true})
                QTest::addRow("%d pixels, %s", side, offCentre ? "off-centre" : "centred") << side << offCentre;
    }
    void readsAnyCodeInsideTheFrame()
    {
        QFETCH(int, side);
        QFETCH(bool, offCentre);
        QPointer<ScanningViewController> scanner = openScanner();
        QVERIFY(scanner);
        const QSize pictureSize(640, 480);
        const QString text = QStringLiteral("a=1&id=S%1").arg(side);
        const QImage code = CameraFrames::code(Code::QR, text, side, side);
        // Off the middle by 30% of the frame's side, towards its top right, as far as the
        // picture has room.
        QPointF middle = pictureMiddle(pictureSize);
        if (offCentre) {
            const double room = (pictureSize.height() - code.height()) / 2.0 - 1;
            const double shift = qMin(0.3 * frameSideOnPicture(scanner, pictureSize), room);
            QVERIFY(shift > 10);
            middle += QPointF(shift, -shift);
        }
        QImage picture = CameraFrames::scene({{code, middle.toPoint()}}, pictureSize);
        scanner->scanner()->videoSink()->setVideoFrame(CameraFrames::frame(picture));
        QTRY_VERIFY_WITH_TIMEOUT(!scanner, 30000);
        auto *garage = qobject_cast<MyCarViewController *>(m_app->navigation()->viewControllers().value(1));
        QVERIFY(garage);
        QCOMPARE(garage->tuiGuangMa(), QStringLiteral("S%1").arg(side));
    }

    // Of two codes in view, only the one in the frame is read; the one in the shade above it
    // is not.
    void readsOnlyTheCodeInTheFrame()
    {
        QPointer<ScanningViewController> scanner = openScanner();
        QVERIFY(scanner);
        const QSize pictureSize(640, 480);
        const QPointF middle = pictureMiddle(pictureSize);
        const double half = frameSideOnPicture(scanner, pictureSize) / 2;
        const QImage inside = CameraFrames::code(Code::QR, QStringLiteral("a=1&id=INSIDE"), 90, 90);
        const QImage outside = CameraFrames::code(Code::QR, QStringLiteral("a=1&id=OUTSIDE"), 90, 90);
        const QPoint above = (middle - QPointF(0, half + outside.height() / 2.0 + 10)).toPoint();
        QVERIFY(above.y() - outside.height() / 2 >= 0);
        const QImage picture =
            CameraFrames::scene({{outside, above}, {inside, middle.toPoint()}}, pictureSize);
        scanner->scanner()->videoSink()->setVideoFrame(CameraFrames::frame(picture));
        QTRY_VERIFY_WITH_TIMEOUT(!scanner, 30000);
        auto *garage = qobject_cast<MyCarViewController *>(m_app->navigation()->viewControllers().value(1));
        QVERIFY(garage);
        QCOMPARE(garage->tuiGuangMa(), QStringLiteral("INSIDE"));
    }

    // Any other code: the camera stops for good, "此二维码无法识别", and "确定" closes the scanner.
    void otherCodeIsNotRecognised()
    {
        QPointer<ScanningViewController> scanner = openScanner();
        QVERIFY(scanner);
        show(scanner, Code::EAN13, QStringLiteral("6901234567892"), 240, 80);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("此二维码无法识别"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        QVERIFY(!scanner->scanner()->isRunning());

        // A second code is never read.
        show(scanner, Code::QR, QStringLiteral("a=1&id=LATE"), 150, 150);
        QTest::qWait(100);
        QCOMPARE(AlertController::presented().size(), 1);

        m_app->tapAlert(QStringLiteral("确定"));
        QTRY_VERIFY_WITH_TIMEOUT(!scanner, 30000);
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
    }

    // Leaving the screen stops the camera and the line; coming back starts them again.
    void cameraAndLineStopWhileAway()
    {
        ScanningViewController *scanner = openScanner();
        QVERIFY(scanner);
        auto *over = new ViewController;
        m_app->navigation()->pushViewController(over, false);
        QVERIFY(!scanner->scanner()->isRunning());
        QVERIFY(scanner->timer()->isPaused());
        m_app->navigation()->popViewController(false);
        QVERIFY(scanner->scanner()->isRunning());
        QVERIFY(!scanner->timer()->isPaused());
    }

    void loggedOutGoesToLogin()
    {
        QVERIFY(!openScanner(false));
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("LoginViewController"));
    }
};

QTEST_MAIN(TestScanner)
#include "tst_scanner.moc"
