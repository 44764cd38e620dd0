#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

namespace OrderSteps {

// Types into a text view as a person would: Latin-1 text key by key, other text (Chinese) as
// the input method commits it, one string per run of such characters.
inline void typeText(QWidget *view, const QString &text)
{
    QString composed;
    const auto commit = [&] {
        if (composed.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QCoreApplication::sendEvent(view, &event);
        composed.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() < 0x100) {
            commit();
            QTest::keyClicks(view, QString(c));
        } else {
            composed += c;
        }
    }
    commit();
}

} // namespace OrderSteps
