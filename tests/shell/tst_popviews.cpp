#include "platform/SegmentedControl.h"
#include "platform/Window.h"
#include "shell/CustomPopAlertView.h"
#include "shell/QMSegmentedControl.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

// The pop-up laid over the window and the segmented control with one action per segment.
class TestPopViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<Window> m_window;

    struct Report
    {
        CustomPopAlertView *view = nullptr;
        int index = -1;
    };

private slots:
    void init()
    {
        m_window = std::make_unique<Window>();
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void pressedButtonReportsItsIndexAndClosesThePopUp_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("index");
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
        QTRY_VERIFY(pop.isNull());
    }

    void popUpWithoutCompletionStillCloses()
    {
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
        QVERIFY(upper->isAncestorOf(m_window->childAt(upper->popView()->geometry().center())));

        QTest::mouseClick(upper->buttonWithTag(101), Qt::LeftButton);
        QTRY_VERIFY(upper.isNull());
        QVERIFY(lower);
        QTest::mouseClick(lower->buttonWithTag(100), Qt::LeftButton);
        QTRY_VERIFY(lower.isNull());
        QCOMPARE(first, QList<int>{0});
        QCOMPARE(second, QList<int>{1});
    }

    void buttonsAreReachableByKeyboard()
    {
        QList<int> reports;
        QPointer<CustomPopAlertView> pop = CustomPopAlertView::showWithComplate(
            [&reports](CustomPopAlertView *, int index) { reports.append(index); });
        QAbstractButton *button = pop->buttonWithTag(102);
        QCOMPARE(button->accessibleName(), QStringLiteral("维修"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(reports, QList<int>{2});
        QTRY_VERIFY(pop.isNull());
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
        QTest::newRow("fourth does nothing") << QList<int>{3} << QString() << false;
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
        QCOMPARE(control.segmentedControl()->geometry(), QRect(0, 0, 280, 30));

        for (int index : chosen) {
            QWidget *segment = control.segmentedControl()->segment(index);
            if (byKeyboard) {
                segment->setFocus();
                QTest::keyClick(segment, Qt::Key_Space);
            } else {
                QTest::mouseClick(segment, Qt::LeftButton);
            }
            QCOMPARE(control.segmentedControl()->selectedSegmentIndex(), index);
        }
        QCOMPARE(runs, ran);
    }

    void segmentWithoutActionDoesNothing()
    {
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
