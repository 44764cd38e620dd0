/*
 * Checks the overlays laid over the window: the services pop-up, the promotion alert, the alert
 * and action sheet, and the booking time, plate and area sheets. It also checks
 * QMSegmentedControl, which runs a separate callback for each segment. Most tests use the fixture
 * window from init. everyLayerFitsTheWindow drops that window for a full AppHarness, opens each
 * layer through openLayer at one window size, resizes the window, and passes the layer to
 * beyondTheWindow. beyondTheWindow adds its own off-window check to LayoutCheck's findings.
 * Pop-ups are held in QPointer, so their self-deletion after a press can be observed.
 */
#include "support/AppHarness.h"
#include "support/LayoutCheck.h"
#include "support/SheetSteps.h"

#include "platform/AlertController.h"
#include "platform/SegmentedControl.h"
#include "platform/Window.h"
#include "shell/CustomPopAlertView.h"
#include "shell/QMSegmentedControl.h"
#include "shops/QMAlert.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

// The pop-ups laid over the window and the sheets that slide up over a screen, in windows of
// every size, and the segmented control with one action per segment.
class TestPopViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<Window> m_window;

    // Records one completion call: the pop-up it came from and the pressed index.
    struct Report
    {
        CustomPopAlertView *view = nullptr;
        int index = -1;
    };

