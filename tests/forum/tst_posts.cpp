/*
 * Runs the forum's post screen and new-post form end to end inside an AppHarness whose scripted
 * server answers, holds or records requests by path. Each test builds a fresh harness through
 * launch, optionally with a stored login token, and scripts the server. It then pushes a
 * WritingDetail or FaTieVC through LoginGate, clicks, types, wheels or drags, and checks widgets,
 * alerts and recorded requests. Answers to the first replies request must be scripted before
 * openPost, because that request goes out when the post screen is opened. cleanup drops the
 * harness after every test and data row, so no state carries over.
 */
#include "ForumSteps.h"

#include "support/AccessibilityTree.h"
#include "support/RequestProbe.h"

#include "account/LoginViewController.h"
#include "forum/FaTieVC.h"
#include "forum/KWInputBar.h"
#include "forum/WritingDetail.h"
#include "forum/WritingListModel.h"
#include "platform/AlertController.h"
#include "platform/Keyboard.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace ForumSteps;

// A post with its replies, sending a reply, and writing a new post.
class TestForumPosts : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Stored under the "username" default so the app starts logged in; reply and post requests are
    // expected to carry this same value as their "username" form field.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    // Replaces any earlier harness, so each call starts over. With loggedIn the token is set
    // before launchToTabBar, so the app starts with it stored. A failing QVERIFY here returns only
    // from this helper, not from the calling test.
    void launch(bool loggedIn)
    {
        m_app = std::make_unique<AppHarness>();
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launchToTabBar();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    }

    // Post 1017, the id that the replies and reply requests echo. Its eight-letter username shows
    // masked as "abc****h" in row 0, and its info is the text row 0's height is measured from.
    WritingDetail *openPost()
    {
        auto *detail = new WritingDetail;
        detail->idStr = QStringLiteral("1017");
        detail->username = QStringLiteral("abcdefgh");
        detail->titleText = QStringLiteral("机油多久换一次");
        detail->time = QStringLiteral("2026-11-28 09:30");
        detail->info = QStringLiteral("请教各位车友");
        LoginGate::push(m_app->topScreen(), detail);
        return detail;
    }

    // dataArray holds the replies only, not the post: after a page of two replies it has two
    // entries while the list has three rows.
    static QStringList replyTexts(WritingDetail *detail)
    {
        QStringList texts;
        for (const WriteModel &reply : detail->dataArray())
            texts.append(reply.content);
        return texts;
    }

    // The click on the viewport gives the text field focus before typing; as
    // listEndsAboveTheRaisedBar shows, it also raises the bar with the keyboard.
    void typeAndSend(KWInputBar *bar, const QString &text)
    {
        QTest::mouseClick(bar->textField()->viewport(), Qt::LeftButton);
        typeText(bar->textField(), text);
        QTest::mouseClick(bar->sendBtn(), Qt::LeftButton);
    }

    // Pushed through LoginGate like the post screen; the form asks for a login only when 完成 is
    // tapped while logged out, as newPostNeedsALogin checks.
    FaTieVC *openForm()
    {
        auto *form = new FaTieVC;
        LoginGate::push(m_app->topScreen(), form);
        return form;
    }

    // Each field is clicked before typing so the keys reach it; the content editor is a plain-text
    // editor, whose viewport takes the click.
    void fillForm(FaTieVC *form, const QString &title, const QString &content)
    {
        QTest::mouseClick(form->titleField(), Qt::LeftButton);
        typeText(form->titleField(), title);
        QTest::mouseClick(form->infoView()->viewport(), Qt::LeftButton);
        typeText(form->infoView(), content);
    }

