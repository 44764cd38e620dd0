/*
 * Checks the forum's static rules and plain models by feeding them numbers, strings and JSON
 * through QTest data tables. ListPaging is driven as a sequence of Load tokens, handed out by
 * reload and next and returned through arrived or failed. The two list models are watched by
 * QAbstractItemModelTester, which fails the test on any inconsistent model signal. The
 * batched-insertion test needs the event loop to run, so it waits with QTRY and qWait.
 */
#include "forum/FaTieVC.h"
#include "forum/ForumApi.h"
#include "shell/ListPaging.h"
#include "forum/ForumUserName.h"
#include "forum/KWInputBar.h"
#include "forum/LunTanListModel.h"
#include "forum/ScrollewVC.h"
#include "forum/WritingListModel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The forum's rules that need no window: name masking, page counting, the "core" flag, the
// tab rule, the new-post checks, the keyboard lift and the two list models.
class TestForumRules : public QObject
{
    Q_OBJECT

private slots:
    // Names of eight or more characters keep the first three characters and everything from the
    // eighth on, with "****" in place of the four in between; names of seven or fewer are shown
    // whole. For "abcdefghijk", 11 characters, that gives "abc" + "****" + "hijk".
    void masking_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eleven") << "abcdefghijk" << "abc****hijk";
        QTest::newRow("phone") << "13800000000" << "138****0000";
        QTest::newRow("eight") << "abcdefgh" << "abc****h";
        QTest::newRow("seven") << "abcdefg" << "abcdefg";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("chinese") << "养车达人张师傅啊" << "养车达****啊";
        // Characters outside the basic plane count once and are never cut in half.
        QTest::newRow("emoji kept whole") << "ab😀defgh" << "ab😀****h";
        // Eight characters in all, so the four emoji fall exactly on the masked positions.
        QTest::newRow("emoji masked") << "abc😀😀😀😀x" << "abc****x";
        // Seven characters, though nine UTF-16 units, so it is short enough to be shown whole.
        QTest::newRow("seven characters, nine units") << "😀😀bcdef" << "😀😀bcdef";
    }
    void masking()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(ForumUserName::masked(name), shown);
    }

    // A load is a token for one page, and while one is out next() returns nothing. A failed page 1
    // leaves page() at 0, and next() asks for page 1 again; a failed page 2 is likewise asked for
    // again as 2.
    void pagingCountsOnlyArrivedPages()
    {
        ListPaging paging;
        const ListPaging::Load first = paging.reload();
        QCOMPARE(first.page, 1);
        QVERIFY(!paging.next());   // one load at a time
        QVERIFY(paging.failed(first));
        QCOMPARE(paging.page(), 0);

        const ListPaging::Load retry = *paging.next();
        QCOMPARE(retry.page, 1);   // a failed first page is asked for again
        QVERIFY(paging.arrived(retry));
        const ListPaging::Load second = *paging.next();
        QCOMPARE(second.page, 2);
        QVERIFY(paging.failed(second));
        QCOMPARE(paging.next()->page, 2);
    }

    // A reload() while a page-2 load is out makes that load stale. arrived and failed both return
    // false for it, and loading stays on for the reload. page() then ends at 1, and next() asks
    // for 2.
    void pagingDropsRepliesOfAnOlderLoad()
    {
        ListPaging paging;
        QVERIFY(paging.arrived(paging.reload()));
        const ListPaging::Load second = *paging.next();
        const ListPaging::Load again = paging.reload();
        QVERIFY(!paging.arrived(second));
        QVERIFY(!paging.failed(second));
        QVERIFY(paging.isLoading());
        QVERIFY(paging.arrived(again));
        QCOMPARE(paging.page(), 1);
        QCOMPARE(paging.next()->page, 2);
    }

    // Only the number 1 (written 1 or 1.0) or the exact text "1" counts as success. Other numbers,
    // booleans, other texts, a missing or null core, a top-level array and non-JSON do not.
    void core_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("success");
        QTest::newRow("1") << QByteArray(R"({"core":1})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"core":"1"})") << true;
        QTest::newRow("0") << QByteArray(R"({"core":0})") << false;
        QTest::newRow("2") << QByteArray(R"({"core":2})") << false;
        QTest::newRow("1.0 is the number 1") << QByteArray(R"({"core":1.0})") << true;
        QTest::newRow("true") << QByteArray(R"({"core":true})") << false;
        QTest::newRow("1.5") << QByteArray(R"({"core":1.5})") << false;
        QTest::newRow("text 1.9") << QByteArray(R"({"core":"1.9"})") << false;
        QTest::newRow("text 1e0") << QByteArray(R"({"core":"1e0"})") << false;
        QTest::newRow("text with a space") << QByteArray(R"({"core":" 1"})") << false;
        QTest::newRow("text 01") << QByteArray(R"({"core":"01"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"code":1})") << false;
        QTest::newRow("null") << QByteArray(R"({"core":null})") << false;
        QTest::newRow("array") << QByteArray(R"([{"core":1}])") << false;
        QTest::newRow("not json") << QByteArray("<html>") << false;
    }
    void core()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, success);
        const QJsonDocument document = QJsonDocument::fromJson(reply);
        // An object or array document is passed as it is; anything unparsable becomes a default
        // QJsonValue, which is null.
        const QJsonValue value = document.isObject() ? QJsonValue(document.object())
                                 : document.isArray() ? QJsonValue(document.array())
                                                      : QJsonValue();
        QCOMPARE(ForumApi::isCoreSuccess(value), success);
    }

    // With a page width of 375, offsets below half a page (0 and 187) pick All. Offsets from the
    // second page's start to under one and a half pages (375 and 562) pick Mine.
    void tabRule_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("tab");
        QTest::newRow("first page") << 0 << int(ScrollewVC::All);
        QTest::newRow("just under half") << 187 << int(ScrollewVC::All);
        QTest::newRow("second page") << 375 << int(ScrollewVC::Mine);
        QTest::newRow("one and a half") << 562 << int(ScrollewVC::Mine);
    }
    void tabRule()
    {
        QFETCH(int, x);
        QFETCH(int, tab);
        const std::optional<ScrollewVC::Tab> chosen = ScrollewVC::tabForOffset(x, 375);
        QVERIFY(chosen);
        QCOMPARE(int(*chosen), tab);
    }

    // With a page width of 400, an offset exactly on a half-page boundary, or at the third page,
    // gives no tab, while a negative offset from pulling past the start still gives All.
    void tabRuleEdges()
    {
        QVERIFY(!ScrollewVC::tabForOffset(200, 400));   // exactly half a page
        QVERIFY(!ScrollewVC::tabForOffset(600, 400));   // exactly one and a half pages
        QVERIFY(!ScrollewVC::tabForOffset(800, 400));   // beyond the second page
        QCOMPARE(*ScrollewVC::tabForOffset(-20, 400), ScrollewVC::All);   // pulled past the start
    }

    // Titles of 1 to 30 and contents of 1 to 200 pass; a length of 31 or 201, or an empty field,
    // fails.
    void newPostChecks_data()
    {
        QTest::addColumn<int>("titleLength");
        QTest::addColumn<int>("contentLength");
        QTest::addColumn<bool>("valid");
        QTest::newRow("30 and 200") << 30 << 200 << true;
        QTest::newRow("1 and 1") << 1 << 1 << true;
        QTest::newRow("31 title") << 31 << 10 << false;
        QTest::newRow("201 content") << 10 << 201 << false;
        QTest::newRow("empty title") << 0 << 10 << false;
        QTest::newRow("empty content") << 10 << 0 << false;
    }
    void newPostChecks()
    {
        QFETCH(int, titleLength);
        QFETCH(int, contentLength);
        QFETCH(bool, valid);
        QCOMPARE(FaTieVC::isValid(QString(titleLength, QLatin1Char('t')), QString(contentLength, QLatin1Char('c'))),
                 valid);
        // Lengths are UTF-16 units, as the server counts them: 15 emoji are 30 units.
        QCOMPARE(FaTieVC::isValid(QString::fromUtf8("😀").repeated(16), QStringLiteral("c")), false);
    }

    // Editing content on a 480-high view gives 11, which is 491 − 480. At 491 or 603 the offset is
    // left unchanged, with no value, which is shown here as -1. Editing the title on a 480-high
    // view gives 0.
    void formKeyboardOffset_data()
    {
        QTest::addColumn<bool>("editingContent");
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<int>("offset");   // -1: unchanged
        QTest::newRow("content on a short view") << true << 480 << 11;
        QTest::newRow("content at the limit") << true << 491 << -1;
        QTest::newRow("content on a tall view") << true << 603 << -1;
        QTest::newRow("title") << false << 480 << 0;
    }
    void formKeyboardOffset()
    {
        QFETCH(bool, editingContent);
        QFETCH(int, viewHeight);
        QFETCH(int, offset);
        const std::optional<int> computed = FaTieVC::keyboardOffset(editingContent, viewHeight);
        QCOMPARE(computed.value_or(-1), offset);
    }

    // The bar of the forum screens: 44 high at the bottom of a view that starts 44 below the
    // top of a 667-high window.
    void lift_data()
    {
        // Rows "phone keyboard" and "status bar too" differ only in originalMaxY and moveHeight
        // (623 and 44 against 603 and 64), and both lift by -216.
        QTest::addColumn<QRect>("keyboard");
        QTest::addColumn<int>("barBottomInWindow");
        QTest::addColumn<int>("originalMaxY");
        QTest::addColumn<int>("moveHeight");
        QTest::addColumn<int>("translation");   // 1: no lift
        // The lift is the keyboard's top minus the bar's bottom in the window: 451 − 667 = −216
        // and 409 − 667 = −258. A keyboard whose top is exactly at the bar's bottom gives a lift
        // of 0. A keyboard below the bar, or a bar already above the keyboard's top (400 < 451),
        // gives no lift.
        QTest::newRow("phone keyboard") << QRect(0, 451, 375, 216) << 667 << 623 << 44 << -216;
        QTest::newRow("taller input method") << QRect(0, 409, 375, 258) << 667 << 623 << 44 << -258;
        QTest::newRow("status bar too") << QRect(0, 451, 375, 216) << 667 << 603 << 64 << -216;
        QTest::newRow("top at the bar's bottom") << QRect(0, 667, 375, 0) << 667 << 623 << 44 << 0;
        QTest::newRow("below the bar") << QRect(0, 700, 375, 216) << 667 << 623 << 44 << 1;
        QTest::newRow("bar higher up") << QRect(0, 451, 375, 216) << 400 << 356 << 44 << 1;
    }
    void lift()
    {
        QFETCH(QRect, keyboard);
        QFETCH(int, barBottomInWindow);
        QFETCH(int, originalMaxY);
        QFETCH(int, moveHeight);
        QFETCH(int, translation);
        const std::optional<int> computed = KWInputBar::lift(keyboard, barBottomInWindow, originalMaxY, 667, moveHeight);
        // 1 stands for "no lift", a value that no row expects from a real lift.
        QCOMPARE(computed.value_or(1), translation);
        if (computed)   // the lifted bar's bottom meets the keyboard's top
            QCOMPARE(barBottomInWindow + *computed, keyboard.y());
    }

    // setPosts replaces the posts and appendPosts adds at the end, so appending an empty list
    // changes nothing. The accessible text joins the title, the masked username and the "t1" field
    // with "，".
    void postListModel()
    {
        LunTanListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setPosts({LunTanModel{"text", "1", "t1", "标题", "13800000000"}});
        model.appendPosts({LunTanModel{"b", "2", "t2", "b", "x"}, LunTanModel{"c", "3", "t3", "c", "y"}});
        model.appendPosts({});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("标题，138****0000，t1"));
        QCOMPARE(model.index(2).data(LunTanListModel::PostRole).value<LunTanModel>().idStr, QStringLiteral("3"));
        model.setPosts({});
        QCOMPARE(model.rowCount(), 0);
    }

    // A numeric id becomes its decimal text, and unknown keys such as "extra" are ignored. A value
    // that is not an object yields a post with empty fields.
    void postFromReplyObject()
    {
        const LunTanModel post = LunTanModel::fromJson(QJsonDocument::fromJson(
            R"({"id":1017,"title":"t","content":"c","username":"u","time":"2026-11-28","extra":[1]})").object());
        QCOMPARE(post.idStr, QStringLiteral("1017"));
        QCOMPARE(post.title, QStringLiteral("t"));
        const LunTanModel empty = LunTanModel::fromJson(QJsonValue(QStringLiteral("not an object")));
        QVERIFY(empty.idStr.isEmpty() && empty.username.isEmpty());
    }

    // Row 0 is the post and rows 1 to 3 are the replies, numbered #1 to #3; usernames are masked
    // in both kinds of row.
    void repliesModelNumbersAndHeights()
    {
        WritingListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setPost(LunTanModel{"post text", "9", "t", "title", "abcdefgh"});
        model.setReplies({WriteModel{"one", "abcdefgh", "t1"}, WriteModel{"two", "b", "t2"}});
        model.appendReplies({WriteModel{QString(2000, QLatin1Char('x')), "c", "t3"}});
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.index(0).data(WritingListModel::UsernameRole).toString(), QStringLiteral("abc****h"));
        QCOMPARE(model.index(1).data(WritingListModel::UsernameRole).toString(), QStringLiteral("abc****h"));
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(model.index(row).data(WritingListModel::CengRole).toString(), QStringLiteral("#%1").arg(row));

        // A long text makes its row as tall as it needs, past any fixed limit.
        model.setListWidth(375);
        // Reply heights follow textHeight at the list width minus 91, plus 100, so at 375 the
        // short reply is wrapped at 284.
        const int shortRow = model.index(1).data(Qt::SizeHintRole).toSize().height();
        const int longRow = model.index(3).data(Qt::SizeHintRole).toSize().height();
        QCOMPARE(shortRow, WritingListModel::textHeight(QStringLiteral("one"), 375 - 91) + 100);
        QVERIFY(longRow > 1000 + 100);
        // A narrower list wraps into more lines.
        model.setListWidth(320);
        // The same long row, measured again at 320, must be taller than it was at 375.
        QVERIFY(model.index(3).data(Qt::SizeHintRole).toSize().height() > longRow);
    }

    // A long page of replies is added a batch at a time, each batch in a turn of the event
    // loop; a page appended meanwhile follows it, and a new page in place drops the rest.
    void longPageOfRepliesArrivesInBatches()
    {
        // The first batch of InsertBatchRows replies is in the model, after row 0, as soon as
        // setReplies returns; the rest follow through the event loop.
        WritingListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto replies = [](int first, int count) {
            QList<WriteModel> page;
            for (int i = first; i < first + count; ++i)
                page.append(WriteModel{QString::number(i), "name", "t"});
            return page;
        };
        // Five full batches and three replies over, so the page cannot arrive in a single batch.
        const int count = int(WritingListModel::InsertBatchRows) * 5 + 3;
        int batches = 0;
        // Counts the rowsInserted signals over the whole fill, which must come to five.
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&batches] { ++batches; });
        model.setReplies(replies(0, count));
        QCOMPARE(model.rowCount(), int(WritingListModel::InsertBatchRows) + 1);
        model.appendReplies(replies(count, 2));
        // The two appended replies come after the whole first page, in order, and are numbered on
        // from it, so the last row reads #(count + 2).
        QTRY_VERIFY(!model.isFilling());
        QCOMPARE(batches, 5);
        QCOMPARE(model.replies().size(), count + 2);
        for (int i = 0; i < count + 2; ++i)
            QCOMPARE(model.replies().at(i).content, QString::number(i));
        QCOMPARE(model.index(count + 2).data(WritingListModel::CengRole).toString(), QStringLiteral("#%1").arg(count + 2));

        // A second setReplies while the first is still filling drops the rest of the first page.
        // Filling is over at once, and after the event loop has run only row 0 and the single new
        // reply remain.
        model.setReplies(replies(0, count));
        model.setReplies(replies(7, 1));
        QVERIFY(!model.isFilling());
        QTest::qWait(10);
        QCOMPARE(model.rowCount(), 2);
    }
};

// QTEST_MAIN supplies main with an application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestForumRules)
#include "tst_rules.moc"
