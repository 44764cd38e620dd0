#pragma once

#include "support/AppHarness.h"

#include "platform/RefreshFooter.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Sample forum replies and the taps the forum suites share.
namespace ForumSteps {

inline const QString ThreadsPath = QStringLiteral("/forum/threads.php");
inline const QString MyThreadsPath = QStringLiteral("/forum/mythreads.php");
inline const QString RepliesPath = QStringLiteral("/forum/replies.php");
inline const QString ReplyPath = QStringLiteral("/forum/reply.php");
inline const QString PostPath = QStringLiteral("/forum/post.php");

// A page of `count` posts whose titles are "<tag> 1" ... "<tag> n".
inline ScriptedResponse posts(const QString &tag, int count)
{
    QJsonArray page;
    for (int i = 1; i <= count; ++i)
        page.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("%1-%2").arg(tag).arg(i)},
                                {QStringLiteral("title"), QStringLiteral("%1 %2").arg(tag).arg(i)},
                                {QStringLiteral("content"), QStringLiteral("正文 %1").arg(i)},
                                {QStringLiteral("username"), QStringLiteral("13812345678")},
                                {QStringLiteral("time"), QStringLiteral("2026-12-0%1").arg(i % 9 + 1)}});
    return ScriptedResponse::json(QJsonDocument(page).toJson(QJsonDocument::Compact));
}

// {"huifu": [...]} with `count` replies whose texts are "<tag> 1" ... "<tag> n".
inline ScriptedResponse replies(const QString &tag, int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("abcdefgh")},
                                {QStringLiteral("content"), QStringLiteral("%1 %2").arg(tag).arg(i)},
                                {QStringLiteral("time"), QStringLiteral("12-0%1").arg(i % 9 + 1)}});
    return ScriptedResponse::json(
        QJsonDocument(QJsonObject{{QStringLiteral("huifu"), list}}).toJson(QJsonDocument::Compact));
}

inline ScriptedResponse core(int value)
{
    return ScriptedResponse::json(QStringLiteral(R"({"core":%1})").arg(value).toUtf8());
}

// Types into a field as a person would: plain ASCII key by key, anything else (Chinese,
// emoji) as the input method's commit.
inline void typeText(QWidget *field, const QString &text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
    if (ascii) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// Pulls the screen's list up past its last row: scrolled to its end, where its "load more"
// footer shows, and the footer tapped.
inline void pullUp(QWidget *screen)
{
    auto *footer = screen->findChild<RefreshFooter *>();
    QVERIFY(footer);
    auto *list = qobject_cast<TableView *>(footer->parentWidget()->parentWidget());
    QVERIFY(list);
    list->scrollToBottom();
    QTest::mouseClick(footer->findChild<QPushButton *>(), Qt::LeftButton);
}

// Pulls the list down at its top (the refresh key in the list).
inline void pullDown(QAbstractItemView *list)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F5);
}

} // namespace ForumSteps
