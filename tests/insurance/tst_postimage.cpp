/*
 * Drives the insurance photo screen against a scripted server and checks four things: how many
 * pages it offers, which slots it fills from photos the server already holds, how each picked
 * photo goes out as its own multipart upload, and what each upload reply does to the slot's state
 * label and to the alerts. Every test function gets a fresh AppHarness from init. It opens the
 * screen through open, which scripts the "baoxian_pic_info" reply before the screen is pushed and
 * waits until that reply has been handled. It then picks photos through pickFor, which pages to
 * the slot first. m_allPosted counts the calls of the screen's all-posted block, so a test can
 * tell whether the closing path ran.
 */
#include "support/AppHarness.h"
#include "support/BusyWorkers.h"
#include "support/PictureFiles.h"
#include "support/RequestProbe.h"

#include "insurance/InsuranceFixtures.h"

#include "insurance/PostImageVC.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/TabBarController.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

// The insurance document photos: five or nine pages by the order's covers, the photos the
// server already has, each picked photo sent on its own, and what each upload answer does.
class TestPostImage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Generated photo files are written here; the directory is shared by every test function of
    // this object and removed when the object is destroyed.
    QTemporaryDir m_photos;
    // Not owned by the test: cleanup only nulls it before resetting the harness, so no later
    // function can reach a screen from an earlier harness.
    PostImageVC *m_screen = nullptr;
    // Reset in init and incremented only by the block that open hands to the screen, so it reads 1
    // exactly when the screen reported every photo in.
    int m_allPosted = 0;

    // The two fragments are spliced in as raw JSON, not quoted, so a caller passes "1" for a
    // number or "\"1\"" for text. For example, picInfo("1", "[]") gives
    // {"code":0,"msg":"","data":{"is_xian_clssx":1,"baoxian_pic":[]}}.
    static QByteArray picInfo(const QByteArray &clssx, const QByteArray &pictures)
    {
        return R"({"code":0,"msg":"","data":{"is_xian_clssx":)" + clssx + R"(,"baoxian_pic":)" + pictures + "}}";
    }

    bool open(const ScriptedResponse &info)
    {
        // The reply must be scripted before the screen is pushed, since the screen asks for it
        // once it is on screen; the probe is created before the push for the same reason, so that
        // reply is counted.
        m_app->server().respond(QStringLiteral("baoxian_pic_info"), info);
        m_app->tabBar()->setSelectedIndex(2);
        FinishedReplies finished;
        m_screen = new PostImageVC;
        // "9001" is the id that fiveOrNinePages and aPickedPhotoOnTheWire later find in the
        // "baoxian_id" form value.
        m_screen->setIdStr(QStringLiteral("9001"));
        m_screen->setAllPostBlock([this] { ++m_allPosted; });
        LoginGate::push(m_app->topScreen(), m_screen);
        // Returns false if the info reply never finishes, so callers wrap open in QVERIFY.
        if (!AppHarness::waitFor([&] { return finished.count(QStringLiteral("baoxian_pic_info")) == 1; }))
            return false;
        // One more event pass lets work posted while handling the reply run before the test looks
        // at the screen.
        QCoreApplication::processEvents();
        return true;
    }

    // Pages to the slot and picks a photo for it as a person would: the file at path, else a
    // small one of this colour.
    void pickFor(int slot, const QColor &color = Qt::darkGreen, QString path = QString())
    {
        // Paging first and comparing the page proves the slot is reachable; on a five-page screen
        // any slot from 5 up fails here instead of clicking a hidden button.
        m_screen->scrollToPage(slot);
        QCOMPARE(m_screen->currentPage(), slot);
        // The generated photo is 40 + slot pixels wide by 30 high, so slot 6 gives 46 x 30 and
        // slot 1 gives 41 x 30, sizes the upload tests find again in the sent JPEG.
        if (path.isEmpty())
            path = InsuranceFixtures::photoFile(m_photos.path(), QStringLiteral("slot%1.jpg").arg(slot),
                                                QSize(40 + slot, 30), color);
        // The upload button raises a source alert and "相册" leads to the file picker. A failing
        // QVERIFY here returns only from pickFor, marking the test failed while the caller carries
        // on.
        m_app->click(m_screen->uploadButton(slot));
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("相册"));
        QVERIFY(m_app->pickPhoto(path));
    }