private slots:
    // QTest calls this after each test function and each data row, so the next launch starts from
    // a new harness.
    void cleanup() { m_app.reset(); }

    // Three scripted replies give four rows, the post first; the first request asks for id 1017
    // and page 1.
    void postAndNumberedReplies()
    {
        launch(false);
        m_app->server().respond(RepliesPath, replies(QStringLiteral("回复"), 3));
        WritingDetail *detail = openPost();
        QTRY_COMPARE(detail->tableView()->model()->rowCount(), 4);
        QCOMPARE(m_app->server().last(RepliesPath).formPairs(),
                 (QList<QPair<QString, QString>>{{"id", "1017"}, {"nowpage", "1"}}));

        // The rows' cells are placed on the view's next layout pass, after the model fills.
        QTRY_COMPARE(detail->tableView()->visibleCells().size(), 4);
        const QList<TableViewCell *> cells = detail->tableView()->visibleCells();
        // Row 0 shows the post: masked username, title and info, with no floor number.
        QCOMPARE(cells.at(0)->findChild<QLabel *>(QStringLiteral("username"))->text(), QStringLiteral("abc****h"));
        QCOMPARE(cells.at(0)->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("机油多久换一次"));
        QCOMPARE(cells.at(0)->findChild<QLabel *>(QStringLiteral("infoView"))->text(),
                 QStringLiteral("请教各位车友"));
        // Each row is as high as its text needs at the list's width.
        const int listWidth = detail->tableView()->viewport()->width();
        // Guards that the list has been laid out at a real width before any width derived from it
        // is compared.
        QVERIFY(listWidth > 300);
        // Row 0 is sized from the post text wrapped at listWidth - 40, plus 150; reply rows use
        // listWidth - 91, plus 100, as row 2 shows. At a width of 375, for example, a reply's text
        // is wrapped at 284.
        QCOMPARE(detail->tableView()->visualRect(detail->tableView()->model()->index(0, 0)).height(),
                 WritingListModel::textHeight(QStringLiteral("请教各位车友"), listWidth - 40) + 150);
        QCOMPARE(detail->tableView()->visualRect(detail->tableView()->model()->index(2, 0)).height(),
                 WritingListModel::textHeight(QStringLiteral("回复 2"), listWidth - 91) + 100);
        // Reply n sits in cell n and carries "#n" in its ceng label, counting from 1; the
        // generated replies read "回复 1" to "回复 3".
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(cells.at(n)->findChild<QLabel *>(QStringLiteral("ceng"))->text(), QStringLiteral("#%1").arg(n));
            QCOMPARE(cells.at(n)->findChild<QLabel *>(QStringLiteral("username"))->text(), QStringLiteral("abc****h"));
            QCOMPARE(cells.at(n)->findChild<QLabel *>(QStringLiteral("infoView"))->text(),
                     QStringLiteral("回复 %1").arg(n));
        }
    }

    // Assistive technology reads the post's and the replies' texts as text, each named by what
    // it says, not as unnamed fields.
    void theTextsAreReadAsText()
    {
        launch(false);
        m_app->server().respond(RepliesPath, replies(QStringLiteral("回复"), 2));
        WritingDetail *detail = openPost();
        QTRY_COMPARE(detail->tableView()->visibleCells().size(), 3);
        // The tree is built only once all three cells (the post plus two replies) are visible.
        // Each text is then looked up by its own words and must have the StaticText role.
        const AccessibilityTree tree(m_app->window());
        for (const QString &text : {QStringLiteral("请教各位车友"), QStringLiteral("回复 1"), QStringLiteral("回复 2")}) {
            const AccessibilityTree::Element *element = tree.find(text);
            QVERIFY2(element, qPrintable(text));
            QCOMPARE(element->role, QAccessible::StaticText);
        }
    }

    // Pages are answered in order: two replies, then an object with no "huifu", then one reply.
    // The empty page 2 still advances the counter, so the third pull asks for page 3 and its reply
    // lands after a 1 and a 2.
    void laterPagesAddUp()
    {
        launch(false);
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("a"), 2));
        m_app->server().respondOnce(RepliesPath, ScriptedResponse::json(R"({"other":1})"));
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("c"), 1));
        WritingDetail *detail = openPost();
        QTRY_COMPARE(detail->dataArray().size(), 2);
        pullUp(detail);   // page 2 has no "huifu": nothing added
        QVERIFY(m_app->server().waitForRequest(RepliesPath, 2));
        // A pull while a page is loading asks for nothing, since ListPaging hands out one load at
        // a time, so the second pull waits for page 2 to finish.
        QTRY_VERIFY(!detail->paging().isLoading());
        pullUp(detail);
        QTRY_COMPARE(replyTexts(detail), (QStringList{"a 1", "a 2", "c 1"}));
        QCOMPARE(m_app->server().last(RepliesPath).formValue(QStringLiteral("nowpage")), QStringLiteral("3"));
    }

    // A pull asks one page per gesture: a long run of wheel turns at the end of the replies
    // asks the next page once, also after that page has come and been scrolled through; the
    // next run asks the page after it.
    void onePagePerPull()
    {
        // The scripted answers are three, three and two replies, then empty pages. Each run is 40
        // notches with time stamps 40 apart, one gesture; the gap of 2000 makes the second run a
        // new gesture. The first run asks for page 2 once (3 + 3 = 6 replies), and the second asks
        // for page 3 once (6 + 2 = 8). The empty page is never asked for, so the recorded pages
        // are 1, 2, 3.
        launch(false);
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("a"), 3));
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("b"), 3));
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("c"), 2));
        m_app->server().respond(RepliesPath, replies(QStringLiteral("none"), 0));
        WritingDetail *detail = openPost();
        QTRY_COMPARE(detail->dataArray().size(), 3);
        QTRY_VERIFY(!detail->paging().isLoading());
        TableView *list = detail->tableView();
        const QPoint middle = list->mapTo(m_app->window(), list->rect().center());
        quint64 time = 50000;
        // Before each notch the request count is noted. If the notch started a request, the run
        // waits until exactly that reply has finished, so the page is in the list before the next
        // notch scrolls through it.
        const auto run = [&] {
            for (int notch = 0; notch < 40; ++notch) {
                FinishedReplies finished;
                const int asked = m_app->server().count(RepliesPath);
                AppHarness::wheelAt(m_app->window(), middle, QPoint(0, -120), time += 40);
                if (pendingRequests(RepliesPath) > 0 || m_app->server().count(RepliesPath) > asked)
                    QVERIFY(AppHarness::waitFor([&] { return finished.count(RepliesPath) == 1; }));
            }
        };
        run();
        QCOMPARE(replyTexts(detail).size(), 6);
        time += 2000;
        run();
        QCOMPARE(replyTexts(detail).size(), 8);
        QStringList pages;
        for (const RecordedRequest &request : m_app->server().requestsTo(RepliesPath))
            pages << request.formValue(QStringLiteral("nowpage"));
        QCOMPARE(pages, (QStringList{"1", "2", "3"}));
    }

    // The reply limits: under 15 or over 140 characters nothing is sent and the text stays.
    void replyLength_data()
    {
        // Rows sit on either side of both limits, 15 and 140 characters.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("sent");
        QTest::newRow("14") << 14 << false;
        QTest::newRow("15") << 15 << true;
        QTest::newRow("140") << 140 << true;
        QTest::newRow("141") << 141 << false;
    }
    void replyLength()
    {
        QFETCH(int, length);
        QFETCH(bool, sent);
        launch(true);
        // The held request stays pending, so the cleared bar and the disabled button can be
        // checked before any answer; pendingRequests counts such held requests.
        m_app->server().hold(ReplyPath);
        WritingDetail *detail = openPost();
        const QString text(length, QLatin1Char('x'));
        typeAndSend(detail->inputBar(), text);
        QCOMPARE(pendingRequests(ReplyPath), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(detail->inputBar()->text(), QString());
            QVERIFY(!detail->inputBar()->sendBtn()->isEnabled());   // until the server answers
        } else {
            // Refused for its length: the text stays, and an alert naming the 15-character minimum
            // appears.
            QCOMPARE(detail->inputBar()->text(), text);
            QVERIFY(m_app->waitForAlert());
            QVERIFY(m_app->alert()->message().contains(QStringLiteral("15")));
        }
    }

    // A reply the server takes: the request on the wire, then the replies from page 1 again,
    // shown in place of the old ones once they arrive.
    void sentReplyReloadsFromPageOne()
    {
        // One page of two old replies, and every reply accepted with core 1.
        launch(true);
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("old"), 2));
        m_app->server().respond(ReplyPath, core(1));
        WritingDetail *detail = openPost();
        QTRY_COMPARE(detail->dataArray().size(), 2);

        // The reload after the reply is held and, on release, answered with three new replies.
        // Holding it shows that the old list and a re-enabled send button stay while the reload is
        // still pending.
        m_app->server().hold(RepliesPath);
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("new"), 3));
        const QString text = QStringLiteral("建议去正规的店里检查一下，安全第一。");
        typeAndSend(detail->inputBar(), text);
        QVERIFY(m_app->server().waitForRequest(ReplyPath));
        const RecordedRequest sentReply = m_app->server().last(ReplyPath);
        QCOMPARE(sentReply.method, QByteArray("POST"));
        // QList equality compares the pairs in order, so this also checks the order of the form
        // fields; the username field carries the stored token.
        QCOMPARE(sentReply.formPairs(), (QList<QPair<QString, QString>>{
                                            {"content", text}, {"post_id", "1017"}, {"username", m_token}}));

        // The second replies request is the reload, back at page 1.
        QVERIFY(m_app->server().waitForRequest(RepliesPath, 2));
        QCOMPARE(m_app->server().last(RepliesPath).formValue(QStringLiteral("nowpage")), QStringLiteral("1"));
        QCOMPARE(replyTexts(detail), (QStringList{"old 1", "old 2"}));   // kept until the new list comes
        QVERIFY(detail->inputBar()->sendBtn()->isEnabled());
        m_app->server().release(RepliesPath);
        QTRY_COMPARE(replyTexts(detail), (QStringList{"new 1", "new 2", "new 3"}));
    }

    // The reload after an accepted reply gets a 502; once loading ends, the two old replies are
    // still in place. The text of 20 characters lies inside the 15 to 140 limits.
    void failedReloadKeepsTheReplies()
    {
        launch(true);
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("old"), 2));
        m_app->server().respondOnce(RepliesPath, ScriptedResponse::json("", 502));
        m_app->server().respond(ReplyPath, core(1));
        WritingDetail *detail = openPost();
        QTRY_COMPARE(detail->dataArray().size(), 2);
        typeAndSend(detail->inputBar(), QString(20, QLatin1Char('y')));
        QVERIFY(m_app->server().waitForRequest(RepliesPath, 2));
        QTRY_VERIFY(!detail->paging().isLoading());
        QCOMPARE(replyTexts(detail), (QStringList{"old 1", "old 2"}));
    }

    // A reply the server refuses, or that never reaches it, comes back into the bar.
    void refusedReplyKeepsTheText_data()
    {
        // Each row is a different failure: core 0, no core key, a non-JSON body and a 500. All
        // must show the same alert, put the text back, re-enable send and trigger no reload.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("core 0") << 200 << QByteArray(R"({"core":0})");
        QTest::newRow("no core") << 200 << QByteArray(R"({"msg":"x"})");
        QTest::newRow("not json") << 200 << QByteArray("oops");
        QTest::newRow("server error") << 500 << QByteArray();
    }
    void refusedReplyKeepsTheText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        launch(true);
        m_app->server().respond(ReplyPath, ScriptedResponse::json(body, status));
        WritingDetail *detail = openPost();
        const QString text = QStringLiteral("这条回复会被服务器拒绝，但是文字不能丢。");
        typeAndSend(detail->inputBar(), text);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("回复失败"));
        QCOMPARE(detail->inputBar()->text(), text);
        QVERIFY(detail->inputBar()->sendBtn()->isEnabled());
        QCOMPARE(m_app->server().count(RepliesPath), 1);   // no reload
    }

    // A reply refused while the person typed on: both texts stay in the bar, the refused one
    // first.
    void refusedReplyKeepsBothTexts()
    {
        // core(0) is scripted and then held, so the refusal comes only on release, after more text
        // has been typed into the emptied bar.
        launch(true);
        m_app->server().respond(ReplyPath, core(0));
        m_app->server().hold(ReplyPath);
        WritingDetail *detail = openPost();
        const QString first = QStringLiteral("这条回复会被服务器拒绝，但是文字不能丢。");
        typeAndSend(detail->inputBar(), first);
        QVERIFY(m_app->server().waitForRequest(ReplyPath));
        QCOMPARE(detail->inputBar()->text(), QString());
        QTest::mouseClick(detail->inputBar()->textField()->viewport(), Qt::LeftButton);
        const QString more = QStringLiteral("补充一句");
        typeText(detail->inputBar()->textField(), more);

        m_app->server().release(ReplyPath);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("回复失败"));
        // The refused text is put back ahead of what was typed in the meantime, joined to it by
        // one newline.
        QCOMPARE(detail->inputBar()->text(), first + QLatin1Char('\n') + more);
        // Typing goes on after what was typed last.
        QCOMPARE(detail->inputBar()->textField()->textCursor().position(), int(detail->inputBar()->text().size()));
    }

    // Two quick taps on "发送" (with a new text typed between them) or on "完成" send one
    // request; the button is back with the server's answer.
    void twoQuickTapsSendOnce_data()
    {
        // Row names are the two button labels; the screen column picks the post screen or the
        // new-post form, and path gives the request path to count.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::newRow("发送") << QStringLiteral("reply") << ReplyPath;
        QTest::newRow("完成") << QStringLiteral("post") << PostPath;
    }
    void twoQuickTapsSendOnce()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        launch(true);
        // core(0) makes the answer a refusal, so an alert follows the release and shows that the
        // answer was handled.
        m_app->server().respond(path, core(0));
        m_app->server().hold(path);
        QAbstractButton *button = nullptr;
        if (screen == QLatin1String("reply")) {
            WritingDetail *detail = openPost();
            // The first tap comes from typeAndSend. New text is then typed so that the second tap
            // has something to send while the first request is still pending.
            typeAndSend(detail->inputBar(), QString(20, QLatin1Char('a')));
            typeText(detail->inputBar()->textField(), QString(20, QLatin1Char('b')));
            button = detail->inputBar()->sendBtn();
        } else {
            FaTieVC *form = openForm();
            fillForm(form, QStringLiteral("标题"), QStringLiteral("内容"));
            button = form->doneButton();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The second tap: with the first request held, only one request is pending and the button
        // is disabled.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pendingRequests(path), 1);
        QVERIFY(!button->isEnabled());

        m_app->server().release(path);
        QVERIFY(m_app->waitForAlert());
        QVERIFY(button->isEnabled());
        QCOMPARE(m_app->server().count(path), 1);
    }

    // The comment bar rises with the keyboard; the list then ends above it, and the replies
    // that were at its bottom stay in sight. With the keyboard gone, the list reaches the bar
    // at rest again.
    void listEndsAboveTheRaisedBar()
    {
        // Eight replies plus the post give nine rows, the last at index 8.
        launch(false);
        m_app->server().respond(RepliesPath, replies(QStringLiteral("回复"), 8));
        WritingDetail *detail = openPost();
        TableView *list = detail->tableView();
        QTRY_COMPARE(list->model()->rowCount(), 9);
        KWInputBar *bar = detail->inputBar();
        // Both helpers map to window coordinates, so the list and the bar can be compared even
        // though they sit in different parents.
        const auto bottomOf = [this](QWidget *widget) {
            return widget->mapTo(m_app->window(), QPoint(0, widget->height())).y();
        };
        const auto topOf = [this](QWidget *widget) { return widget->mapTo(m_app->window(), QPoint(0, 0)).y(); };
        const QModelIndex lastReply = list->model()->index(8, 0);
        list->scrollTo(lastReply, QAbstractItemView::PositionAtBottom);
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(lastReply)));
        // At rest, the list's bottom edge meets the bar's top.
        QCOMPARE(bottomOf(list), topOf(bar));

        QTest::mouseClick(bar->textField()->viewport(), Qt::LeftButton);
        QTRY_COMPARE(bar->translation(), -Keyboard::Height);
        QCOMPARE(bottomOf(list), topOf(bar));
        QVERIFY(list->viewport()->rect().contains(list->visualRect(lastReply)));
        QVERIFY(bar->textField()->hasFocus());
        m_app->screenshot(QStringLiteral("forum_post_bar_raised"));

        bar->resignFirstResponder();
        QTRY_COMPARE(bar->translation(), 0);
        QCOMPARE(bottomOf(list), topOf(bar));
        // With the keyboard gone, the bar sits at the bottom of the detail screen again.
        QCOMPARE(bottomOf(bar), bottomOf(detail));
    }

    // Replies scrolled to their very end by the wheel, then "我也说一句..." clicked: the list
    // shrinking above the rising bar is no scroll of the person's, so the field keeps the
    // keyboard and the keys typed go into it. A wheel turn of the person's afterwards puts the
    // keyboard away.
    void replyAtTheEndOfTheThread()
    {
        // One page of eight replies, then empty pages for any later pull, so a pull past the end
        // adds nothing.
        launch(true);
        m_app->server().respondOnce(RepliesPath, replies(QStringLiteral("回复"), 8));
        m_app->server().respond(RepliesPath, replies(QStringLiteral("none"), 0));
        WritingDetail *detail = openPost();
        TableView *list = detail->tableView();
        QTRY_COMPARE(list->model()->rowCount(), 9);
        QTRY_VERIFY(!detail->paging().isLoading());
        QScrollBar *scroll = list->verticalScrollBar();
        QTRY_VERIFY(scroll->maximum() > 0);
        const QPoint middle = list->mapTo(m_app->window(), list->rect().center());
        quint64 time = 50000;
        // Notches with time stamps 40 apart scroll down until the end, capped at 40 so the loop
        // stops even if the maximum is never reached.
        for (int notch = 0; notch < 40 && scroll->value() < scroll->maximum(); ++notch)
            AppHarness::wheelAt(m_app->window(), middle, QPoint(0, -120), time += 40);
        QCOMPARE(scroll->value(), scroll->maximum());
        // The turn past the end may ask for the next page: let it come (with nothing in it).
        QTRY_VERIFY(!detail->paging().isLoading());

        KWInputBar *bar = detail->inputBar();
        // The click goes through the window at a point inside the field, as a real click would,
        // rather than straight to the widget.
        AppHarness::clickAt(m_app->window(), bar->textField()->viewport()->mapTo(m_app->window(), QPoint(20, 10)));
        QTRY_COMPARE(bar->translation(), -Keyboard::Height);
        // Let the list settle under the raised bar, as a person would before typing.
        QTest::qWait(100);
        QVERIFY(bar->textField()->hasFocus());
        const QString text = QStringLiteral("the end of the thread is reached");
        // Each key goes to whichever widget holds focus, so the check below proves the field kept
        // the focus; toLatin1 is exact here because the text is ASCII.
        for (const QChar c : text)
            QTest::keyClick(m_app->window()->focusWidget(), c.toLatin1());
        QCOMPARE(bar->text(), text);
        QCOMPARE(bar->translation(), -Keyboard::Height);

        // The person scrolls, by the wheel or by dragging the list: the keyboard goes.
        AppHarness::wheelAt(m_app->window(), list->mapTo(m_app->window(), list->rect().center()), QPoint(0, 120),
                            time += 2000);
        // The wheel turn comes 2000 after the last notch, so it counts as a new gesture by the
        // person: focus leaves the field and the bar comes down, with the typed text kept.
        QTRY_VERIFY(!bar->textField()->hasFocus());
        QTRY_COMPARE(bar->translation(), 0);
        QCOMPARE(bar->text(), text);

        AppHarness::clickAt(m_app->window(), bar->textField()->viewport()->mapTo(m_app->window(), QPoint(20, 10)));
        QTRY_COMPARE(bar->translation(), -Keyboard::Height);
        QVERIFY(bar->textField()->hasFocus());
        // Dragging the list 80 down is the other kind of scroll by the person, and it also puts
        // the keyboard away.
        const QPoint from = list->mapTo(m_app->window(), list->rect().center());
        AppHarness::dragAt(m_app->window(), from, from + QPoint(0, 80));
        QTRY_VERIFY(!bar->textField()->hasFocus());
        QTRY_COMPARE(bar->translation(), 0);
    }

    // A double-click on "发送" whose second click comes after the reply went and the bar was
    // emptied: the empty bar sends nothing and says nothing. Logged out, an empty bar does not
    // ask for a login either.
    void emptyBarSaysNothing_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("logged out") << false;
    }
    void emptyBarSaysNothing()
    {
        QFETCH(bool, loggedIn);
        launch(loggedIn);
        m_app->server().respond(ReplyPath, core(1));
        WritingDetail *detail = openPost();
        QTRY_VERIFY(!detail->paging().isLoading());
        KWInputBar *bar = detail->inputBar();
        // Clicks and keys go to the QWindow, so each one lands on whatever widget is under the
        // point or has focus, as with real input.
        QWindow *window = m_app->window()->windowHandle();
        // Where "发送" stands now: the bar rises with the keyboard and goes down after a reply.
        const auto send = [this, bar] { return bar->sendBtn()->mapTo(m_app->window(), bar->sendBtn()->rect().center()); };
        const QString text = QStringLiteral("this reply goes with the first click");
        if (loggedIn) {
            QTest::mouseClick(window, Qt::LeftButton, {}, bar->textField()->viewport()->mapTo(m_app->window(), QPoint(20, 10)));
            QTRY_VERIFY(bar->textField()->hasFocus());
            QTRY_COMPARE(bar->translation(), -Keyboard::Height);
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
            QCOMPARE(bar->text(), text);
        }
        // The first click; the server answers before the second one.
        QTest::mouseClick(window, Qt::LeftButton, {}, send());
        // Logged in, the reply is sent, the button comes back, and the reload (the second replies
        // request) is asked for before the second click.
        if (loggedIn) {
            QVERIFY(m_app->server().waitForRequest(ReplyPath));
            QTRY_VERIFY(bar->sendBtn()->isEnabled());
            QVERIFY(m_app->server().waitForRequest(RepliesPath, 2));
        }
        // Logged out, the first click met an empty bar and sent nothing, so the bar is empty in
        // both rows.
        QCOMPARE(bar->text(), QString());
        // The second click of the double-click, on the emptied bar.
        QTest::mouseClick(window, Qt::LeftButton, {}, send());
        // The short wait lets any alert or login screen appear before the check that neither did.
        QTest::qWait(50);
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->topScreen(), detail);
        // Adding pendingRequests also counts a request that is still held; logged in, exactly the
        // first request went out, with the typed text as its content.
        QCOMPARE(m_app->server().count(ReplyPath) + pendingRequests(ReplyPath), loggedIn ? 1 : 0);
        if (loggedIn)
            QCOMPARE(m_app->server().last(ReplyPath).formValue(QStringLiteral("content")), text);
    }

    // Logged out, a reply of valid length opens the login screen instead of being sent, and the
    // text stays in the bar.
    void replyNeedsALogin()
    {
        launch(false);
        WritingDetail *detail = openPost();
        const QString text(20, QLatin1Char('z'));
        typeAndSend(detail->inputBar(), text);
        QTRY_VERIFY(m_app->top<LoginViewController>());
        QCOMPARE(detail->inputBar()->text(), text);
        QCOMPARE(m_app->server().count(ReplyPath), 0);
    }

    // Each row breaks one rule: a title over 30 characters, an empty content or an empty title.
    // All get the same alert and send no request.
    void newPostChecks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::newRow("31-character title") << QString(31, QLatin1Char('t')) << QStringLiteral("内容");
        QTest::newRow("empty content") << QStringLiteral("标题") << QString();
        QTest::newRow("empty title") << QString() << QStringLiteral("内容");
    }
    void newPostChecks()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        launch(true);
        FaTieVC *form = openForm();
        QCOMPARE(form->title(), QStringLiteral("发布"));
        fillForm(form, title, content);
        QTest::mouseClick(form->doneButton(), Qt::LeftButton);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("标题和内容不能为空"));
        QCOMPARE(pendingRequests(PostPath) + m_app->server().count(PostPath), 0);
    }

    // A title of 30 and a content of 200 characters are the largest lengths the new-post check
    // accepts.
    void newPostIsSentAndTheFormCloses()
    {
        launch(true);
        m_app->server().hold(PostPath);
        m_app->server().respond(PostPath, core(1));
        FaTieVC *form = openForm();
        // placeLabel is visible on the empty form and hidden once content has been typed.
        QVERIFY(form->placeLabel()->isVisibleTo(form));
        const QString title(30, QChar(0x6807));
        const QString content(200, QChar(0x6587));
        fillForm(form, title, content);
        QVERIFY(!form->placeLabel()->isVisibleTo(form));
        QTest::mouseClick(form->doneButton(), Qt::LeftButton);
        QVERIFY(m_app->server().waitForRequest(PostPath));
        QCOMPARE(m_app->server().last(PostPath).formPairs(),
                 (QList<QPair<QString, QString>>{{"content", content}, {"title", title}, {"username", m_token}}));
        // While the held request is pending, the done button is disabled and the form stays on
        // top; the form leaves only after the core 1 answer is released.
        QVERIFY(!form->doneButton()->isEnabled());
        QCOMPARE(m_app->topScreen(), form);
        m_app->server().release(PostPath);
        QTRY_VERIFY(m_app->topScreen() != form);
    }

    // A post the server did not take, or that never reached it, says so and keeps the form.
    void refusedPostKeepsTheForm_data()
    {
        // Bodies whose core is not a success (0, true, the text "1.9") or that are empty or not
        // JSON give the refusal message. A 500 and a dropped connection give the network-failure
        // message, the 500 even with core 1 in its body, so a failing status outweighs a
        // successful body.
        QTest::addColumn<ScriptedResponse>("reply");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("发布失败");
        QTest::newRow("core 0") << ScriptedResponse::json(R"({"core":0})") << refused;
        QTest::newRow("core true") << ScriptedResponse::json(R"({"core":true})") << refused;
        QTest::newRow("core \"1.9\"") << ScriptedResponse::json(R"({"core":"1.9"})") << refused;
        QTest::newRow("empty") << ScriptedResponse::json(QByteArray()) << refused;
        QTest::newRow("not json") << ScriptedResponse::json("<html>") << refused;
        QTest::newRow("server error") << ScriptedResponse::json(R"({"core":1})", 500) << ReplyTip::networkFailureMessage();
        QTest::newRow("connection dropped") << ScriptedResponse::dropped() << ReplyTip::networkFailureMessage();
    }
    void refusedPostKeepsTheForm()
    {
        QFETCH(ScriptedResponse, reply);
        QFETCH(QString, message);
        launch(true);
        m_app->server().respond(PostPath, reply);
        FaTieVC *form = openForm();
        fillForm(form, QStringLiteral("标题"), QStringLiteral("内容"));
        QTest::mouseClick(form->doneButton(), Qt::LeftButton);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        QCOMPARE(m_app->topScreen(), form);
        // After a failure the typed title and content remain, and done is enabled again.
        QCOMPARE(form->titleField()->text(), QStringLiteral("标题"));
        QCOMPARE(form->infoView()->toPlainText(), QStringLiteral("内容"));
        QVERIFY(form->doneButton()->isEnabled());
    }

    // Logged out, done opens the login screen, sends nothing and keeps the form's text.
    void newPostNeedsALogin()
    {
        launch(false);
        FaTieVC *form = openForm();
        fillForm(form, QStringLiteral("标题"), QStringLiteral("内容"));
        QTest::mouseClick(form->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(m_app->top<LoginViewController>());
        QCOMPARE(m_app->server().count(PostPath), 0);
        QCOMPARE(form->titleField()->text(), QStringLiteral("标题"));
    }
};

// QTEST_MAIN supplies main with an application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestForumPosts)
#include "tst_posts.moc"
