/*
 * Checks the forum container and its two lists, "all" (talk) and "mine", against the harness's
 * scripted server. respond sets a standing reply for a path, respondOnce queues replies that
 * successive requests use up in order, hold and release delay the answers, and last(path) gives
 * the latest request's form. Each test gets a fresh harness launched to the tab bar with its
 * window active, and pushes the forum through LoginGate. Paging is read from the "nowpage" field
 * of the latest threads request, so the page a pull-up asks for tells how the previous answer was
 * counted.
 */
#include "ForumSteps.h"

#include "support/RequestProbe.h"

#include "forum/LunTanCell.h"
#include "forum/MeLunTanVC.h"
#include "forum/ScrollewVC.h"
#include "forum/TalkVC.h"
#include "forum/WritingDetail.h"
#include "forum/FaTieVC.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "shell/LoginGate.h"

#include <QLabel>
#include <QPushButton>

using namespace ForumSteps;

// The forum container and its two lists: what they ask for, how pages add up, what a
// pull-down replaces, and what the tabs and rows open.
class TestForumLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // The container is returned without waiting; its lists start loading on their own, which is
    // why callers use QTRY for the rows.
    ScrollewVC *openForum()
    {
        auto *forum = new ScrollewVC;
        LoginGate::push(m_app->topScreen(), forum);
        return forum;
    }

    // The titles the list's rows show now.
    static QStringList titles(LunTanListVC *list)
    {
        QStringList shown;
        // Titles come in dataArray order, which the checks compare as an exact list.
        for (const LunTanModel &post : list->dataArray())
            shown.append(post.title);
        return shown;
    }

    QString lastPage() const
    {
        // Read as text, e.g. "3" after the first page and two pull-ups.
        return m_app->server().last(ThreadsPath).formValue(QStringLiteral("nowpage"));
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
        // Clicks and keys only reach widgets once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    }

    void cleanup() { m_app.reset(); }

    void bothListsLoadWithTheContainer()
    {
        // Standing replies: every request on these paths gets the same page, so both lists fill no
        // matter how often they ask.
        m_app->server().respond(ThreadsPath, posts(QStringLiteral("all"), 3));
        m_app->server().respond(MyThreadsPath, posts(QStringLiteral("mine"), 2));
        ScrollewVC *forum = openForum();
        QCOMPARE(forum->title(), QStringLiteral("论坛"));
        QTRY_COMPARE(forum->talk()->dataArray().size(), 3);
        QTRY_COMPARE(forum->mine()->dataArray().size(), 2);

        // The first "all" request carries exactly one pair, nowpage=1, and nothing else.
        QCOMPARE(m_app->server().last(ThreadsPath).rawPairs(), QList<QByteArray>{"nowpage=1"});
        // Nobody is logged in: the placeholder token goes as "username".
        QCOMPARE(m_app->server().last(MyThreadsPath).formPairs(),
                 (QList<QPair<QString, QString>>{{"nowpage", "1"}, {"username", " "}}));

        // A row shows the post, with the author's number masked.
        QTRY_VERIFY(!forum->talk()->tableView()->visibleCells().isEmpty());
        const QList<TableViewCell *> cells = forum->talk()->tableView()->visibleCells();
        // The sample author "13812345678" shows with the first three and last four digits kept:
        // "138****5678".
        QCOMPARE(cells.first()->findChild<QLabel *>(QStringLiteral("username"))->text(), QStringLiteral("138****5678"));
        QCOMPARE(cells.first()->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("all 1"));
        QCOMPARE(cells.first()->findChild<QLabel *>(QStringLiteral("infoLabel"))->text(), QStringLiteral("正文 1"));
    }

    void tabsMoveThePager()
    {
        ScrollewVC *forum = openForum();
        QVERIFY(forum->button1()->isChecked());
        QVERIFY(!forum->button3()->isChecked());

        QTest::mouseClick(forum->button3(), Qt::LeftButton);
        QVERIFY(forum->button3()->isChecked());
        QVERIFY(!forum->button1()->isChecked());
        // An offset of one container width is the second page of the pager.
        QTRY_COMPARE(forum->scrollView()->contentOffset().x(), forum->width());

        QTest::mouseClick(forum->button3(), Qt::LeftButton);   // tapped again: stays selected
        QVERIFY(forum->button3()->isChecked());

        QTest::mouseClick(forum->button1(), Qt::LeftButton);
        QVERIFY(forum->button1()->isChecked());
        QVERIFY(!forum->button3()->isChecked());
        QTRY_COMPARE(forum->scrollView()->contentOffset().x(), 0);

        // A swipe that comes to rest on the second page selects "我的".
        forum->scrollView()->dragBy(-forum->width() * 2 / 3);
        QTRY_VERIFY(forum->button3()->isChecked());
        QVERIFY(!forum->button1()->isChecked());
    }

    void rowOpensThePost()
    {
        m_app->server().respond(ThreadsPath, posts(QStringLiteral("all"), 3));
        ScrollewVC *forum = openForum();
        QTRY_COMPARE(forum->talk()->dataArray().size(), 3);
        // Row 1 is the second post, so the detail must carry "all-2" and "all 2".
        QVERIFY(AppHarness::tapRow(forum->talk()->tableView(), 1));
        auto *detail = m_app->top<WritingDetail>();
        QVERIFY(detail);
        QCOMPARE(detail->idStr, QStringLiteral("all-2"));
        QCOMPARE(detail->titleText, QStringLiteral("all 2"));
        QCOMPARE(detail->info, QStringLiteral("正文 2"));
        QCOMPARE(detail->username, QStringLiteral("13812345678"));
        QVERIFY(detail->hidesBottomBarWhenPushed());
    }

    void barButtonOpensTheForm()
    {
        ScrollewVC *forum = openForum();
        // The form button must be a QPushButton set as the navigation item's right item.
        auto *post = qobject_cast<QPushButton *>(forum->navigationItem()->rightItem());
        QVERIFY(post);
        QTest::mouseClick(post, Qt::LeftButton);
        QVERIFY(m_app->top<FaTieVC>());
    }

    // Three pages, then a pull-down while a fourth page is still on its way: the rows stay
    // until page 1 arrives, then they are page 1 alone; the late fourth page is dropped.
    void pullDownStartsAgainWithNothingStale()
    {
        // Three one-time replies, used up by the first load and two pull-ups: 3, then 6, then 9
        // rows.
        m_app->server().respondOnce(ThreadsPath, posts(QStringLiteral("p1"), 3));
        m_app->server().respondOnce(ThreadsPath, posts(QStringLiteral("p2"), 3));
        m_app->server().respondOnce(ThreadsPath, posts(QStringLiteral("p3"), 3));
        TalkVC *talk = openForum()->talk();
        QTRY_COMPARE(talk->dataArray().size(), 3);
        pullUp(talk);
        QTRY_COMPARE(talk->dataArray().size(), 6);
        pullUp(talk);
        QTRY_COMPARE(talk->dataArray().size(), 9);
        QCOMPARE(lastPage(), QStringLiteral("3"));

        // From here, requests on the path stay unanswered until release; the queued replies go to
        // them in order, "p4" to the fourth request and "fresh" to the fifth.
        m_app->server().hold(ThreadsPath);
        m_app->server().respondOnce(ThreadsPath, posts(QStringLiteral("p4"), 3));
        m_app->server().respondOnce(ThreadsPath, posts(QStringLiteral("fresh"), 2));
        pullUp(talk);
        // The fourth request must be out before the pull-down, so that two requests are in flight
        // at once.
        QVERIFY(m_app->server().waitForRequest(ThreadsPath, 4));
        pullDown(talk->tableView());
        QVERIFY(m_app->server().waitForRequest(ThreadsPath, 5));
        QCOMPARE(lastPage(), QStringLiteral("1"));
        QCOMPARE(talk->dataArray().size(), 9);   // nothing emptied before the reply

        // Made before release so it counts both replies finishing after it.
        FinishedReplies finished;
        m_app->server().release(ThreadsPath);
        QTRY_COMPARE(finished.count(ThreadsPath), 2);   // both handled, in whatever order
        // Only the two "fresh" rows remain: the late "p4" page added nothing, whichever reply
        // finished first.
        QCOMPARE(titles(talk), (QStringList{QStringLiteral("fresh 1"), QStringLiteral("fresh 2")}));
        pullUp(talk);
        QVERIFY(m_app->server().waitForRequest(ThreadsPath, 6));
        // After the refresh the next page is 2, so paging started again from page 1.
        QCOMPARE(lastPage(), QStringLiteral("2"));
    }

    // Page 2 answers: an empty page counts (the next pull asks for page 3); a page that fails
    // in any way is asked for again. The rows stay as they were either way.
    void pageTwoAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("nextPage");
        // An empty array still counts as a page; a 500, a non-JSON body or a JSON object leaves
        // the page to be asked for again.
        QTest::newRow("empty page") << 200 << QByteArray("[]") << "3";
        QTest::newRow("server error") << 500 << QByteArray("[]") << "2";
        QTest::newRow("not json") << 200 << QByteArray("<html>busy</html>") << "2";
        QTest::newRow("an object") << 200 << QByteArray(R"({"code":1,"msg":"x"})") << "2";
    }
    void pageTwoAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, nextPage);
        m_app->server().respondOnce(ThreadsPath, posts(QStringLiteral("p1"), 2));
        // The second request, the first pull-up, gets the row's body with the row's status.
        m_app->server().respondOnce(ThreadsPath, ScriptedResponse::json(body, status));
        TalkVC *talk = openForum()->talk();
        QTRY_COMPARE(talk->dataArray().size(), 2);
        pullUp(talk);
        QVERIFY(m_app->server().waitForRequest(ThreadsPath, 2));
        QCOMPARE(lastPage(), QStringLiteral("2"));
        // Waits until the answer has been handled, so the rows and the next page reflect it.
        QTRY_VERIFY(!talk->paging().isLoading());
        QCOMPARE(titles(talk), (QStringList{QStringLiteral("p1 1"), QStringLiteral("p1 2")}));
        pullUp(talk);
        QVERIFY(m_app->server().waitForRequest(ThreadsPath, 3));
        QCOMPARE(lastPage(), nextPage);
    }

    void oddEntriesAreSkipped()
    {
        // Of five entries only the two objects count; the number, string and null are skipped, as
        // the size check below shows.
        m_app->server().respond(ThreadsPath, ScriptedResponse::json(
            R"([1, "x", null, {"id": 7, "title": ["t"], "username": 12345678901}, {"title": "ok"}])"));
        TalkVC *talk = openForum()->talk();
        QTRY_COMPARE(talk->dataArray().size(), 2);
        QCOMPARE(talk->dataArray().at(0).idStr, QStringLiteral("7"));
        QCOMPARE(talk->dataArray().at(0).title, QString());
        // A numeric id and username come out as text, and a title that is an array comes out
        // empty.
        QCOMPARE(talk->dataArray().at(0).username, QStringLiteral("12345678901"));
    }
};

QTEST_MAIN(TestForumLists)
#include "tst_lists.moc"