private slots:
    void init()
    {
        // Runs before every test function and every data row, so each starts with a new app and a
        // zero count.
        m_allPosted = 0;
        m_app = std::make_unique<AppHarness>();
        // The stored defaults are written before launch so they are in place when the app starts;
        // the username value is sent back as the "token" part of uploads.
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("0123456789abcdef0123456789abcdef"));
        m_app->launch();
    }

    void cleanup()
    {
        // Nulled first so nothing refers to the screen while the harness that holds it is torn
        // down.
        m_screen = nullptr;
        m_app.reset();
    }

    // Orders with the vehicle damage cover reach all nine pages, others the first five.
    void fiveOrNinePages_data()
    {
        // Columns: the info reply, the number of reachable pages, and the alert expected after
        // opening, empty when none.
        QTest::addColumn<ScriptedResponse>("reply");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("message");
        // The cover flag is accepted both as the number 1 and as the text "1"; both reach nine
        // pages.
        QTest::newRow("with the damage cover") << ScriptedResponse::json(picInfo("1", "[]")) << 9 << QString();
        QTest::newRow("cover flag as text") << ScriptedResponse::json(picInfo("\"1\"", "[]")) << 9 << QString();
        QTest::newRow("without it") << ScriptedResponse::json(picInfo("0", "[]")) << 5 << QString();
        // A server error, a body that is not JSON and a refusing code all fall back to five pages
        // and show InfoFailedMessage.
        QTest::newRow("failed") << ScriptedResponse::json("{}", 500) << 5 << PostImageVC::InfoFailedMessage;
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>") << 5 << PostImageVC::InfoFailedMessage;
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"订单不存在","data":""})") << 5
                                 << PostImageVC::InfoFailedMessage;
    }

    void fiveOrNinePages()
    {
        QFETCH(ScriptedResponse, reply);
        QFETCH(int, pages);
        QFETCH(QString, message);
        // Each row opens a fresh screen with its own info reply.
        QVERIFY(open(reply));
        QCOMPARE(m_screen->title(), QStringLiteral("上传照片"));
        const RecordedRequest request = m_app->server().last(QStringLiteral("baoxian_pic_info"));
        QCOMPARE(request.formValue(QStringLiteral("baoxian_id")), QStringLiteral("9001"));
        // The alert must be dismissed before paging, so it only has to be tapped in the rows that
        // expect one.
        if (!message.isEmpty()) {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), message);
            m_app->tapAlert(QStringLiteral("确定"));
        }
        QCOMPARE(m_screen->sumCount(), pages);
        // Paging past the end stays on the last reachable page; the wheel pages one at a time.
        m_screen->scrollToPage(8);
        QCOMPARE(m_screen->currentPage(), pages - 1);
        m_screen->scrollToPage(0);
        const QPoint middle = m_screen->mapTo(m_screen->window(), m_screen->rect().center());
        // A wheel delta of -120 is one notch downward, and the screen moves exactly one page, from
        // 0 to 1.
        AppHarness::wheelAt(m_screen->window(), middle, QPoint(0, -120));
        QCOMPARE(m_screen->currentPage(), 1);
        // Even before anything is picked, slot 0 shows a picture and its button reads "上传照片".
        QCOMPARE(m_screen->uploadButton(0)->text(), QStringLiteral("上传照片"));
        QVERIFY(!m_screen->pictureView(0)->pixmap().isNull());
        // Screenshots are taken only for the rows that opened without an alert.
        if (pages == 9) {
            m_screen->scrollToPage(8);
            m_app->screenshot(QStringLiteral("insurance_photos_last_page"));
        } else if (message.isEmpty()) {
            m_screen->scrollToPage(0);
            m_app->screenshot(QStringLiteral("insurance_photos_first_page"));
        }
    }

    // The photos the server has are loaded into their slots; short texts mean none, and a
    // shorter list fills what it covers.
    void thePhotosTheServerHas()
    {
        // Any request under "/kept/" answers with the same red picture.
        m_app->server().respond(QStringLiteral("/kept/"), ScriptedResponse::picture(Qt::red));
        const QByteArray address = "\"" + m_app->server().baseUrl().toUtf8() + "/kept/";
        // The list holds a full address ending in a.png, an empty string, the text "short" and an
        // address ending in d.png. Slots 0 and 3 load and show SentText, slots 1 and 2 stay blank,
        // and the cover flag still gives nine pages.
        QVERIFY(open(ScriptedResponse::json(picInfo("1", "[" + address + "a.png\",\"\",\"short\"," + address + "d.png\"]"))));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("/kept/d.png")));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("/kept/a.png")));
        QCOMPARE(m_screen->stateLabel(0)->text(), PostImageVC::SentText);
        QCOMPARE(m_screen->stateLabel(1)->text(), QString());
        QCOMPARE(m_screen->stateLabel(2)->text(), QString());
        QCOMPARE(m_screen->stateLabel(3)->text(), PostImageVC::SentText);
        QCOMPARE(m_screen->sumCount(), 9);
    }

    // A picked photo goes at once, under its slot's key.
    void aPickedPhotoOnTheWire()
    {
        QVERIFY(open(ScriptedResponse::json(picInfo("1", "[]"))));
        // Holding the upload reply keeps the request in flight, so the sending label and the
        // progress indicator can be seen.
        m_app->server().hold(QStringLiteral("baoxian_pic_upload"));
        // Slot 6 exists only on a nine-page screen, hence the cover flag "1" above.
        pickFor(6);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("baoxian_pic_upload")));
        QCOMPARE(m_screen->stateLabel(6)->text(), PostImageVC::SendingText);
        QVERIFY(ProgressHUD::isShown(m_screen));
        const RecordedRequest request = m_app->server().last(QStringLiteral("baoxian_pic_upload"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        // The parts come in this order: "baoxian_id", "token", then the slot's own key; the photo
        // part is named that key with ".jpg" added. Slot 6's key is "zhengqianfang_zuoce", and its
        // photo is 40 + 6 = 46 pixels wide.
        QCOMPARE(request.partNames(), (QStringList{"baoxian_id", "token", "zhengqianfang_zuoce"}));
        QVERIFY(request.body.contains("name=\"baoxian_id\"\r\n\r\n9001\r\n"));
        QCOMPARE(request.jpegPart("zhengqianfang_zuoce.jpg").size(), QSize(46, 30));
        // QTRY is needed after the release because the label and the indicator change only when
        // the reply is handled.
        m_app->server().release(QStringLiteral("baoxian_pic_upload"));
        QTRY_COMPARE(m_screen->stateLabel(6)->text(), PostImageVC::SentText);
        QTRY_VERIFY(!ProgressHUD::isShown(m_screen));
    }

    // A photo of a 48 MP phone camera goes up at a size a server takes, 2048 pixels on its
    // long side; a photo chosen for the next slot while it is still being read goes up as
    // well, each under its own slot's key.
    void phonePhotosForTwoSlots()
    {
        QVERIFY(open(ScriptedResponse::json(picInfo("1", "[]"))));
        m_app->server().hold(QStringLiteral("baoxian_pic_upload"));
        const QString phone = m_photos.filePath(QStringLiteral("phone.jpg"));
        // An 8000 x 6000 photo. Scaling its long side to 2048 gives 6000 * 2048 / 8000 = 1536 for
        // the short side, which is what the server must receive.
        QVERIFY(PictureFiles::save(phone, PictureFiles::flatJpeg(QSize(8000, 6000), Qt::darkGreen)));
        // While busy is held no upload may have gone out, as the count of 0 checks below; letGo
        // releases it, and then both uploads have to arrive.
        BusyWorkers busy;
        pickFor(0, Qt::darkGreen, phone);
        // The second pick waits until the window is active again after the first picker has
        // closed.
        QTRY_VERIFY(m_screen->window()->isActiveWindow());
        pickFor(1);
        QTRY_VERIFY(m_screen->window()->isActiveWindow());
        QCOMPARE(m_app->server().count(QStringLiteral("baoxian_pic_upload")), 0);
        busy.letGo();
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("baoxian_pic_upload"), 2));
        QMap<QString, QSize> sent;
        for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("baoxian_pic_upload"))) {
            // The slot key is the third part name; value(2) gives an empty key when a request has
            // fewer parts, which then fails the comparison.
            const QString key = request.partNames().value(2);
            sent.insert(key, request.jpegPart((key + QStringLiteral(".jpg")).toUtf8()).size());
        }
        // Slot 0 goes under "xsz_z" at the scaled 2048 x 1536, and slot 1 under "xsz_f" at its
        // generated 41 x 30.
        QCOMPARE(sent, (QMap<QString, QSize>{{QStringLiteral("xsz_z"), QSize(2048, 1536)},
                                             {QStringLiteral("xsz_f"), QSize(41, 30)}}));
        m_app->server().release(QStringLiteral("baoxian_pic_upload"));
        QTRY_COMPARE(m_screen->stateLabel(0)->text(), PostImageVC::SentText);
        QTRY_COMPARE(m_screen->stateLabel(1)->text(), PostImageVC::SentText);
    }

    // A photo shows whole, at its own proportions (a 640 x 480 one is 4 : 3 in its tall slot),
    // and so do the samples and a photo the server has.
    void photosKeepTheirProportions()
    {
        m_app->server().respond(QStringLiteral("/kept/"), ScriptedResponse::picture(Qt::red));
        const QByteArray address = "\"" + m_app->server().baseUrl().toUtf8() + "/kept/a.png\"";
        QVERIFY(open(ScriptedResponse::json(picInfo("1", "[" + address + "]"))));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("/kept/a.png")));
        // The upload is held so the picked photo stays in its slot, unaffected by any reply, while
        // it is measured.
        m_app->server().hold(QStringLiteral("baoxian_pic_upload"));
        m_screen->scrollToPage(1);
        const QString path = InsuranceFixtures::photoFile(m_photos.path(), QStringLiteral("wide.jpg"), QSize(640, 480),
                                                          Qt::darkGreen);
        m_app->click(m_screen->uploadButton(1));
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("相册"));
        QVERIFY(m_app->pickPhoto(path));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("baoxian_pic_upload")));
        m_app->screenshot(QStringLiteral("insurance_photo_picked"));

        // The coloured part of the slot as painted.
        const auto paintedBox = [](QLabel *slot, int hueLow, int hueHigh) {
            const QImage shown = slot->grab().toImage();
            QRect box;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    if (c.hsvSaturation() > 150 && c.value() > 60 && c.hsvHue() >= hueLow && c.hsvHue() <= hueHigh)
                        box |= QRect(x, y, 1, 1);
                }
            return box;
        };
        // Hue 100 to 140 catches the dark green of the picked photo, which has hue 120.
        const QRect picked = paintedBox(m_screen->pictureView(1), 100, 140);
        QVERIFY(!picked.isEmpty());
        // 640 / 480 is about 1.333, and the painted box must come within 0.05 of it.
        QVERIFY2(qAbs(double(picked.width()) / picked.height() - 4.0 / 3) < 0.05,
                 qPrintable(QStringLiteral("%1 x %2").arg(picked.width()).arg(picked.height())));
        // The photo fills the slot's full width, with its height set by its own ratio.
        QCOMPARE(picked.width(), m_screen->pictureView(1)->width());

        // The server's picture is 12 x 5.
        QTRY_VERIFY(!paintedBox(m_screen->pictureView(0), 0, 10).isEmpty());
        const QRect kept = paintedBox(m_screen->pictureView(0), 0, 10);
        QVERIFY2(qAbs(double(kept.width()) / kept.height() - 12.0 / 5) < 0.1,
                 qPrintable(QStringLiteral("%1 x %2").arg(kept.width()).arg(kept.height())));
        // Released so the held upload is not left pending when cleanup tears the harness down.
        m_app->server().release(QStringLiteral("baoxian_pic_upload"));
    }

    void whatEachUploadAnswerDoes_data()
    {
        QTest::addColumn<ScriptedResponse>("reply");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");   // empty: no alert
        // A "data" of 0 counts as all photos in, whether it is the number 0 or the text "0". A
        // positive count or no "data" at all only marks the slot sent, with no alert.
        QTest::newRow("more to come") << ScriptedResponse::json(R"({"code":0,"msg":"","data":3})") << PostImageVC::SentText
                                      << QString();
        QTest::newRow("no data") << ScriptedResponse::json(R"({"code":0,"msg":""})") << PostImageVC::SentText << QString();
        QTest::newRow("all in") << ScriptedResponse::json(R"({"code":0,"msg":"","data":0})") << PostImageVC::SentText
                                << PostImageVC::AllSentMessage;
        QTest::newRow("all in, as text") << ScriptedResponse::json(R"({"code":0,"data":"0"})") << PostImageVC::SentText
                                         << PostImageVC::AllSentMessage;
        // A refusing code shows the server's own "msg" text and marks the slot not sent.
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"请上传JPEG格式的照片","data":0})")
                                 << PostImageVC::NotSentText << QStringLiteral("请上传JPEG格式的照片");
        // A body that is not JSON, a body without "code" and a 500 status all give
        // UploadFailedMessage.
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>") << PostImageVC::NotSentText
                                  << PostImageVC::UploadFailedMessage;
        QTest::newRow("no code") << ScriptedResponse::json(R"({"data":0})") << PostImageVC::NotSentText
                                 << PostImageVC::UploadFailedMessage;
        QTest::newRow("server error") << ScriptedResponse::json("{}", 500) << PostImageVC::NotSentText
                                      << PostImageVC::UploadFailedMessage;
    }

    void whatEachUploadAnswerDoes()
    {
        QFETCH(ScriptedResponse, reply);
        QFETCH(QString, state);
        QFETCH(QString, message);
        // Five pages are enough here, since slot 2 is on the third page.
        QVERIFY(open(ScriptedResponse::json(picInfo("0", "[]"))));
        m_app->server().respond(QStringLiteral("baoxian_pic_upload"), reply);
        FinishedReplies finished;
        pickFor(2);
        // The probe counts every finished upload from its creation onward, which is why the retry
        // below waits for a count of 2.
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("baoxian_pic_upload")) == 1; }));
        QCoreApplication::processEvents();
        QCOMPARE(m_screen->stateLabel(2)->text(), state);
        // The picked photo stays shown whatever the answer.
        QVERIFY(!m_screen->pictureView(2)->pixmap().isNull());
        if (message.isEmpty()) {
            QVERIFY(!m_app->alert());
            return;
        }
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        // A QPointer is needed because tapping the all-in alert destroys the screen, and m_screen
        // would then dangle.
        QPointer<PostImageVC> screen(m_screen);
        m_app->tapAlert(QStringLiteral("确定"));
        if (message == PostImageVC::AllSentMessage) {
            QTRY_VERIFY(!screen);
            // The all-posted block ran exactly once.
            QCOMPARE(m_allPosted, 1);
            return;
        }
        QCOMPARE(m_allPosted, 0);
        // A photo that did not arrive can be picked again, and goes again.
        m_app->server().respond(QStringLiteral("baoxian_pic_upload"), ScriptedResponse::json(R"({"code":0,"data":2})"));
        // A different colour gives a different photo for the same slot.
        pickFor(2, Qt::darkMagenta);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("baoxian_pic_upload")) == 2; }));
        QTRY_COMPARE(m_screen->stateLabel(2)->text(), PostImageVC::SentText);
    }
};

// QTEST_MAIN builds the application object and runs every private slot in order. The .moc include
// is required because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestPostImage)
#include "tst_postimage.moc"
