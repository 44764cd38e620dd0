/*
 * Runs the whole application through AppHarness against a scripted server and checks that server
 * text reaches the screen as characters. Alert messages stay literal and bounded in length,
 * refusals with no usable message get a fixed fallback, and the shop and car lists draw no markup.
 * refusedLogin scripts a login_user refusal, opens the login screen from the third tab, types
 * fixed credentials and waits for the alert. init builds a fresh harness and cleanup drops it, so
 * scripted responses and stored defaults never carry over between rows.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/LoginViewController.h"
#include "garage/MyCarViewController.h"
#include "platform/AlertController.h"
#include "platform/TabBarController.h"
#include "shell/LoginGate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Text from a server or a user is shown as it is: markup in it is never drawn, and a picture
// it names is never read.
class TestPlainText : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // findChildren does not filter by visibility, so hidden labels under the window are returned
    // too.
    QList<QLabel *> labelsShowing(const QString &part) const
    {
        QList<QLabel *> found;
        for (QLabel *label : m_app->window()->findChildren<QLabel *>())
            if (label->text().contains(part))
                found.append(label);
        return found;
    }

    // Logs in against a refusal of this body and waits for the alert it shows.
    AlertController *refusedLogin(const QByteArray &reply)
    {
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::json(reply));
        m_app->launchToTabBar();
        // Selecting the third tab first makes topScreen that tab's screen, and the login screen is
        // pushed over it.
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::pushLogin(m_app->topScreen());
        auto *login = m_app->top<LoginViewController>();
        // The helper returns null instead of failing, because QVERIFY can only be used in a
        // function returning void; callers verify the pointer.
        if (!login)
            return nullptr;
        m_app->type(login->username(), QStringLiteral("13800000000"));
        m_app->type(login->password(), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        return m_app->waitForAlert() ? m_app->alert() : nullptr;
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    // An alert shows at most a screenful of a server's message, cut with "…", and never half
    // a character.
    void alertShowsAScreenfulOfTheServersMessage_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("shown");
        // A screenful is MaxMessageCharacters copies of one CJK character. The 1 M-character
        // message is expected to be cut to exactly that, plus "…".
        const QString screenful = QString(AlertController::MaxMessageCharacters, QChar(u'错'));
        QTest::newRow("2 MB on one line") << QString(1024 * 1024, QChar(u'错')) << screenful + QStringLiteral("…");
        // From 5000 lines, only the first MaxMessageLines, joined by newlines and followed by "…",
        // are expected.
        QStringList lines(5000, QStringLiteral("第N行"));
        QTest::newRow("thousands of lines")
            << lines.join(QLatin1Char('\n'))
            << QStringList(lines.mid(0, AlertController::MaxMessageLines)).join(QLatin1Char('\n')) + QStringLiteral("…");
        // The text is one character short of the bound, and each emoji is a surrogate pair of two
        // QChars. A cut at the bound would keep half of the first emoji, so the expected text
        // drops it whole.
        const QString beforeEmoji(AlertController::MaxMessageCharacters - 1, QChar(u'a'));
        QTest::newRow("an emoji across the bound")
            << beforeEmoji + QStringLiteral("😀😀") << beforeEmoji + QStringLiteral("…");
        // A message exactly at the bound is shown unchanged, with no ellipsis.
        QTest::newRow("a screenful stays whole") << screenful << screenful;
    }
    void alertShowsAScreenfulOfTheServersMessage()
    {
        QFETCH(QString, msg);
        QFETCH(QString, shown);
        // QJsonObject escapes the message, so newlines and any quotes survive in the body. A code
        // of 1 makes the reply a refusal.
        const QByteArray reply = QJsonDocument(QJsonObject{{QStringLiteral("code"), 1}, {QStringLiteral("msg"), msg}})
                                     .toJson(QJsonDocument::Compact);
        AlertController *alert = refusedLogin(reply);
        QVERIFY(alert);
        QCOMPARE(alert->message(), shown);
        // Both the alert's stored message and the label actually drawn must match.
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(), shown);
        // Spaces in the data tag become underscores to form the screenshot name.
        m_app->screenshot(QStringLiteral("alert_bounded_message_%1").arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }

    // A refusal whose "msg" is no text, or empty, still says something.
    void aRefusalNeverShowsAnEmptyAlert_data()
    {
        QTest::addColumn<QByteArray>("msg");
        QTest::newRow("object") << QByteArray("{}");
        QTest::newRow("array") << QByteArray("[\"失败\"]");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("number") << QByteArray("404");
        QTest::newRow("true") << QByteArray("true");
        QTest::newRow("empty text") << QByteArray("\"\"");
        // In C++ the escaped backslash leaves \n in the JSON, so the message is spaces and a
        // newline, which must count as empty too.
        QTest::newRow("blank text") << QByteArray("\"  \\n \"");
    }
    void aRefusalNeverShowsAnEmptyAlert()
    {
        QFETCH(QByteArray, msg);
        AlertController *alert = refusedLogin(R"({"code":1,"msg":)" + msg + "}");
        QVERIFY(alert);
        // Every row expects the same fixed fallback text.
        QCOMPARE(alert->message(), QStringLiteral("服务器返回异常，请稍后重试"));
    }

    void alertShowsTheServersMessageLiterally()
    {
        // The img source points into the harness's data directory, so a rich-text render would
        // resolve a real path there.
        const QString markup = QStringLiteral("<img src='%1/secret.png'>请<b>重试</b>").arg(m_app->dataDir());
        m_app->server().respond(QStringLiteral("login_user"),
                                ScriptedResponse::json(R"({"code":1,"msg":")" + markup.toUtf8() + R"("})"));
        m_app->launchToTabBar();
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::pushLogin(m_app->topScreen());
        auto *login = m_app->top<LoginViewController>();
        QVERIFY(login);
        m_app->type(login->username(), QStringLiteral("13800000000"));
        m_app->type(login->password(), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(m_app->waitForAlert());

        auto *message = m_app->alert()->findChild<QLabel *>(QStringLiteral("alertMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(), markup);
        // Equal text alone proves nothing, because a label that renders markup still returns the
        // same text(). The format must be PlainText.
        QCOMPARE(message->textFormat(), Qt::PlainText);
        auto *title = m_app->alert()->findChild<QLabel *>(QStringLiteral("alertTitle"));
        QVERIFY(title);
        QCOMPARE(title->textFormat(), Qt::PlainText);
    }

    // Whatever shows a server's shop or car texts shows the markup as characters.
    void listsShowTheServersTextLiterally()
    {
        m_app->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(R"({"code":0,"data":{
            "fujin_shop_list":[{"shop_id":"1","shop_name":"<b>粗体店</b>","shop_addr":"<a href='x'>链接路</a>",
                                "distance_str":"<i>1km</i>"}]}})"));
        m_app->server().respond(QStringLiteral("car_manger"), ScriptedResponse::json(R"({"code":0,"data":[
            {"car_id":"1","car_logo":"brand_dazhong","car_name":"<h1>大众</h1>","car_no":"<u>鲁A1</u>","is_default":"1"}]})"));
        // A stored username is set before launch, and the test then expects loginOrNO to lead to
        // the car_manger request.
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("0123456789abcdef0123456789abcdef"));
        m_app->launchToTabBar();
        // Waiting for exactly one finished index_data reply ensures the shop list has been filled
        // before the labels are scanned.
        FinishedReplies finished;
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) == 1; }));

        m_app->tabBar()->setSelectedIndex(2);
        auto *garage = new MyCarViewController;
        LoginGate::loginOrNO(m_app->topScreen(), garage);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("car_manger")));
        // QTRY polls until the garage holds its one car, and processEvents then lets the pending
        // updates reach the labels.
        QTRY_COMPARE(garage->dataArray().size(), 1);
        QCoreApplication::processEvents();

        // Every label containing "<" (shop name, address, distance, car name, plate) must be plain
        // text. A failure message names the label and its text.
        for (QLabel *label : labelsShowing(QStringLiteral("<")))
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
    }
};

// This test shows widgets, so it needs the full GUI application main.
QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
