#include "support/CameraFrames.h"

#include "platform/CodeScanner.h"

#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>

Q_DECLARE_METATYPE(CameraFrames::Code)
Q_DECLARE_METATYPE(ScannedCode::Type)

using Code = CameraFrames::Code;
using Type = ScannedCode::Type;

// The code reader on real pictures of codes made with ZXing's writer: decoded straight, and
// handed to the scanner as camera frames.
class TestCodeScanner : public QObject
{
    Q_OBJECT

    static QList<Type> allTypes() { return {Type::EAN13, Type::EAN8, Type::Code128, Type::QR}; }

private slots:
    void readsEachCodeType_data()
    {
        QTest::addColumn<Code>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Type>("type");
        QTest::newRow("QR with a referral link") << Code::QR << QStringLiteral("http://example.test/reg?uid=7&id=ABC123")
                                                 << 180 << 180 << Type::QR;
        QTest::newRow("QR in Chinese") << Code::QR << QStringLiteral("岚舟养车&id=中文") << 180 << 180 << Type::QR;
        QTest::newRow("EAN-13") << Code::EAN13 << QStringLiteral("6901234567892") << 240 << 80 << Type::EAN13;
        QTest::newRow("EAN-8") << Code::EAN8 << QStringLiteral("96385074") << 200 << 80 << Type::EAN8;
        QTest::newRow("Code 128") << Code::Code128 << QStringLiteral("a=1&id=XY9") << 300 << 80 << Type::Code128;
    }
    void readsEachCodeType()
    {
        QFETCH(Code, code);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Type, type);
        const QImage picture = CameraFrames::scene(CameraFrames::code(code, text, width, height), QSize(640, 480));
        const QList<ScannedCode> codes = CodeScanner::decode(picture, allTypes());
        QCOMPARE(codes.size(), 1);
        QCOMPARE(codes.first().text, text);
        QCOMPARE(codes.first().type, type);
    }

    // Only the types asked for are read, and only inside the rectangle of interest.
    void readsOnlyWhatIsAskedWhereItIsAsked()
    {
        const QImage picture = CameraFrames::scene(CameraFrames::code(Code::QR, QStringLiteral("a&id=1"), 150, 150),
                                                   QSize(640, 480));
        QVERIFY(CodeScanner::decode(picture, {Type::EAN13, Type::Code128}).isEmpty());
        QCOMPARE(CodeScanner::decode(picture, {Type::QR}, QRectF(0.25, 0.25, 0.5, 0.5)).size(), 1);
        QVERIFY(CodeScanner::decode(picture, {Type::QR}, QRectF(0, 0, 0.3, 0.3)).isEmpty());
        QVERIFY(CodeScanner::decode(QImage(), allTypes()).isEmpty());
        QImage blank(320, 240, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        QVERIFY(CodeScanner::decode(blank, allTypes()).isEmpty());
    }

    // Frames reach the reader through the video sink, as the camera's do; the rectangle of
    // interest is given sideways, as the phone's reader takes it. Nothing is read while the
    // scanner is stopped.
    void framesFromTheSinkAreReadWhileRunning()
    {
        CodeScanner scanner;
        scanner.setCodeTypes(allTypes());
        // Upright: x 0.25..0.75, y 0.1..0.9 of the picture.
        scanner.setRectOfInterest(QRectF(0.1, 0.25, 0.8, 0.5));
        QSignalSpy read(&scanner, &CodeScanner::codesRead);
        QSignalSpy frames(&scanner, &CodeScanner::frameChanged);
        // Each frame is a new one, as the camera's are.
        const QImage picture =
            CameraFrames::scene(CameraFrames::code(Code::EAN13, QStringLiteral("6901234567892"), 240, 80), QSize(640, 480));
        const auto frame = [&picture] { return CameraFrames::frame(picture); };
        QVERIFY(frame().isValid());

        scanner.videoSink()->setVideoFrame(frame());
        QTest::qWait(50);
        QCOMPARE(read.count(), 0);   // not started
        QCOMPARE(frames.count(), 0);

        scanner.startRunning();
        scanner.videoSink()->setVideoFrame(frame());
        QVERIFY(read.wait(30000));
        QCOMPARE(frames.count(), 1);
        QCOMPARE(scanner.lastFrame().size(), QSize(640, 480));
        const auto codes = read.first().first().value<QList<ScannedCode>>();
        QCOMPARE(codes.first().text, QStringLiteral("6901234567892"));

        // A frame being read when the scanner stops gives nothing.
        scanner.videoSink()->setVideoFrame(frame());
        scanner.stopRunning();
        QTest::qWait(200);
        QCOMPARE(read.count(), 1);
    }

    // Whether this desktop has a camera or not, the scanner says so and never pretends.
    void cameraInputMatchesTheDesktop()
    {
        CodeScanner scanner;
        QCOMPARE(scanner.addCameraInput(), CodeScanner::cameraAvailable());
        QCOMPARE(scanner.hasCamera(), CodeScanner::cameraAvailable());
    }
};

QTEST_MAIN(TestCodeScanner)
#include "tst_codescanner.moc"
