#pragma once

#include "support/AppHarness.h"

#include "platform/AlertController.h"
#include "platform/ShareClient.h"

#include <QStringList>
#include <QTest>

namespace InviteShareSteps {

// With the invitation sheet open: it is an action sheet offering exactly these targets, in
// this order, and "取消". Chooses the last target (or "取消" when there is none); the share
// client then holds that one message, with the invitation's text and picture.
inline void shareToLastTarget(AppHarness &app, const QStringList &targets)
{
    AlertController *sheet = app.alert();
    QVERIFY(sheet);
    QCOMPARE(sheet->style(), AlertController::Style::ActionSheet);
    QStringList titles;
    for (const QString &target : targets)
        titles << ShareClient::targetTitle(target);
    QCOMPARE(sheet->actionTitles(), titles << QStringLiteral("取消"));
    if (targets.isEmpty()) {
        app.tapAlert(QStringLiteral("取消"));
        QVERIFY(ShareClient::shared().sharedMessages().isEmpty());
        return;
    }
    app.tapAlert(ShareClient::targetTitle(targets.last()));
    const QList<ShareClient::Message> shared = ShareClient::shared().sharedMessages();
    QCOMPARE(shared.size(), 1);
    QCOMPARE(shared.first().target, targets.last());
    QCOMPARE(shared.first().text, QStringLiteral("岚舟养车-开启汽车免费保养时代！"));
    QCOMPARE(shared.first().imageName, QStringLiteral("icon40"));
}

} // namespace InviteShareSteps
