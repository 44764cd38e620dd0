/*
 * Drives the withdrawal screens against a scripted HTTP server and checks the user_tixian requests
 * they send and the alerts, labels and clipboard contents that follow. Each test function and data
 * row gets a fresh AppHarness from init() and cleanup(). launch() logs in by storing the token
 * before start-up, and open() pushes a screen through LoginGate. The server's respond,
 * respondOnce, hold and release calls set each reply and when it arrives, so a state can be
 * checked before, during and after a reply lands. One DrivenClock, installed for the whole run,
 * replaces the animation timer, so the notice label moves only when a test advances it.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/InviteShareSteps.h"

#include "orders/TiXianViewController.h"
#include "orders/WithdrawCell.h"
#include "orders/WithdrawViewController.h"
#include "orders/YEMoneyViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/ShareClient.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/AppLinks.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QAnimationDriver>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

namespace {
// A clock for animations that moves only when told to.
class DrivenClock : public QAnimationDriver
{
public:
    // Animations started since the last turn of the event loop join the clock first.
    void advanceBy(qint64 ms)
    {
        QCoreApplication::processEvents();
        // m_elapsed only grows. It starts at 0 and each call adds ms, so the time animations see
        // is the sum of every advanceBy since the clock was installed, across all tests, not since
        // the current one began.
        m_elapsed += ms;
        advance();
    }
    // Animations read this counter instead of real time while the driver is installed, so nothing
    // moves between two advanceBy calls.
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};
} // namespace

// The withdrawal pass code and invitation share, the balance page and the bank-card form.
class TestWithdraw : public QObject
{
    Q_OBJECT

    static inline const QString Token = QStringLiteral("0123456789abcdef-token");
    // Made in init() and destroyed in cleanup(), so screens, server scripts and stored defaults
    // never carry over from one test or data row to the next.
    std::unique_ptr<AppHarness> m_app;
    // Installed once in initTestCase and removed in cleanupTestCase, so every notice animation in
    // every test moves only through advanceBy.
    DrivenClock m_clock;

    // The token is stored under "username" before launch; the user_tixian requests checked later
    // must carry this same value. Tab index 2 is selected so that open() pushes from that tab's
    // top screen.
    void launch()
    {
        m_app->setStoredDefault(QStringLiteral("username"), Token);
        m_app->launchToTabBar();
        m_app->tabBar()->setSelectedIndex(2);
    }

    // Pushes through LoginGate from the current top screen, then returns the harness's top screen
    // as T rather than the passed pointer, so the result is whatever actually ended up on top.
    template <class T> T *open(T *screen)
    {
        LoginGate::push(m_app->topScreen(), screen);
        return m_app->top<T>();
    }

    // The page builds its cell after it is pushed, so this polls cell() until it gives one and
    // returns what it found.
    WithdrawCell *openWithdraw()
    {
        auto *page = open(new WithdrawViewController);
        WithdrawCell *cell = nullptr;
        AppHarness::waitFor([&] { return (cell = page->cell()) != nullptr; });
        return cell;
    }

    // Taps "提现" and waits for the reply's alert.
    void withdraw(WithdrawCell *cell)
    {
        m_app->click(cell->WithdrawBtn());
        QVERIFY(m_app->waitForAlert());
    }

    // Types the three fields through the harness and taps the button without waiting for any
    // reply, so the caller can inspect the pending request and the button while a held reply is
    // still out.
    TiXianViewController *fillBankCard(const QString &card, const QString &name, const QString &phone)
    {
        auto *form = open(new TiXianViewController);
        m_app->type(form->cardTF(), card);
        m_app->type(form->nameTF(), name);
        m_app->type(form->phoneTF(), phone);
        m_app->click(form->button());
        return form;
    }

private slots:
    void initTestCase() { m_clock.install(); }
    void cleanupTestCase() { m_clock.uninstall(); }
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    void passCodeShownAndCopied()
    {
        launch();
        // respond, not respondOnce: every user_tixian request in this test gets the same reply.
        m_app->server().respond(QStringLiteral("user_tixian"),
                                ScriptedResponse::json(R"({"code":0,"msg":"提现口令已生成","data":"K7P2 Q9XM"})"));
        WithdrawCell *cell = openWithdraw();
        QCOMPARE(cell->withdrawL()->text(), QStringLiteral("提现"));
        QVERIFY(!cell->fuzhiBtn()->isVisible());

        withdraw(cell);
        // The body must be exactly one pair, the token; any extra field sent by the cell fails
        // this comparison.
        QCOMPARE(m_app->server().last(QStringLiteral("user_tixian")).rawPairs(), QList<QByteArray>{"token=" + Token.toLatin1()});
        QCOMPARE(m_app->alert()->message(), QStringLiteral("提现口令已生成"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(cell->withdrawL()->text(), QStringLiteral("K7P2 Q9XM"));
        QVERIFY(cell->fuzhiBtn()->isVisible());

        // Cleared first so the comparison below proves that the copy button wrote the code, and
        // that nothing was left over from an earlier test.
        QGuiApplication::clipboard()->clear();
        m_app->click(cell->fuzhiBtn());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("K7P2 Q9XM"));
        QVERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("复制成功"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("K7P2 Q9XM"));
    }

    // A code once shown is money the person has not yet copied: another tap on the button whose
    // reply gives no code (a refusal, a malformed answer, a failed request) keeps it there with
    // its copy button. Only a new code replaces it. Before any code, such a reply leaves "提现".
    void aShownCodeOutlivesLaterReplies_data()
    {
        // response is the second reply. message is the alert it must raise. label is the cell text
        // after that alert is closed, which the copy button must also put on the clipboard.
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("label");
        const QString failed = QStringLiteral("服务器返回异常，请稍后重试");
        const QString kept = QStringLiteral("ABCD2345");
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"暂无可提现的邀请奖励","data":""})")
                                 << QStringLiteral("暂无可提现的邀请奖励") << kept;
        QTest::newRow("accepted without a code") << ScriptedResponse::json(R"({"code":0,"msg":"ok","data":""})")
                                                 << failed << kept;
        // "data" holds text but "code" is missing, so this is not a new code and ABCD2345 stays.
        QTest::newRow("no code") << ScriptedResponse::json(R"({"msg":"ok","data":"ABCD"})") << failed << kept;
        QTest::newRow("not JSON") << ScriptedResponse::json("502 Bad Gateway") << failed << kept;
        // An HTTP 502 status counts as a failed request and shows the network message, not the
        // parse-failure message held in failed.
        QTest::newRow("server error") << ScriptedResponse::json("{}", 502) << QStringLiteral("网络异常，请稍后重试")
                                      << kept;
        QTest::newRow("a new code") << ScriptedResponse::json(R"({"code":0,"msg":"提现口令已生成","data":"WXYZ6789"})")
                                    << QStringLiteral("提现口令已生成") << QStringLiteral("WXYZ6789");
    }
    void aShownCodeOutlivesLaterReplies()
    {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        QFETCH(QString, label);
        launch();
        // respondOnce serves the first code only to the first request; the row's own reply, set
        // further down, answers the second.
        m_app->server().respondOnce(QStringLiteral("user_tixian"),
                                    ScriptedResponse::json(R"({"code":0,"msg":"提现口令已生成，金额30.00元","data":"ABCD2345"})"));
        WithdrawCell *cell = openWithdraw();
        withdraw(cell);
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(cell->withdrawL()->text(), QStringLiteral("ABCD2345"));

        // From here on, every user_tixian request gets the row's reply.
        m_app->server().respond(QStringLiteral("user_tixian"), response);
        withdraw(cell);
        QCOMPARE(m_app->alert()->message(), message);
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(cell->withdrawL()->text(), label);
        QVERIFY(cell->fuzhiBtn()->isVisible());
        // Only the refusal row is captured, so there is one image instead of one per row.
        if (QByteArray(QTest::currentDataTag()) == "refused")
            m_app->screenshot(QStringLiteral("withdraw_code_kept_after_refusal"));
        QGuiApplication::clipboard()->clear();
        m_app->click(cell->fuzhiBtn());
        QCOMPARE(QGuiApplication::clipboard()->text(), label);
    }

    void aRefusalBeforeAnyCodeLeavesTheButton()
    {
        launch();
        m_app->server().respond(QStringLiteral("user_tixian"),
                                ScriptedResponse::json(R"({"code":1,"msg":"暂无可提现的邀请奖励","data":""})"));
        WithdrawCell *cell = openWithdraw();
        withdraw(cell);
        QCOMPARE(m_app->alert()->message(), QStringLiteral("暂无可提现的邀请奖励"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(cell->withdrawL()->text(), QStringLiteral("提现"));
        QVERIFY(!cell->fuzhiBtn()->isVisible());
    }

    void oneTapMintsOneCode()
    {
        launch();
        WithdrawCell *cell = openWithdraw();
        // Held after the page is open, so only the tap's request waits. This test sets no reply
        // body, so only the request count and the button state are checked.
        m_app->server().hold(QStringLiteral("user_tixian"));
        m_app->click(cell->WithdrawBtn());
        // The button is disabled as soon as it is tapped, before any reply, so the second click
        // below lands on a disabled button.
        QVERIFY(!cell->WithdrawBtn()->isEnabled());
        m_app->click(cell->WithdrawBtn());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_tixian")));
        // With the first request still held, one pending request means the second tap sent
        // nothing.
        QCOMPARE(pendingRequests(QStringLiteral("user_tixian")), 1);
        m_app->server().release(QStringLiteral("user_tixian"));
        QVERIFY(m_app->waitForAlert());
        QVERIFY(cell->WithdrawBtn()->isEnabled());
        QCOMPARE(m_app->server().count(QStringLiteral("user_tixian")), 1);
    }

    // The server mints a code once and refuses the next request, so a code that comes after
    // the page was left is shown over the screen on top, ready to copy; a refusal that comes
    // then says nothing.
    void passCodeAfterLeavingThePage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("passCode");
        QTest::newRow("code minted") << QByteArray(R"({"code":0,"msg":"提现口令已生成","data":"K7P2 Q9XM"})")
                                     << QStringLiteral("K7P2 Q9XM");
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"暂无可提现的邀请奖励","data":""})") << QString();
    }
    void passCodeAfterLeavingThePage()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, passCode);
        launch();
        ViewController *below = m_app->topScreen();
        // The reply is set first and then held. It is ready but goes out only on release, after
        // the page is gone.
        m_app->server().respond(QStringLiteral("user_tixian"), ScriptedResponse::json(body));
        m_app->server().hold(QStringLiteral("user_tixian"));
        WithdrawCell *cell = openWithdraw();
        // A QPointer, so the wait below can see the withdraw page deleted after the back tap.
        QPointer<ViewController> page = m_app->topScreen();
        m_app->click(cell->WithdrawBtn());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_tixian")));
        m_app->click(m_app->navigation()->navigationBar()->backButton());
        QCOMPARE(m_app->topScreen(), below);
        // Waiting for the deletion ensures the reply cannot reach a page that is still alive.
        QVERIFY(AppHarness::waitFor([&] { return page.isNull(); }));

        // Made just before the release. The wait below needs it to see exactly one finished
        // user_tixian reply.
        FinishedReplies finished;
        m_app->server().release(QStringLiteral("user_tixian"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("user_tixian")) == 1; }));
        QCOMPARE(m_app->topScreen(), below);
        if (passCode.isEmpty()) {
            QVERIFY(!m_app->alert());
            return;
        }
        QVERIFY(m_app->alert());
        // A late code gets its own alert titled "提现口令". Its "复制口令" action copies the code and
        // raises the same "复制成功" alert that the copy button raises.
        QCOMPARE(m_app->alert()->title(), QStringLiteral("提现口令"));
        QCOMPARE(m_app->alert()->message(), passCode);
        m_app->screenshot(QStringLiteral("withdraw_code_after_leaving"));
        QGuiApplication::clipboard()->clear();
        m_app->tapAlert(QStringLiteral("复制口令"));
        QCOMPARE(QGuiApplication::clipboard()->text(), passCode);
        QVERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("复制成功"));
        QCOMPARE(m_app->alert()->message(), passCode);
    }

    void shareOffersInstalledApps_data()
    {
        // qq and weChat are written to the app config as installed or not; targets is the expected
        // share list, with QQ's pair before WeChat's.
        QTest::addColumn<bool>("qq");
        QTest::addColumn<bool>("weChat");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("none") << false << false << QStringList();
        QTest::newRow("QQ") << true << false << QStringList{QStringLiteral("qq"), QStringLiteral("qzone")};
        QTest::newRow("WeChat") << false << true << QStringList{QStringLiteral("wxsession"), QStringLiteral("wxtimeline")};
        QTest::newRow("both") << true << true
                              << QStringList{QStringLiteral("qq"), QStringLiteral("qzone"), QStringLiteral("wxsession"),
                                             QStringLiteral("wxtimeline")};
    }
    void shareOffersInstalledApps()
    {
        QFETCH(bool, qq);
        QFETCH(bool, weChat);
        QFETCH(QStringList, targets);
        m_app->setConfig(QStringLiteral("apps/qq"), qq ? QStringLiteral("1") : QStringLiteral("0"));
        m_app->setConfig(QStringLiteral("apps/wechat"), weChat ? QStringLiteral("1") : QStringLiteral("0"));
        launch();
        auto *page = open(new WithdrawViewController);
        WithdrawCell *cell = nullptr;
        QVERIFY(AppHarness::waitFor([&] { return (cell = page->cell()) != nullptr; }));
        m_app->click(cell->shareBtn());
        // appArray holds only the targets of installed apps, so it is empty when neither is
        // installed.
        QCOMPARE(page->appArray(), targets);
        InviteShareSteps::shareToLastTarget(*m_app, targets);
        QCOMPARE(m_app->server().count(QStringLiteral("user_tixian")), 0);
    }

    // The invitation notice runs only when its text is wider than its 270-point box, by the
    // width it is over, once per eight seconds.
    void noticeRunsOnlyWhenTooWide_data()
    {
        // An empty text keeps the cell's own notice, which must be wider than the box. The short
        // row replaces the text and calls startAnimationIfNeeded so the cell measures the new
        // text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("runs");
        QTest::newRow("invitation") << QString() << true;
        QTest::newRow("short") << QStringLiteral("邀请好友得现金") << false;
    }
    void noticeRunsOnlyWhenTooWide()
    {
        QFETCH(QString, text);
        QFETCH(bool, runs);
        launch();
        WithdrawCell *cell = openWithdraw();
        if (!text.isEmpty()) {
            cell->noticeL()->setText(text);
            cell->startAnimationIfNeeded();
        }
        QLabel *notice = cell->noticeL();
        // The label is sized to its whole text, not clipped to the box, so its width equals the
        // text's horizontal advance.
        const int width = notice->fontMetrics().horizontalAdvance(notice->text());
        QCOMPARE(notice->width(), width);
        QCOMPARE(width > WithdrawCell::NoticeBoxWidth, runs);
        QCOMPARE(notice->x(), WithdrawCell::NoticeX);
        QCOMPARE(cell->noticeAnimation() != nullptr, runs);

        // Half a run: if the text is over the box by 80 points, x should be close to NoticeX - 40,
        // within 2 points.
        m_clock.advanceBy(WithdrawCell::NoticeRunMs / 2);
        const int over = width - WithdrawCell::NoticeBoxWidth;
        if (!runs) {
            QCOMPARE(notice->x(), WithdrawCell::NoticeX);
            return;
        }
        QVERIFY(qAbs(notice->x() - (WithdrawCell::NoticeX - over / 2)) <= 2);
        // Each run starts again from the starting place.
        m_clock.advanceBy(WithdrawCell::NoticeRunMs / 2 + 100);
        // Past a full run by 100 ms, x is back near NoticeX. The allowance of over/40 + 2 points
        // covers the distance already run in those 100 ms of the new pass.
        QVERIFY(qAbs(notice->x() - WithdrawCell::NoticeX) <= over / 40 + 2);
    }

    void balanceRule_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("opens");
        // Only the whole yuan count: a balance below 1 leaves the button without effect.
        QTest::newRow("25.50") << QStringLiteral("25.50") << true;
        // Any value of at least 1 opens the form, whatever the fraction. Values below 1, zero,
        // negatives and non-numbers do not.
        QTest::newRow("1.50") << QStringLiteral("1.50") << true;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("0.50") << QStringLiteral("0.50") << false;
        QTest::newRow("0.99") << QStringLiteral("0.99") << false;
        QTest::newRow("0.01") << QStringLiteral("0.01") << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("0.00") << QStringLiteral("0.00") << false;
        QTest::newRow("negative") << QStringLiteral("-3") << false;
        QTest::newRow("not a number") << QStringLiteral("abc") << false;
    }
    void balanceRule()
    {
        QFETCH(QString, price);
        QFETCH(bool, opens);
        launch();
        // The balance screen is reached through a link whose query carries the price, e.g.
        // price=0.50.
        QUrl link(QStringLiteral("velmorayangche://balance"));
        link.setQuery(QStringLiteral("price=") + price);
        QVERIFY(AppLinks::open(link));
        auto *balance = m_app->top<YEMoneyViewController>();
        QVERIFY(balance);
        QCOMPARE(balance->title(), QStringLiteral("余额"));
        // The price is shown exactly as given after "¥", even "abc" and "-3"; the rule applies
        // only to the button.
        QCOMPARE(balance->priceLabel()->text(), QStringLiteral("¥") + price);
        m_app->click(balance->txButton());
        QCOMPARE(m_app->top<TiXianViewController>() != nullptr, opens);
    }

    void bankCardChecks_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("sends");
        const QString card = QStringLiteral("622202001234567");
        const QString name = QStringLiteral("张三");
        const QString phone = QStringLiteral("13800000000");
        QTest::newRow("15 digits") << card << name << phone << true;
        // Spaces are not counted: 19 digits with four spaces is accepted, while 14 digits plus one
        // space (15 characters) is refused, so the length check counts digits.
        QTest::newRow("19 digits with spaces") << QStringLiteral("6222 0200 1234 5678 901") << name << phone << true;
        QTest::newRow("14 digits") << card.left(14) << name << phone << false;
        QTest::newRow("14 digits and a space") << card.left(14) + QStringLiteral(" ") << name << phone << false;
        QTest::newRow("letter in card") << QStringLiteral("62220200123456X") << name << phone << false;
        QTest::newRow("one-character name") << card << QStringLiteral("张") << phone << false;
        QTest::newRow("blank name") << card << QStringLiteral("  ") << phone << false;
        QTest::newRow("10-digit phone") << card << name << phone.left(10) << false;
        // The phone must have exactly 11 digits: 10 and 12 are both refused, and so is a letter in
        // place of the last digit.
        QTest::newRow("12-digit phone") << card << name << phone + QStringLiteral("1") << false;
        QTest::newRow("letter in phone") << card << name << QStringLiteral("1380000000a") << false;
    }
    void bankCardChecks()
    {
        QFETCH(QString, card);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, sends);
        launch();
        fillBankCard(card, name, phone);
        // Right after the tap, a valid form has one request pending and an invalid one has none,
        // so the checks run before anything is sent.
        QCOMPARE(pendingRequests(QStringLiteral("user_tixian")), sends ? 1 : 0);
        if (!sends) {
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->title(), QString());
            QCOMPARE(m_app->alert()->message(), QStringLiteral("信息填写不正确"));
            return;
        }
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_tixian")));
        const RecordedRequest sent = m_app->server().last(QStringLiteral("user_tixian"));
        // The card goes out as typed. The spaced row sends tixian_to "卡号6222 0200 1234 5678
        // 901姓名张三手机号13800000000", then tixian_type and the token, in this order.
        QCOMPARE(sent.formPairs(),
                 (QList<QPair<QString, QString>>{{QStringLiteral("tixian_to"),
                                                  QStringLiteral("卡号%1姓名%2手机号%3").arg(card, name, phone)},
                                                 {QStringLiteral("tixian_type"), QStringLiteral("yinhangka")},
                                                 {QStringLiteral("token"), Token}}));
    }

    void bankCardReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("toRoot");
        // Only the accepted reply takes the app back to the root. Refused and unreadable replies
        // leave the form on top with its fields.
        QTest::newRow("accepted") << QByteArray(R"({"code":0,"msg":"提现申请已提交","data":""})")
                                  << QStringLiteral("提现申请已提交") << true;
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"余额不足","data":""})") << QStringLiteral("余额不足")
                                 << false;
        QTest::newRow("not JSON") << QByteArray("oops") << QStringLiteral("服务器返回异常，请稍后重试") << false;
    }
    void bankCardReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, toRoot);
        launch();
        ViewController *root = m_app->topScreen();
        m_app->server().respond(QStringLiteral("user_tixian"), ScriptedResponse::json(body));
        // Held so the disabled button can be seen while the request is open; the reply re-enables
        // it in every row.
        m_app->server().hold(QStringLiteral("user_tixian"));
        TiXianViewController *form =
            fillBankCard(QStringLiteral("622202001234567"), QStringLiteral("张三"), QStringLiteral("13800000000"));
        // One tap, one request: the button waits for the reply.
        QVERIFY(!form->button()->isEnabled());
        m_app->server().release(QStringLiteral("user_tixian"));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        QVERIFY(form->button()->isEnabled());
        m_app->tapAlert(QStringLiteral("确定"));
        // After "确定", the top screen is the tab's root for an accepted request and the form in the
        // other rows; a kept form still holds the card number typed.
        QCOMPARE(m_app->topScreen(), toRoot ? root : static_cast<ViewController *>(form));
        if (!toRoot)
            QCOMPARE(form->cardTF()->text(), QStringLiteral("622202001234567"));
    }
};

// QTEST_MAIN generates main, which runs every private slot. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWithdraw)
#include "tst_withdraw.moc"
