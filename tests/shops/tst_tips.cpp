/*
 * Drives the tip screens through an AppHarness. A fresh harness is launched to the tab bar for
 * each test. A tiplist link opens TipSecVC, which posts getTipList and fills a table from the
 * reply. Tapping a row pushes TipInfo with that tip's title and text. TipListModel is also checked
 * on its own against QAbstractItemModelTester.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "shell/AppDelegate.h"
#include "shops/TipInfo.h"
#include "shops/TipListModel.h"
#include "shops/TipSecVC.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The tip list of one type and the page of one tip.
class TestTips : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Opens the list through its link and waits for its reply to be handled.
    TipSecVC *openList(const QString &query = QStringLiteral("type=2"))
    {
        // The reply counter is created before the link is opened, so it cannot miss a reply that
        // finishes quickly.
        FinishedReplies finished;
        if (!m_app->delegate()->openURL(QUrl(QStringLiteral("velmorayangche://tiplist?") + query), QString()))
            return nullptr;
        // Waits for exactly one finished getTipList reply. On timeout this returns nullptr, and
        // the caller's QVERIFY then fails.
        if (!AppHarness::waitFor([&] { return finished.count(QStringLiteral("getTipList")) == 1; }))
            return nullptr;
        return m_app->top<TipSecVC>();
    }

private slots:
    void init()
    {
        // A new harness per test means no navigation stack or scripted reply carries over from the
        // previous test.
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
    }
    // Dropping the harness here tears down its window and server before the next init builds new
    // ones.
    void cleanup() { m_app.reset(); }

    void listAsksForItsType_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("title");
        // The title arrives percent-encoded in the link, and the list shows it decoded. The type
        // is sent as the whole POST body.
        QTest::newRow("type and title given") << QStringLiteral("type=3&title=%E5%AE%89%E5%85%A8") << QByteArray("type=3")
                                              << QStringLiteral("安全");
        // With no type, the request falls back to type=1 and the default title. A negative type is
        // forwarded unchanged, and it still gets the default title.
        QTest::newRow("no type") << QString() << QByteArray("type=1") << QStringLiteral("养车常识");
        QTest::newRow("negative type") << QStringLiteral("type=-7") << QByteArray("type=-7") << QStringLiteral("养车常识");
    }
    // The list asks for the link's type and shows the link's title (the tips' own title when
    // the link gives none).
    void listAsksForItsType()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, sent);
        QFETCH(QString, title);
        TipSecVC *list = openList(query);
        QVERIFY(list);
        const RecordedRequest request = m_app->server().last(QStringLiteral("getTipList"));
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/API2/tips.php?method=getTipList"));
        QCOMPARE(request.body, sent);
        QCOMPARE(list->title(), title);
        QCOMPARE(m_app->navigation()->navigationBar()->titleLabel()->text(), title);
    }

    void twoTipsGiveTwoRowsAndATapOpensTheSecond()
    {
        m_app->server().respond(QStringLiteral("getTipList"),
                                ScriptedResponse::json(R"([{"title":"多久做一次保养","neirong":"每半年一次。"},)"
                                                       R"({"title":"冬季热车","neirong":"热车一分钟即可。"}])"));
        TipSecVC *list = openList();
        QVERIFY(list);
        TableView *table = list->tableView();
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("多久做一次保养"));
        QCOMPARE(table->model()->index(1, 0).data().toString(), QStringLiteral("冬季热车"));
        // Rows use the fixed height TipSecVC::RowHeight rather than a height fitted to their text.
        QCOMPARE(table->visualRect(table->model()->index(1, 0)).height(), TipSecVC::RowHeight);

        // Tapping the second row must open that tip's own title and text, taken from its "neirong"
        // field.
        QVERIFY(AppHarness::tapRow(table, 1));
        auto *tip = m_app->top<TipInfo>();
        QVERIFY(tip);
        QCOMPARE(tip->title(), QStringLiteral("冬季热车"));
        // Its back button names the list it returns to.
        QCOMPARE(m_app->navigation()->navigationBar()->backButton()->accessibleName(), QStringLiteral("养车常识"));
        m_app->screenshot(QStringLiteral("tip_detail"));
        QCOMPARE(tip->textView()->toPlainText(), QStringLiteral("热车一分钟即可。"));
        QVERIFY(tip->textView()->isReadOnly());
        // Pushing the tip page hides the tab bar.
        QVERIFY(m_app->tabBar()->isTabBarHidden());
    }

    // Whatever else comes back, the list shows no rows and stays usable.
    void repliesThatAreNotTipsShowNoRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // An object wrapping a data array is not a top-level array, so it yields no rows. A status
        // of 500 also yields none, even with a valid array body.
        QTest::newRow("an object") << QByteArray(R"({"code":0,"data":[{"title":"x"}]})") << 200;
        QTest::newRow("not JSON") << QByteArray("<html></html>") << 200;
        QTest::newRow("empty body") << QByteArray() << 200;
        QTest::newRow("empty array") << QByteArray("[]") << 200;
        QTest::newRow("server error") << QByteArray(R"([{"title":"x"}])") << 500;
    }
    void repliesThatAreNotTipsShowNoRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        m_app->server().respond(QStringLiteral("getTipList"), ScriptedResponse::json(body, status));
        TipSecVC *list = openList();
        QVERIFY(list);
        QCOMPARE(list->tableView()->model()->rowCount(), 0);
        // A bad reply shows an empty list without raising an alert.
        QVERIFY(!m_app->alert());
    }

    void modelKeepsTheRulesOfAModel()
    {
        TipListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A non-object entry such as 5 still counts as a row, with an empty title. An entry
        // missing "title" keeps its "neirong" text. This makes 3 rows.
        model.setReply(QJsonDocument::fromJson(R"([{"title":"a","neirong":"b"},5,{"neirong":"c"}])").array());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.titleAt(1), QString());
        QCOMPARE(model.textAt(2), QStringLiteral("c"));
        // Setting a non-array reply clears every row, and the tester checks the model's signals
        // during the reset.
        model.setReply(QJsonValue(QStringLiteral("text")));
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_MAIN(TestTips)
#include "tst_tips.moc"