private slots:
    // What of the layer a person could not see or reach: each control of it (a button, a text,
    // the wheels, a list) lying beyond the window, and whatever LayoutCheck finds inside it
    // (a control beyond the part that shows it, a text cut, two controls on one another).
    static QStringList beyondTheWindow(QWidget *layer)
    {
        // Positions are measured against the top-level window, not the layer.
        QWidget *window = layer->window();
        QStringList problems;
        const auto widgets = layer->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            // The inner children of a spin box are skipped, since the spin box itself is checked.
            if (!widget->isVisibleTo(layer) || qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
                continue;
            auto *label = qobject_cast<QLabel *>(widget);
            // Only buttons, spin boxes, item views and labels with text are checked, so decorative
            // widgets may overflow.
            if (!qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QAbstractSpinBox *>(widget)
                && !qobject_cast<QAbstractItemView *>(widget) && !(label && !label->text().isEmpty()))
                continue;
            // The rectangle is mapped into window coordinates, and contains() requires it to lie
            // wholly inside the window.
            const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
            if (!window->rect().contains(at))
                problems << QStringLiteral("%1 at %2,%3 %4x%5 lies beyond the window")
                                .arg(LayoutCheck::describe(widget))
                                .arg(at.x())
                                .arg(at.y())
                                .arg(at.width())
                                .arg(at.height());
        }
        return problems + LayoutCheck::problems(layer);
    }

    // Opens the layer of this name over what the application shows.
    static QWidget *openLayer(AppHarness &app, const QString &layer, const SheetSteps::Sheet &sheet)
    {
        // Promotion and services need nothing but the tab bar, and the services pop-up is given no
        // completion.
        if (layer == QLatin1String("promotion"))
            return new QMAlert;
        if (layer == QLatin1String("services"))
            return CustomPopAlertView::showWithComplate(nullptr);
        if (layer == QLatin1String("alert")) {
            // As much text as an alert shows: its longest title and message.
            QString message;
            // Builds MaxMessageLines numbered lines, zero-padded to two digits (01, 02, …), each
            // ending with a newline.
            for (int line = 0; line < AlertController::MaxMessageLines; ++line)
                message += QStringLiteral("车辆保养提醒第%1行内容说明\n").arg(line + 1, 2, 10, QLatin1Char('0'));
            AlertController *alert = AlertController::alert(
                QStringLiteral("温馨提示：请在预约前确认您的车辆信息和联系方式都已填写完整并且正确无误"), message);
            alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
            alert->addAction(QStringLiteral("确定"));
            alert->present(app.topScreen());
            return alert;
        }
        if (layer == QLatin1String("action sheet")) {
            AlertController *sheet =
                AlertController::actionSheet(QStringLiteral("分享到"), QStringLiteral("邀请好友一起养车"));
            for (const char *target : {"微信好友", "微信朋友圈", "QQ好友", "QQ空间", "新浪微博"})
                sheet->addAction(QString::fromUtf8(target));
            sheet->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
            sheet->present(app.topScreen());
            return sheet;
        }
        // The remaining layers (booking time, plate, area) open by clicking the opener that
        // SheetSteps found. The result is null if isUp never becomes true.
        app.click(qobject_cast<QAbstractButton *>(sheet.opener));
        return AppHarness::waitFor(sheet.isUp) ? sheet.layer() : nullptr;
    }

    void init()
    {
        // The window must be exposed before pop-ups attach to it and are clicked.
        m_window = std::make_unique<Window>();
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void pressedButtonReportsItsIndexAndClosesThePopUp_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("index");
        // Tags run from 100 upward, matching indices from 0: tag 100 gives 0, 101 gives 1, 103
        // gives 3.
        QTest::newRow("first button") << 100 << 0;
        QTest::newRow("second button") << 101 << 1;
        QTest::newRow("last button") << 103 << 3;
    }
    void pressedButtonReportsItsIndexAndClosesThePopUp()
    {
        QFETCH(int, tag);
        QFETCH(int, index);
        QList<Report> reports;
        QPointer<CustomPopAlertView> pop = CustomPopAlertView::showWithComplate(
            [&reports](CustomPopAlertView *view, int pressed) { reports.append({view, pressed}); });
        QVERIFY(pop);
        // The pop-up is a child of the key window and covers all of it.
        QCOMPARE(pop->parentWidget(), m_window.get());
        QCOMPARE(pop->geometry(), m_window->rect());
        QVERIFY(pop->isVisible());
        QCOMPARE(pop->popView()->parentWidget(), pop.data());
        QCOMPARE(pop->backView()->geometry(), pop->rect());
        QVERIFY(pop->backView()->isVisible());
        // The box is in front of the background.
        QCOMPARE(pop->children().indexOf(pop->popView()) > pop->children().indexOf(pop->backView()), true);

        QAbstractButton *button = pop->buttonWithTag(tag);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().view, pop.data());
        QCOMPARE(reports.first().index, index);

        // Pressed again while it fades out: the first press was the only one reported.
        QTest::mouseClick(pop->buttonWithTag(100), Qt::LeftButton);
        QCOMPARE(reports.size(), 1);
        // The pop-up deletes itself after fading, and the QPointer turns null once it does.
        QTRY_VERIFY(pop.isNull());
    }

    void popUpWithoutCompletionStillCloses()
    {
        // A null completion must not stop the pop-up from closing.
        QPointer<CustomPopAlertView> pop = CustomPopAlertView::showWithComplate(nullptr);
        QVERIFY(pop);
        QTest::mouseClick(pop->buttonWithTag(102), Qt::LeftButton);
        QTRY_VERIFY(pop.isNull());
    }

    void secondPopUpLiesOnTopAndEachClosesByItsOwnButtons()
    {
        QList<int> first;
        QList<int> second;
        QPointer<CustomPopAlertView> lower = CustomPopAlertView::showWithComplate(
            [&first](CustomPopAlertView *, int index) { first.append(index); });
        QPointer<CustomPopAlertView> upper = CustomPopAlertView::showWithComplate(
            [&second](CustomPopAlertView *, int index) { second.append(index); });
        // A hit test at the centre of the upper box must land inside the upper pop-up, not the
        // lower one.
        QVERIFY(upper->isAncestorOf(m_window->childAt(upper->popView()->geometry().center())));

        QTest::mouseClick(upper->buttonWithTag(101), Qt::LeftButton);
        QTRY_VERIFY(upper.isNull());
        QVERIFY(lower);
        QTest::mouseClick(lower->buttonWithTag(100), Qt::LeftButton);
        QTRY_VERIFY(lower.isNull());
        // Each pop-up reported only its own press: 0 for the lower one and 1 for the upper one.
        QCOMPARE(first, QList<int>{0});
        QCOMPARE(second, QList<int>{1});
    }

    void buttonsAreReachableByKeyboard()
    {
        QList<int> reports;
        QPointer<CustomPopAlertView> pop = CustomPopAlertView::showWithComplate(
            [&reports](CustomPopAlertView *, int index) { reports.append(index); });
        QAbstractButton *button = pop->buttonWithTag(102);
        // The button with tag 102 is named for assistive tools, and Space on it reports index 2,
        // like a click.
        QCOMPARE(button->accessibleName(), QStringLiteral("维修"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(reports, QList<int>{2});
        QTRY_VERIFY(pop.isNull());
    }

    // Every pop-up and sheet fits the window at any size from 320 x 480 up, with all its
    // controls on screen: opened at that size, or opened at another one and the window resized
    // while it is up.
    void everyLayerFitsTheWindow_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QSize>("opened");   // the window's size when it opens
        QTest::addColumn<QSize>("size");     // the window's size when it is looked at
        // The sizes are the smallest window, a short portrait, a landscape and a tall portrait.
        const QList<QSize> sizes{{320, 480}, {375, 500}, {800, 480}, {430, 932}};
        for (const char *name : {"promotion", "alert", "action sheet", "services", "booking time", "plate", "area"}) {
            const QString layer = QString::fromUtf8(name);
            for (const QSize &size : sizes)
                QTest::addRow("%s at %dx%d", name, size.width(), size.height()) << layer << size << size;
            QTest::addRow("%s, 430x932 made 320x480", name) << layer << QSize(430, 932) << QSize(320, 480);
            QTest::addRow("%s, 320x480 made 800x480", name) << layer << QSize(320, 480) << QSize(800, 480);
        }
    }
    void everyLayerFitsTheWindow()
    {
        QFETCH(QString, layer);
        QFETCH(QSize, opened);
        QFETCH(QSize, size);
        // The fixture window is dropped, because the harness brings its own window.
        m_window.reset();
        AppHarness app;
        // These three are sheets belonging to a screen, so that screen is opened first. The other
        // layers need only the tab bar.
        const bool onScreen = layer == QLatin1String("booking time") || layer == QLatin1String("plate")
                              || layer == QLatin1String("area");
        SheetSteps::Sheet sheet;
        if (onScreen) {
            sheet = SheetSteps::openScreen(app, layer);
            QVERIFY(sheet.opener);
        } else {
            app.launchToTabBar();
        }
        // The window is resized before opening, so the layer is laid out first at the opened size.
        app.window()->resize(opened);
        QCoreApplication::processEvents();
        QPointer<QWidget> shown = openLayer(app, layer, sheet);
        QVERIFY(shown);
        // The check runs only after SheetSteps::inPlace accepts the layer, both after opening and
        // after the resize.
        QTRY_VERIFY(SheetSteps::inPlace(shown));
        app.window()->resize(size);
        QCOMPARE(app.window()->size(), size);
        QTRY_VERIFY(SheetSteps::inPlace(shown));
        // Three rounds of processEvents let layout passes queued by the resize run before anything
        // is measured.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QStringList problems = beyondTheWindow(shown);
        QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Runs of non-word characters become underscores: "alert, 430x932 made 320x480" gives
        // fit_alert_430x932_made_320x480.
        app.screenshot(QStringLiteral("fit_") + tag.replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Each row: the segments chosen in turn, and the actions that ran ("1", "2", "3" for
    // blockOne, blockTwo, blockThree), with four segments and the first one selected at start.
    void segmentsRunTheirOwnAction_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QString>("ran");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("second") << QList<int>{1} << QStringLiteral("2") << false;
        QTest::newRow("third") << QList<int>{2} << QStringLiteral("3") << false;
        // There is no action for the fourth segment, so choosing it runs nothing.
        QTest::newRow("fourth does nothing") << QList<int>{3} << QString() << false;
        // Choosing the segment already selected runs nothing. Likewise, choosing the second
        // segment twice runs blockTwo only once.
        QTest::newRow("first, already selected") << QList<int>{0} << QString() << false;
        QTest::newRow("away and back to the first") << QList<int>{2, 0} << QStringLiteral("31") << false;
        QTest::newRow("same segment twice") << QList<int>{1, 1} << QStringLiteral("2") << false;
        QTest::newRow("fourth, then third") << QList<int>{3, 2} << QStringLiteral("3") << false;
        QTest::newRow("by keyboard") << QList<int>{1, 0} << QStringLiteral("21") << true;
    }
    void segmentsRunTheirOwnAction()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QString, ran);
        QFETCH(bool, byKeyboard);
        // The control is built from a frame, a centre, the segment titles, a colour and a parent.
        // A centre with x 0 keeps the frame.
        QMSegmentedControl control(QRect(10, 10, 280, 30), QPoint(0, 0),
                                   {QStringLiteral("全部"), QStringLiteral("待付款"), QStringLiteral("已完成"),
                                    QStringLiteral("退款")},
                                   QColor(56, 173, 86), m_window.get());
        control.show();
        QString runs;
        control.blockOne = [&runs] { runs += QLatin1Char('1'); };
        control.blockTwo = [&runs] { runs += QLatin1Char('2'); };
        control.blockThree = [&runs] { runs += QLatin1Char('3'); };
        QCOMPARE(control.segmentedControl()->selectedSegmentIndex(), 0);
        // The inner control fills the wrapper from its own origin.
        QCOMPARE(control.segmentedControl()->geometry(), QRect(0, 0, 280, 30));

        for (int index : chosen) {
            QWidget *segment = control.segmentedControl()->segment(index);
            if (byKeyboard) {
                segment->setFocus();
                QTest::keyClick(segment, Qt::Key_Space);
            } else {
                QTest::mouseClick(segment, Qt::LeftButton);
            }
            // The selection follows every choice, including those that run no action.
            QCOMPARE(control.segmentedControl()->selectedSegmentIndex(), index);
        }
        QCOMPARE(runs, ran);
    }

    void segmentWithoutActionDoesNothing()
    {
        // No action is assigned to any segment, yet a click must still move the selection and run
        // nothing.
        QMSegmentedControl control(QRect(0, 0, 200, 30), QPoint(0, 0), {QStringLiteral("一"), QStringLiteral("二")},
                                   Qt::red, m_window.get());
        control.show();
        QTest::mouseClick(control.segmentedControl()->segment(1), Qt::LeftButton);
        QCOMPARE(control.segmentedControl()->selectedSegmentIndex(), 1);
    }

    void centreMovesTheViewUnlessItsXIsZero_data()
    {
        QTest::addColumn<QPoint>("center");
        QTest::addColumn<QRect>("geometry");
        // With centre (187, 50) and a 200 x 30 frame, the left edge is 187 − 100 = 87 and the top
        // is 50 − 15 = 35.
        QTest::newRow("x 0 keeps the frame") << QPoint(0, 50) << QRect(20, 100, 200, 30);
        QTest::newRow("centre given") << QPoint(187, 50) << QRect(87, 35, 200, 30);
    }
    void centreMovesTheViewUnlessItsXIsZero()
    {
        QFETCH(QPoint, center);
        QFETCH(QRect, geometry);
        QMSegmentedControl control(QRect(20, 100, 200, 30), center, {QStringLiteral("一")}, Qt::red,
                                   m_window.get());
        QCOMPARE(control.geometry(), geometry);
    }
};

QTEST_MAIN(TestPopViews)
#include "tst_popviews.moc"
