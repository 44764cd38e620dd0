#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "booking/ImageVC.h"
#include "booking/PostImageViewController.h"
#include "booking/YuYueCell.h"
#include "payment/PayStatusCheck.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "shell/IsLogin.h"
#include "shell/MoneyField.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {
const QString Token = QStringLiteral("0123456789abcdef0123");
const QByteArray Placed = R"({"code":0,"msg":"","data":{"order_id":"8001"}})";
} // namespace

// The repair payment: the bill photo from the picker, the amount, the upload on the wire, the
// payment choice for the new order and the one comment screen once it is paid.
class TestRepairPayment : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_pictures;

    PostImageViewController *openRepair()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->launchWithHomeHeld();
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
        auto *repair = new PostImageViewController;
        repair->setProperty("shopName", QStringLiteral("修车店"));
        repair->setProperty("shopid", QStringLiteral("2002"));
        repair->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(repair, false);
        return repair;
    }

    // A bill photo file of this size, as a person would have it on disk.
    QString billFile(const QSize &size, const QColor &colour = Qt::darkCyan)
    {
        QImage bill(size, QImage::Format_RGB32);
        bill.fill(colour);
        const QString path = m_pictures.filePath(QStringLiteral("bill_%1x%2.jpg").arg(size.width()).arg(size.height()));
        bill.save(path, "JPEG", 95);
        return path;
    }

    // Taps the bill row, chooses "相册" and picks the file.
    bool pickBill(PostImageViewController *repair, const QString &path)
    {
        m_app->click(repair->billRow());
        if (!m_app->waitForAlert())
            return false;
        m_app->tapAlert(QStringLiteral("相册"));
        return m_app->pickPhoto(path) && AppHarness::waitFor([repair] { return !repair->billPhoto().isNull(); });
    }

