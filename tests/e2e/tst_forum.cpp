#include "../forum/ForumSteps.h"

#include "support/SandboxProcess.h"

#include "forum/FaTieVC.h"
#include "forum/JiShuVC.h"
#include "forum/KWInputBar.h"
#include "forum/MeLunTanVC.h"
#include "forum/ScrollewVC.h"
#include "forum/TalkVC.h"
#include "forum/WritingDetail.h"
#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "shell/AppDelegate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ForumSteps;

// The forum against the real sandbox, opened through its way in: the lists, a post with its
// replies, a reply and a new post, and the technique board. The forum, a post with replies
// and the new-post form are saved as screenshots.
class TestForumEndToEnd : public QObject
{
    Q_OBJECT

    SandboxProcess m_sandbox;
    std::unique_ptr<AppHarness> m_app;
    // The demo account's session in the sandbox's seed.
    const QString m_token = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");

    void open(const QString &link)
    {
        QVERIFY(m_app->delegate()->openURL(QUrl(link), QString()));
    }

private slots:
    void initTestCase() { QVERIFY2(m_sandbox.start(), "velmora-sandbox did not start"); }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launchToTabBar();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    }

    void cleanup() { m_app.reset(); }

    void readReplyAndPost()
    {
        open(QStringLiteral("velmorayangche://forum"));
        auto *forum = m_app->top<ScrollewVC>();
        QVERIFY(forum);
        QTRY_COMPARE(forum->talk()->dataArray().size(), 10);
        QTRY_COMPARE(forum->mine()->dataArray().size(), 10);
        QTRY_VERIFY(forum->talk()->tableView()->visibleCells().size() >= 4);
        m_app->screenshot(QStringLiteral("forum_threads"));

        // The second page of all threads, and the user's own posts.
        pullUp(forum->talk());
        QTRY_COMPARE(forum->talk()->dataArray().size(), 20);
        QTest::mouseClick(forum->button3(), Qt::LeftButton);
        QTRY_COMPARE(forum->scrollView()->contentOffset().x(), forum->width());
        for (const LunTanModel &post : forum->mine()->dataArray())
            QCOMPARE(post.username, QStringLiteral("13800000000"));
        QTRY_VERIFY(forum->mine()->tableView()->visibleCells().size() >= 4);
        m_app->screenshot(QStringLiteral("forum_mine"));
        QTest::mouseClick(forum->button1(), Qt::LeftButton);
        QTRY_COMPARE(forum->scrollView()->contentOffset().x(), 0);

        // The first thread and its replies, ten to a page.
        QVERIFY(AppHarness::tapRow(forum->talk()->tableView(), 0));
        auto *detail = m_app->top<WritingDetail>();
        QVERIFY(detail);
        QTRY_COMPARE(detail->dataArray().size(), 10);
        QTRY_VERIFY(detail->tableView()->visibleCells().size() >= 3);
        m_app->screenshot(QStringLiteral("forum_post"));

        const QString reply = QStringLiteral("谢谢分享，下次保养我也试试这个办法。");
        QTest::mouseClick(detail->inputBar()->textField()->viewport(), Qt::LeftButton);
        typeText(detail->inputBar()->textField(), reply);
        QTRY_COMPARE(detail->inputBar()->translation(), -Keyboard::Height);   // up with the keyboard
        m_app->screenshot(QStringLiteral("forum_reply_typing"));
        QTest::mouseClick(detail->inputBar()->sendBtn(), Qt::LeftButton);
        QTRY_VERIFY(m_sandbox.output().contains(QStringLiteral("/forum/reply.php")));
        // The send button comes back with the server's answer, when the list starts again
        // from page 1; a pull before that reload has ended would ask nothing.
        QTRY_VERIFY_WITH_TIMEOUT(detail->inputBar()->sendBtn()->isEnabled(), 30000);
        QTRY_COMPARE(detail->paging().page(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->paging().isLoading(), 30000);
        QCOMPARE(detail->inputBar()->text(), QString());
        // The new reply is the last one, on the third page.
        pullUp(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->dataArray().size(), 20, 30000);
        pullUp(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->dataArray().size(), 24, 30000);
        QCOMPARE(detail->dataArray().last().content, reply);
        QCOMPARE(detail->dataArray().last().name, QStringLiteral("13800000000"));

        // A new post, first in the list after a pull-down.
        m_app->navigation()->popViewController(false);
        QCOMPARE(m_app->topScreen(), forum);
        QTest::mouseClick(qobject_cast<QPushButton *>(forum->navigationItem()->rightItem()), Qt::LeftButton);
        auto *form = m_app->top<FaTieVC>();
        QVERIFY(form);
        QTest::mouseClick(form->titleField(), Qt::LeftButton);
        typeText(form->titleField(), QStringLiteral("周末一起去洗车吗"));
        QTest::mouseClick(form->infoView()->viewport(), Qt::LeftButton);
        typeText(form->infoView(), QStringLiteral("天气不错，约几个车友一起去洗车，顺便交流保养心得。"));
        m_app->screenshot(QStringLiteral("forum_new_post"));
        QTest::mouseClick(form->doneButton(), Qt::LeftButton);
        QTRY_COMPARE(m_app->topScreen(), forum);
        pullDown(forum->talk()->tableView());
        QTRY_COMPARE(forum->talk()->dataArray().value(0).title, QStringLiteral("周末一起去洗车吗"));
        QCOMPARE(forum->talk()->dataArray().size(), 10);
    }

    void techniqueBoard()
    {
        open(QStringLiteral("velmorayangche://jishu"));
        auto *board = m_app->top<JiShuVC>();
        QVERIFY(board);
        QTRY_COMPARE(board->dataArray().size(), 8);
        QTRY_COMPARE(board->tableView()->model()->rowCount(), 8);
        QCOMPARE(board->tableView()->model()->index(0, 0).data().toString(), QStringLiteral("发动机"));
    }
};

QTEST_MAIN(TestForumEndToEnd)
#include "tst_forum.moc"