private slots:
    void cleanup() { m_app.reset(); }

    void theForm()
    {
        PostImageViewController *repair = openRepair();
        QCOMPARE(repair->title(), QStringLiteral("维修支付"));
        QCOMPARE(repair->shopRow()->text(), QStringLiteral("修车店"));
        QCOMPARE(repair->billRow()->titleLabel()->text(), QStringLiteral("维修单"));
        QCOMPARE(repair->moneyField()->placeholderText(), QStringLiteral("输入价格(请询问商家): 元"));
        QCOMPARE(repair->postButton()->text(), QStringLiteral("支付"));
        QCOMPARE(repair->infoTextView()->toPlainText(), PostImageViewController::notesText());
        QCOMPARE(PostImageViewController::notesText().size(), 80);
        // "30%" stands out from the rest of the notes.
        QTextCursor cursor = repair->infoTextView()->document()->find(QStringLiteral("30%"));
        QVERIFY(!cursor.isNull());
        QTextCursor before = repair->infoTextView()->document()->find(QStringLiteral("实际"));
        QVERIFY(cursor.charFormat().foreground() != before.charFormat().foreground());
        m_app->screenshot(QStringLiteral("washpages_repair_payment"));
    }

    // The bill row: "维修单" stands in the middle of the row's height, the empty preview says
    // "维修单照片", and a picked photo shows at its own proportions.
    void billRowLooksRight()
    {
        PostImageViewController *repair = openRepair();
        QTRY_VERIFY(repair->billRow()->isVisible());
        const auto darkRows = [](const QImage &image, const QRect &part) {
            QRect rows;
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    if (image.pixelColor(x, y).value() < 140)
                        rows |= QRect(part.left(), y, 1, 1);
            return rows;
        };
        const QImage row = repair->billRow()->grab().toImage();
        const QLabel *title = repair->billRow()->titleLabel();
        const QRect text = darkRows(row, title->geometry());
        QVERIFY(!text.isEmpty());
        QVERIFY2(qAbs(text.center().y() - row.height() / 2) <= 2,
                 qPrintable(QStringLiteral("text rows %1..%2 of %3").arg(text.top()).arg(text.bottom()).arg(row.height())));

        QCOMPARE(repair->imageView1()->text(), QStringLiteral("维修单照片"));
        const QImage hint = repair->imageView1()->grab().toImage();
        int marks = 0;
        for (int y = 0; y < hint.height(); ++y)
            for (int x = 0; x < hint.width(); ++x)
                if (hint.pixelColor(x, y).value() < 200)
                    ++marks;
        QVERIFY2(marks > 20, "the hint is not painted");
        m_app->screenshot(QStringLiteral("repair_bill_row_empty"));

        // A wide photo keeps its shape in the preview.
        QVERIFY(pickBill(repair, billFile(QSize(640, 240), Qt::darkCyan)));
        const QImage preview = repair->imageView1()->grab().toImage();
        QRect photo;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x) {
                const QColor c = preview.pixelColor(x, y);
                if (c.hsvSaturation() > 150 && c.hsvHue() > 160 && c.hsvHue() < 200)
                    photo |= QRect(x, y, 1, 1);
            }
        QVERIFY(!photo.isEmpty());
        QVERIFY2(qAbs(double(photo.width()) / photo.height() - 640.0 / 240) < 0.15,
                 qPrintable(QStringLiteral("%1 x %2").arg(photo.width()).arg(photo.height())));
        m_app->screenshot(QStringLiteral("repair_bill_row_photo"));
    }

    // The sample bill opens from the bar, whatever the form holds.
    void sampleBillFromTheBar()
    {
        PostImageViewController *repair = openRepair();
        m_app->type(repair->moneyField(), QStringLiteral("12"));
        QVERIFY(repair->sampleButton());
        QCOMPARE(repair->sampleButton()->text(), QStringLiteral("图片示例"));
        m_app->click(repair->sampleButton());
        QTRY_VERIFY(m_app->top<ImageVC>());
        ImageVC *sample = m_app->top<ImageVC>();
        QCOMPARE(sample->title(), QStringLiteral("示例图片"));
        QVERIFY(!sample->imageView()->pixmap().isNull());
        QVERIFY(sample->hidesBottomBarWhenPushed());
        m_app->screenshot(QStringLiteral("washpages_sample_bill"));
    }

    // The picked photo and the amount go up as the repair order, the photo as a JPEG part
    // after the texts; the new order opens the payment choice, and once the server says it
    // was paid the comment screen opens, once.
    void uploadPayAndComment()
    {
        PostImageViewController *repair = openRepair();
        QVERIFY(pickBill(repair, billFile(QSize(64, 48))));
        QVERIFY(!repair->imageView1()->pixmap().isNull());
        m_app->type(repair->moneyField(), QStringLiteral("88.5"));
        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(Placed));
        m_app->click(repair->postButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));

        const RecordedRequest request = m_app->server().last(QStringLiteral("order_info_submit"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(request.partNames(), (QStringList{"pay_price", "shop_id", "token", "type", "weixiu_info_pic"}));
        QVERIFY(request.body.contains("name=\"pay_price\"\r\n\r\n88.50\r\n"));
        QVERIFY(request.body.contains("name=\"shop_id\"\r\n\r\n2002\r\n"));
        QVERIFY(request.body.contains("name=\"type\"\r\n\r\nweixiu\r\n"));
        const QImage sent = request.jpegPart("weixiu_info_pic.jpg");
        QVERIFY(!sent.isNull());
        QCOMPARE(sent.size(), QSize(64, 48));

        QTRY_COMPARE(m_app->topScreen()->objectName(), QStringLiteral("PayFixVC"));
        QCOMPARE(m_app->topScreen()->property("orderid").toString(), QStringLiteral("8001"));
        QCOMPARE(repair->orderid(), QStringLiteral("8001"));
        // The payment screen goes back at once when it hands the payment over.
        m_app->navigation()->popViewController(false);
        QCOMPARE(m_app->topScreen(), repair);
        QCOMPARE(repair->moneyField()->text(), QStringLiteral("88.5"));
        QVERIFY(!repair->billPhoto().isNull());

        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":"2"})"));
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QTRY_COMPARE(m_app->topScreen()->objectName(), QStringLiteral("PingLunViewController"));
        QCOMPARE(m_app->server().last(QStringLiteral("is_pay_success")).formValue(QStringLiteral("order_id")),
                 QStringLiteral("8001"));
        QCOMPARE(m_app->topScreen()->property("shopid").toString(), QStringLiteral("2002"));
        QCOMPARE(m_app->topScreen()->property("orderid").toString(), QStringLiteral("8001"));
        QVERIFY(!m_app->alert());

        // Back on the form, later returns ask nothing more and open nothing more.
        m_app->navigation()->popViewController(false);
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QCoreApplication::processEvents();
        QCOMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 1);
        QCOMPARE(m_app->topScreen(), repair);
    }

    // What is typed into the amount (key by key, then maybe a paste), what the field shows and
    // what "支付" uploads as "pay_price" with two decimals (empty: nothing goes up). As on the
    // emissions booking, a key the field cannot take leaves the amount as it was and says why,
    // the keys after it wait, and a paste that is no amount is refused whole; while the field
    // holds a refusal nothing goes up and the keyboard goes to the field.
    void typedAmountIsPaid_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("refusal");
        const QString none;
        const QString letters = QStringLiteral("金额只能输入数字和小数点");
        QTest::newRow("120") << "120" << none << "120" << "120.00" << none;
        QTest::newRow("99.9") << "99.9" << none << "99.9" << "99.90" << none;
        QTest::newRow("99.") << "99." << none << "99." << "99.00" << none;
        QTest::newRow(".5") << ".5" << none << ".5" << "0.50" << none;
        QTest::newRow("third decimal") << "99.999" << none << "99.99" << none << QStringLiteral("金额最多两位小数");
        QTest::newRow("second point") << "99.9.5" << none << "99.9" << none << QStringLiteral("金额只能有一个小数点");
        QTest::newRow("decimal comma") << "99,9" << none << "99" << none << letters;
        QTest::newRow("BackSpace takes the comma back") << "99,9\b.9" << none << "99.9" << "99.90" << none;
        QTest::newRow("0.00") << "0.00" << none << "0.00" << none << none;
        QTest::newRow("pasted 66.6") << none << "66.6" << "66.6" << "66.60" << none;
        QTest::newRow("pasted 99.9元") << none << QStringLiteral("99.9元") << none << none << letters;
        QTest::newRow("pasted 1,299") << none << "1,299" << none << none << letters;
    }

    void typedAmountIsPaid()
    {
        QFETCH(QString, keys);
        QFETCH(QString, paste);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        QFETCH(QString, refusal);
        PostImageViewController *repair = openRepair();
        QVERIFY(pickBill(repair, billFile(QSize(32, 32))));
        m_app->server().hold(QStringLiteral("order_info_submit"));
        MoneyField *field = repair->moneyField();
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, keys);
        if (!paste.isEmpty()) {
            QGuiApplication::clipboard()->setText(paste);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->refusal(), refusal);
        QCOMPARE(field->refusalLabel()->isVisibleTo(field), !refusal.isEmpty());
        m_app->click(repair->postButton());
        if (sent.isEmpty()) {
            QCOMPARE(pendingRequests(QStringLiteral("order_info_submit")), 0);
            QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
        } else {
            QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
            QVERIFY(m_app->server().last(QStringLiteral("order_info_submit"))
                        .body.contains("name=\"pay_price\"\r\n\r\n" + sent.toLatin1() + "\r\n"));
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->refusal(), refusal);
        }
        QVERIFY(!m_app->alert());
        if (!refusal.isEmpty())
            m_app->screenshot(QStringLiteral("repair_amount_refused"));
    }

    // Nothing goes up without a photo or without an amount above 0.
    void incompleteFormSendsNothing_data()
    {
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("amount");
        QTest::newRow("no photo") << false << QStringLiteral("88");
        QTest::newRow("amount 0") << true << QStringLiteral("0");
        QTest::newRow("no amount") << true << QString();
        QTest::newRow("letters cannot be typed") << true << QStringLiteral("abc");
    }

    void incompleteFormSendsNothing()
    {
        QFETCH(bool, photo);
        QFETCH(QString, amount);
        PostImageViewController *repair = openRepair();
        if (photo)
            QVERIFY(pickBill(repair, billFile(QSize(32, 32))));
        if (!amount.isEmpty())
            m_app->type(repair->moneyField(), amount);
        m_app->click(repair->postButton());
        QCOMPARE(pendingRequests(QStringLiteral("order_info_submit")), 0);
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
        QVERIFY(!m_app->alert());
    }

    // A photo already chosen stays when the camera turns out to be unavailable.
    void cameraUnavailableKeepsThePhoto()
    {
        PostImageViewController *repair = openRepair();
        QVERIFY(pickBill(repair, billFile(QSize(40, 30))));
        const QImage chosen = repair->billPhoto();
        m_app->click(repair->billRow());
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("相机"));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("相机不可用"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(repair->billPhoto(), chosen);
        QVERIFY(!repair->imageView1()->pixmap().isNull());
    }

    // A refused upload says "上传失败"; the form keeps what the user gave, and nothing is paid.
    void refusedUploadKeepsTheForm_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"请上传账单照片"})");
        QTest::newRow("no order id") << QByteArray(R"({"code":0,"msg":"","data":{}})");
        QTest::newRow("not JSON") << QByteArray("<html>");
    }

    void refusedUploadKeepsTheForm()
    {
        QFETCH(QByteArray, reply);
        PostImageViewController *repair = openRepair();
        QVERIFY(pickBill(repair, billFile(QSize(32, 32))));
        m_app->type(repair->moneyField(), QStringLiteral("20"));
        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(reply));
        m_app->click(repair->postButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("上传失败"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), repair);
        QVERIFY(repair->orderid().isEmpty());
        QCOMPARE(repair->moneyField()->text(), QStringLiteral("20"));
        QVERIFY(repair->postButton()->isEnabled());
    }
};

QTEST_MAIN(TestRepairPayment)
#include "tst_repairpayment.moc"
