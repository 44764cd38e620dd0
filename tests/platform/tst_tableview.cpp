#include "support/AppHarness.h"
#include "support/TabStops.h"

#include "platform/ButtonCell.h"
#include "platform/RecordListModel.h"
#include "platform/RefreshFooter.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
const QString CellKind = QStringLiteral("cell");
constexpr int CellHeight = 60;

// A row with a label showing the row's text and a button of its own.
class LabelCell : public TableViewCell
{
public:
    LabelCell()
    {
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("label"));
        m_button = new QPushButton(QStringLiteral("act"), this);
        m_button->setObjectName(QStringLiteral("button"));
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(m_label, 1);
        layout->addWidget(m_button);
    }
    QLabel *label() const { return m_label; }
    QPushButton *button() const { return m_button; }
    int fills = 0;

protected:
    void setRow(const QModelIndex &index) override
    {
        ++fills;
        m_label->setText(index.data().toString());
    }

private:
    QLabel *m_label;
    QPushButton *m_button;
};

class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    FixedHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {10, m_height}; }

private:
    int m_height;
};

// Rows "row 0", "row 1", ... of the given kind.
QStandardItemModel *rowsModel(int count, const QString &identifier, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (int row = 0; row < count; ++row) {
        auto *item = new QStandardItem(QStringLiteral("row %1").arg(row));
        item->setData(identifier, TableView::ReuseIdentifierRole);
        item->setEditable(false);
        model->appendRow(item);
    }
    return model;
}

// A turn of the wheel over the list as the window system reports it: vertical unless said,
// with a touchpad's phase and the window system's time in milliseconds.
void turnWheel(TableView *view, int dy, quint64 timeMs, Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    const QPoint at = view->viewport()->rect().center();
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(0, dy / 4), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, phase, false);
    wheel.setTimestamp(timeMs);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
}

// A fixed-height widget, like a banner above the rows.
QWidget *block(int height)
{
    auto *widget = new QWidget;
    widget->setFixedHeight(height);
    return widget;
}
} // namespace

// The platform's list: cells only for the rows on screen, row heights, a header and footer
// that scroll with the rows, and one rowTapped per tap, key or accessibility press.
class TestTableView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TableView> m_view;

    TableView *makeView(QAbstractItemModel *model, int height = 400)
    {
        m_view = std::make_unique<TableView>();
        m_view->resize(300, height);
        m_view->registerCell(CellKind, CellHeight, [] { return new LabelCell; });
        m_view->setModel(model);
        model->setParent(m_view.get());
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            qWarning("view not exposed");
        m_view->doItemsLayout();
        return m_view.get();
    }

    // Each cell on screen shows the row it lies on.
    void verifyCellsMatchRows(TableView *view)
    {
        for (TableViewCell *cell : view->visibleCells()) {
            const QModelIndex under = view->indexAt(cell->geometry().center());
            QCOMPARE(cell->index(), under);
            QCOMPARE(static_cast<LabelCell *>(cell)->label()->text(), under.data().toString());
        }
    }

private slots:
    void cleanup() { m_view.reset(); }

    void cellsExistOnlyForVisibleRows()
    {
        TableView *view = makeView(rowsModel(10000, CellKind, nullptr));
        const int onScreen = 400 / CellHeight + 2;
        QVERIFY(view->cellCount() <= onScreen);
        QVERIFY(!view->visibleCells().isEmpty());
        verifyCellsMatchRows(view);

        // Scrolling through reuses the cells rather than making more.
        QScrollBar *bar = view->verticalScrollBar();
        for (int value : {CellHeight * 37 + 13, bar->maximum() / 2, bar->maximum()}) {
            bar->setValue(value);
            verifyCellsMatchRows(view);
            QVERIFY2(view->cellCount() <= onScreen, qPrintable(QString::number(view->cellCount())));
        }
        QCOMPARE(view->visibleCells().last()->index().row(), 9999);
    }

    // A reply's long array is read into rows a batch at a time, each batch in its own turn
    // of the event loop, the first at once; a short one is read whole at once. A page appended
    // meanwhile comes after it, and new rows in place of the list drop what is still to come.
    void longPageIsReadInBatches_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("short page") << int(RecordListModel<int>::FillBatchRows) - 1;
        QTest::newRow("long page") << int(RecordListModel<int>::FillBatchRows) * 20 + 7;
    }
    void longPageIsReadInBatches()
    {
        QFETCH(int, count);
        constexpr int batch = int(RecordListModel<int>::FillBatchRows);
        const auto page = [](int first, int size) {
            QJsonArray entries;
            for (int i = first; i < first + size; ++i)
                entries.append(QJsonObject{{QStringLiteral("n"), i}});
            return entries;
        };
        const auto number = [](const QJsonValue &entry) { return entry[QStringLiteral("n")].toInt(); };
        auto *model = new RecordListModel<int>(CellKind, [](int n) { return QStringLiteral("row %1").arg(n); });
        TableView *view = makeView(model);
        QList<int> inserted;
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [&inserted](const QModelIndex &, int first, int last) { inserted << last - first + 1; });
        QJsonArray first = page(0, count);
        first.append(QStringLiteral("not a record"));
        model->setObjects(first, number);

        QCOMPARE(model->rowCount(), qMin(count, batch));
        QCOMPARE(model->isFilling(), count > batch);
        view->doItemsLayout();
        verifyCellsMatchRows(view);
        QCOMPARE(static_cast<LabelCell *>(view->cellForRow(0))->label()->text(), QStringLiteral("row 0"));
        model->appendObjects(page(count, 5), number);
        QTRY_VERIFY(!model->isFilling());
        QCOMPARE(model->rowCount(), count + 5);
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->recordAt(row), row);
        for (int rows : std::as_const(inserted))
            QVERIFY(rows <= batch);
        QCOMPARE(inserted.size(), count > batch ? (count - batch + batch - 1) / batch + 1 : 1);

        model->setObjects(page(100, count), number);
        model->setRecords({7});
        QVERIFY(!model->isFilling());
        QTest::qWait(10);
        QCOMPARE(model->records(), QList<int>{7});
    }

    void cellsFollowModelChanges()
    {
        auto *model = rowsModel(50, CellKind, nullptr);
        TableView *view = makeView(model);

        model->item(1)->setText(QStringLiteral("renamed"));
        QCOMPARE(static_cast<LabelCell *>(view->visibleCells().at(1))->label()->text(), QStringLiteral("renamed"));

        model->removeRows(0, 48);
        view->doItemsLayout();
        QCOMPARE(view->visibleCells().size(), 2);
        verifyCellsMatchRows(view);

        model->clear();
        view->doItemsLayout();
        QVERIFY(view->visibleCells().isEmpty());
    }

    void rowHeights_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("expected");
        QTest::newRow("cell kind") << CellKind << 0 << CellHeight;
        QTest::newRow("delegate") << QStringLiteral("painted") << 0 << 33;
        QTest::newRow("unregistered") << QStringLiteral("other") << 0 << int(TableView::DefaultRowHeight);
        QTest::newRow("row wins over cell") << CellKind << 90 << 90;
        QTest::newRow("row wins over delegate") << QStringLiteral("painted") << 25 << 25;
    }

    void rowHeights()
    {
        QFETCH(QString, identifier);
        QFETCH(int, fromRow);
        QFETCH(int, expected);
        auto *model = rowsModel(3, identifier, nullptr);
        if (fromRow > 0)
            model->item(1)->setData(QSize(0, fromRow), Qt::SizeHintRole);
        TableView *view = makeView(model);
        view->registerDelegate(QStringLiteral("painted"), new FixedHeightDelegate(33, view));
        view->doItemsLayout();
        const QRect rect = view->visualRect(model->index(1, 0));
        QCOMPARE(rect.height(), expected);
        QCOMPARE(rect.width(), view->viewport()->width());
    }

    void headerAndFooterScrollWithRows()
    {
        auto *model = rowsModel(20, CellKind, nullptr);
        TableView *view = makeView(model);
        QWidget *header = block(150);
        QWidget *footer = block(40);
        view->setTableHeaderView(header);
        view->setTableFooterView(footer);
        view->doItemsLayout();

        QCOMPARE(header->geometry(), QRect(0, 0, view->viewport()->width(), 150));
        QCOMPARE(view->visualRect(model->index(0, 0)).top(), 150);
        QScrollBar *bar = view->verticalScrollBar();
        QCOMPARE(bar->maximum(), 150 + 20 * CellHeight + 40 - view->viewport()->height());

        bar->setValue(100);
        QCOMPARE(header->y(), -100);
        QCOMPARE(view->visualRect(model->index(0, 0)).top(), 50);
        QCOMPARE(view->indexAt(QPoint(10, 60)).row(), 0);
        verifyCellsMatchRows(view);

        bar->setValue(bar->maximum());
        QCOMPARE(footer->geometry().bottom(), view->viewport()->rect().bottom());
        QCOMPARE(view->visualRect(model->index(19, 0)).bottom() + 1, footer->y());
        verifyCellsMatchRows(view);

        // A header that grows pushes the rows down.
        header->setFixedHeight(200);
        bar->setValue(0);
        QTRY_COMPARE(view->visualRect(model->index(0, 0)).top(), 200);
    }

    void oneTapOneRowTapped_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("sectionHeader");
        QTest::addColumn<int>("expectedTaps");
        QTest::newRow("cell widget") << CellKind << false << 1;
        QTest::newRow("painted row") << QStringLiteral("painted") << false << 1;
        QTest::newRow("plain row") << QString() << false << 1;
        QTest::newRow("section header") << CellKind << true << 0;
    }

    void oneTapOneRowTapped()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, sectionHeader);
        QFETCH(int, expectedTaps);
        auto *model = rowsModel(30, identifier, nullptr);
        if (sectionHeader)
            model->item(25)->setFlags(Qt::NoItemFlags);
        TableView *view = makeView(model);
        view->setTableHeaderView(block(100));
        view->registerDelegate(QStringLiteral("painted"), new FixedHeightDelegate(33, view));
        QSignalSpy taps(view, &TableView::rowTapped);

        QVERIFY(AppHarness::tapRow(view, 25));
        QCOMPARE(taps.size(), expectedTaps);
        if (expectedTaps)
            QCOMPARE(taps.first().first().toModelIndex().row(), 25);
    }

    void controlInCellIsNotARowTap()
    {
        TableView *view = makeView(rowsModel(5, CellKind, nullptr));
        QSignalSpy taps(view, &TableView::rowTapped);
        auto *cell = static_cast<LabelCell *>(view->visibleCells().at(2));
        QSignalSpy pressed(cell->button(), &QPushButton::clicked);
        QTest::mouseClick(cell->button(), Qt::LeftButton);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(taps.size(), 0);
    }

    // A press that moves further than a few points is a drag: an up or down drag scrolls the
    // rows with it, and no drag taps a row, whatever it started on; a press that stays put,
    // or all but, is a tap.
    void aDragIsNeverATap_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("scrolled");
        QTest::newRow("cell, still") << CellKind << QPoint(0, 0) << 1 << 0;
        QTest::newRow("cell, a tremble") << CellKind << QPoint(5, -6) << 1 << 0;
        QTest::newRow("cell, up") << CellKind << QPoint(0, -90) << 0 << 90;
        QTest::newRow("cell, sideways") << CellKind << QPoint(-120, 10) << 0 << 0;
        QTest::newRow("cell, up and back") << CellKind << QPoint(0, 0) << 0 << 0;
        QTest::newRow("painted, up") << QStringLiteral("painted") << QPoint(3, -45) << 0 << 45;
        QTest::newRow("painted, still") << QStringLiteral("painted") << QPoint(0, 0) << 1 << 0;
    }

    void aDragIsNeverATap()
    {
        QFETCH(QString, identifier);
        QFETCH(QPoint, move);
        QFETCH(int, taps);
        QFETCH(int, scrolled);
        TableView *view = makeView(rowsModel(30, identifier, nullptr));
        view->registerDelegate(QStringLiteral("painted"), new FixedHeightDelegate(CellHeight, view));
        view->doItemsLayout();
        QSignalSpy tapped(view, &TableView::rowTapped);
        const QPoint from = view->visualRect(view->model()->index(2, 0)).center();
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("and back"))) {
            // Away beyond the drag distance and back to where it began.
            AppHarness::dragAlong(view, {from, from + QPoint(0, -15), from + QPoint(0, -30), from});
        } else {
            AppHarness::dragAt(view, from, from + move);
        }
        QCOMPARE(tapped.size(), taps);
        if (taps)
            QCOMPARE(tapped.first().first().toModelIndex().row(), 2);
        QCOMPARE(view->verticalScrollBar()->value(), scrolled);
        QVERIFY(!view->isDragging());
    }

    // A pull past the last row (or the first) is told once per gesture: a run of wheel turns,
    // a touchpad swipe with its glide, a drag. Turns that only bring the list to its end are
    // no pull; a pause, or the next swipe, starts another gesture.
    void onePullPerGesture_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("pullsPastEnd");
        QTest::addColumn<int>("pullsPastTop");
        QTest::newRow("a run of notches at the end") << "run" << 1 << 0;
        QTest::newRow("two runs, a pause between") << "two runs" << 2 << 0;
        QTest::newRow("notches that reach the end") << "reach" << 0 << 0;
        QTest::newRow("a swipe and its glide") << "swipe" << 1 << 0;
        QTest::newRow("two swipes") << "two swipes" << 2 << 0;
        QTest::newRow("a run of notches up at the top") << "run up" << 0 << 1;
        QTest::newRow("a drag up past the end") << "drag" << 1 << 0;
        QTest::newRow("a drag down past the top") << "drag down" << 0 << 1;
        QTest::newRow("a drag within the rows") << "short drag" << 0 << 0;
    }

    void onePullPerGesture()
    {
        QFETCH(QString, gesture);
        QFETCH(int, pullsPastEnd);
        QFETCH(int, pullsPastTop);
        TableView *view = makeView(rowsModel(30, CellKind, nullptr));
        QSignalSpy pastEnd(view, &TableView::pulledPastEnd);
        QSignalSpy pastTop(view, &TableView::pulledPastTop);
        QScrollBar *bar = view->verticalScrollBar();
        const bool fromTop = gesture == QLatin1String("reach") || gesture.endsWith(QLatin1String("up"))
                             || gesture.endsWith(QLatin1String("down"));
        bar->setValue(fromTop ? 0 : bar->maximum());
        const QPoint middle = view->viewport()->rect().center();
        quint64 time = 100000;
        const auto notches = [&](int count, int dy) {
            for (int i = 0; i < count; ++i)
                turnWheel(view, dy, time += 30);
        };
        if (gesture == QLatin1String("run")) {
            notches(25, -120);
        } else if (gesture == QLatin1String("two runs")) {
            notches(10, -120);
            time += 2000;
            notches(10, -120);
        } else if (gesture == QLatin1String("reach")) {
            notches(1, -120);
            QVERIFY(bar->value() > 0 && bar->value() < bar->maximum());
            bar->setValue(bar->maximum() - 10);
            notches(1, -120);
            QCOMPARE(bar->value(), bar->maximum());
        } else if (gesture == QLatin1String("run up")) {
            notches(10, 120);
        } else if (gesture.endsWith(QLatin1String("swipe")) || gesture.endsWith(QLatin1String("swipes"))) {
            for (int swipe = 0; swipe < (gesture == QLatin1String("two swipes") ? 2 : 1); ++swipe) {
                turnWheel(view, -10, time += 10, Qt::ScrollBegin);
                for (int i = 0; i < 5; ++i)
                    turnWheel(view, -40, time += 10, Qt::ScrollUpdate);
                turnWheel(view, 0, time += 10, Qt::ScrollEnd);
                for (int i = 0; i < 5; ++i)
                    turnWheel(view, -20, time += 10, Qt::ScrollMomentum);
            }
        } else if (gesture == QLatin1String("drag")) {
            AppHarness::dragAt(view, middle, middle - QPoint(0, 150), 10);
        } else if (gesture == QLatin1String("drag down")) {
            AppHarness::dragAt(view, middle, middle + QPoint(0, 150), 10);
        } else if (gesture == QLatin1String("short drag")) {
            bar->setValue(bar->maximum() - 100);
            AppHarness::dragAt(view, middle, middle - QPoint(0, 90), 10);
        }
        QCOMPARE(pastEnd.size(), pullsPastEnd);
        QCOMPARE(pastTop.size(), pullsPastTop);
    }

    // userScrolled tells a scroll the person makes, or tries to make, from one the list makes by
    // itself: a wheel turn or a drag of the rows counts even at the end or with every row in
    // sight (a phone's list gives under the finger all the same), the scroll bar and the keys
    // count when they move the list; laying the rows out again, a new size, new rows or the
    // program bringing a row into view never count, even where they move the scroll bar.
    void onlyThePersonScrolls_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<int>("told");
        QTest::newRow("a wheel turn") << "wheel" << 30 << false << 1;
        QTest::newRow("a wheel turn at the end") << "wheel" << 30 << true << 1;
        QTest::newRow("a wheel turn, every row in sight") << "wheel" << 3 << false << 1;
        QTest::newRow("a sideways wheel turn") << "sideways wheel" << 30 << false << 0;
        QTest::newRow("a drag of the rows") << "drag" << 30 << false << 1;
        QTest::newRow("a drag, every row in sight") << "drag" << 3 << false << 1;
        QTest::newRow("a sideways drag") << "sideways drag" << 30 << false << 0;
        QTest::newRow("a click on the scroll bar") << "bar" << 30 << false << 1;
        QTest::newRow("End") << "end" << 30 << false << 1;
        QTest::newRow("Down to a row in sight") << "down" << 30 << false << 0;
        QTest::newRow("rows laid out again at the end") << "layout" << 30 << true << 0;
        QTest::newRow("a row grows at the end") << "grow" << 30 << true << 0;
        QTest::newRow("the list made shorter and taller at the end") << "resize" << 30 << true << 0;
        QTest::newRow("rows added") << "insert" << 30 << true << 0;
        QTest::newRow("a header that grows") << "header" << 30 << true << 0;
        QTest::newRow("a row brought into view") << "scrollTo" << 30 << false << 0;
    }

    void onlyThePersonScrolls()
    {
        QFETCH(QString, action);
        QFETCH(int, rows);
        QFETCH(bool, atEnd);
        QFETCH(int, told);
        auto *model = rowsModel(rows, CellKind, nullptr);
        TableView *view = makeView(model);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QWidget *header = block(40);
        view->setTableHeaderView(header);
        view->doItemsLayout();
        QScrollBar *bar = view->verticalScrollBar();
        if (atEnd)
            bar->setValue(bar->maximum());
        QSignalSpy scrolled(view, &TableView::userScrolled);
        const QPoint middle = view->viewport()->rect().center();
        const int before = bar->value();

        if (action == QLatin1String("wheel")) {
            turnWheel(view, -120, 1000);
        } else if (action == QLatin1String("sideways wheel")) {
            QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(-120, 0), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->viewport(), &wheel);
        } else if (action == QLatin1String("drag")) {
            AppHarness::dragAt(view, middle, middle - QPoint(0, 60));
        } else if (action == QLatin1String("sideways drag")) {
            AppHarness::dragAt(view, middle, middle - QPoint(90, 0));
        } else if (action == QLatin1String("bar")) {
            // Below the handle: a page further down.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
            QVERIFY(bar->value() > before);
        } else if (action == QLatin1String("end") || action == QLatin1String("down")) {
            view->setFocus();
            view->setCurrentIndex(model->index(0, 0));
            QTest::keyClick(view, action == QLatin1String("down") ? Qt::Key_Down : Qt::Key_End);
            QCOMPARE(bar->value() != before, told == 1);
        } else if (action == QLatin1String("layout")) {
            view->doItemsLayout();
        } else if (action == QLatin1String("grow")) {
            model->item(rows - 1)->setData(QSize(10, 3 * CellHeight), Qt::SizeHintRole);
            QTRY_VERIFY(bar->maximum() > before);
        } else if (action == QLatin1String("resize")) {
            view->resize(view->width(), view->height() - 100);
            QCoreApplication::processEvents();
            view->resize(view->width(), view->height() + 200);
            QCoreApplication::processEvents();
            QVERIFY(bar->value() != before);
        } else if (action == QLatin1String("insert")) {
            model->appendRow(rowsModel(1, CellKind, model)->takeRow(0));
            QTRY_VERIFY(bar->maximum() > before);
        } else if (action == QLatin1String("header")) {
            header->setFixedHeight(120);
            QTRY_VERIFY(bar->maximum() > before);
        } else if (action == QLatin1String("scrollTo")) {
            view->scrollTo(model->index(rows - 1, 0));
            QVERIFY(bar->value() > before);
        }
        QCoreApplication::processEvents();
        QCOMPARE(scrolled.size(), told);
    }

    // Lists in a pager's pages leave sideways drags and wheel turns to the pager.
    void sidewaysGesturesMoveThePager()
    {
        ScrollView pager;
        pager.resize(300, 400);
        pager.setPagingEnabled(true);
        pager.setContentSize(QSize(600, 400));
        QList<TableView *> pages;
        for (int page = 0; page < 2; ++page) {
            auto *view = new TableView(pager.contentView());
            view->setGeometry(page * 300, 0, 300, 400);
            view->registerCell(CellKind, CellHeight, [] { return new LabelCell; });
            view->setModel(rowsModel(30, CellKind, view));
            pages.append(view);
        }
        pager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pager));
        QSignalSpy tapped0(pages[0], &TableView::rowTapped);
        QSignalSpy tapped1(pages[1], &TableView::rowTapped);
        QSignalSpy settled(&pager, &ScrollView::didEndDecelerating);

        // A notch turned right over the first list shows the second page.
        AppHarness::wheelAt(&pager, QPoint(150, 200), QPoint(-120, 0));
        QTRY_COMPARE(pager.contentOffset().x(), 300);
        QTRY_VERIFY(!settled.isEmpty());

        // A drag to the right on a row of the second list, a little aslant, goes back.
        const int y = pages[1]->visualRect(pages[1]->model()->index(1, 0)).center().y();
        AppHarness::dragAt(&pager, QPoint(60, y), QPoint(250, y + 12));
        QTRY_COMPARE(pager.contentOffset().x(), 0);
        QCOMPARE(pages[1]->verticalScrollBar()->value(), 0);
        QCOMPARE(tapped0.size() + tapped1.size(), 0);
    }

    // Tab stops only at what is in sight: a footer below the rows or a header scrolled up
    // away is passed over, and comes back when the keys that go to the end (or the top) of
    // the list bring it into sight. The focus is never taken from a part as it scrolls away.
    void partsOutOfSightAreNoTabStops()
    {
        QWidget window;
        window.resize(300, 460);
        auto *before = new QPushButton(QStringLiteral("before"), &window);
        auto *view = new TableView(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(view, 1);
        view->setModel(rowsModel(30, QString(), view));
        auto *header = new QPushButton(QStringLiteral("banner"));
        view->setTableHeaderView(header);
        // A footer that is a control of its own (a "load more" bar is none: see
        // loadMoreFromTheList).
        auto *loadMore = new QPushButton(QStringLiteral("更多"));
        view->setTableFooterView(loadMore);
        QSignalSpy refreshes(loadMore, &QPushButton::clicked);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);

        const auto walk = [&window] { return TabStops::walk(&window); };
        QList<QWidget *> stops = walk();
        QCOMPARE(stops, (QList<QWidget *>{view, header, before}));

        // End goes to the last row and on to the footer, which Tab then reaches and Space presses;
        // the header is out of sight now.
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->currentIndex().row(), 29);
        QVERIFY(!TabStops::visiblePart(loadMore).isEmpty());
        stops = walk();
        QCOMPARE(stops, (QList<QWidget *>{loadMore, before, view}));
        QCOMPARE(QApplication::focusWidget(), loadMore);   // the walk ends where it began
        AppHarness::pressKey(&window, Qt::Key_Space);
        QCOMPARE(refreshes.size(), 1);

        // Scrolled away with the focus on it, the footer hands the focus to the list, and Tab
        // passes it over from then on. Home brings the header back.
        view->verticalScrollBar()->setValue(0);
        QCOMPARE(QApplication::focusWidget(), view);
        stops = walk();
        QCOMPARE(stops, (QList<QWidget *>{header, before, view}));
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QVERIFY(!TabStops::visiblePart(header).isEmpty());
        QVERIFY(header->isEnabled());
    }

    // In the application's window, the control of a row that scrolls away with the focus on
    // it hands the focus to the list, never on to another row's control or to what follows
    // the list (a button below it, where Enter would act).
    void aRowControlScrolledAwayHandsTheFocusToTheList()
    {
        Window window;
        auto *screen = new ViewController;
        auto *view = new TableView(screen);
        auto *after = new QPushButton(QStringLiteral("after"), screen);
        auto *layout = new QVBoxLayout(screen);
        layout->addWidget(view, 1);
        layout->addWidget(after);
        view->registerCell(CellKind, CellHeight, [] { return new LabelCell; });
        view->setModel(rowsModel(30, CellKind, view));
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->doItemsLayout();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        auto *cell = dynamic_cast<LabelCell *>(view->cellForRow(29));
        QVERIFY(cell);
        cell->button()->setFocus(Qt::TabFocusReason);
        view->verticalScrollBar()->setValue(0);
        QVERIFY(!view->cellForRow(29));
        QCOMPARE(QApplication::focusWidget(), view);
    }

    // A row that goes (the list reloaded with other rows, or the row removed) takes its
    // controls with it at once: a key pressed before the list is laid out again acts on no row
    // that is no longer there, and the focus waits on the list.
    void aGoneRowsControlTakesNoKey_data()
    {
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("list reloaded") << true;
        QTest::newRow("row removed") << false;
    }

    void aGoneRowsControlTakesNoKey()
    {
        QFETCH(bool, reloaded);
        Window window;
        auto *screen = new ViewController;
        auto *view = new TableView(screen);
        (new QVBoxLayout(screen))->addWidget(view);
        view->registerCell(CellKind, CellHeight, [] { return new LabelCell; });
        QStandardItemModel *model = rowsModel(3, CellKind, view);
        view->setModel(model);
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->doItemsLayout();
        auto *cell = dynamic_cast<LabelCell *>(view->cellForRow(0));
        QVERIFY(cell);
        QSignalSpy pressed(cell->button(), &QPushButton::clicked);
        cell->button()->setFocus(Qt::TabFocusReason);

        if (reloaded)
            model->clear();
        else
            model->removeRow(0);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(QApplication::focusWidget(), view);
    }

    // Tab stops only on the pager's page in sight: the page a tab button or a drag brings in
    // becomes reachable, the one that left is passed over.
    void pagesOutOfSightAreNoTabStops()
    {
        QWidget window;
        window.resize(300, 440);
        auto *tabButton = new QPushButton(QStringLiteral("tab"), &window);
        auto *pager = new ScrollView(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tabButton);
        layout->addWidget(pager, 1);
        pager->setPagingEnabled(true);
        // The pages side by side in a layout of the content, as screens build them.
        auto *pages = new QHBoxLayout(pager->contentView());
        pages->setContentsMargins(0, 0, 0, 0);
        pages->setSpacing(0);
        QList<TableView *> lists;
        for (int page = 0; page < 2; ++page) {
            auto *list = new TableView;
            list->setModel(rowsModel(3, QString(), list));
            list->setTableFooterView(new RefreshFooter(list));
            pages->addWidget(list);
            lists.append(list);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pager->setContentSize(QSize(2 * pager->width(), pager->height()));
        QTRY_COMPARE(lists[1]->x(), pager->width());

        const auto walkFromTab = [&] {
            tabButton->setFocus(Qt::TabFocusReason);
            return TabStops::walk(&window);
        };
        // (A list's "load more" bar is no Tab stop.)
        const auto pageStops = [&](int page) { return QList<QWidget *>{lists[page], tabButton}; };
        QCOMPARE(walkFromTab(), pageStops(0));
        // The page turned while the tab button has the focus: the focus stays there.
        tabButton->setFocus(Qt::TabFocusReason);
        pager->pageBy(1);
        pager->finishAnimation();
        QCOMPARE(QApplication::focusWidget(), tabButton);
        QCOMPARE(walkFromTab(), pageStops(1));
        // A page dragged away with the focus in it hands the focus to the page that came.
        lists[1]->setFocus(Qt::TabFocusReason);
        pager->dragBy(pager->width() / 2);
        QCOMPARE(pager->contentOffset().x(), 0);
        QCOMPARE(QApplication::focusWidget(), lists[0]);
        QCOMPARE(walkFromTab(), pageStops(0));
    }

    // The "load more" bar is no Tab stop: Tab goes from the list on past it. The list's own
    // keys load more: a Down, Page Down or End that finds the list at its end (the last row
    // current, nothing left to scroll) pulls past it as a drag does, once per press; the press
    // that only gets there, a key held down and Up or Home pull nothing. A tap on the bar and
    // assistive technology's press still load.
    void loadMoreFromTheList_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("key");
        QTest::newRow("rows that fit, Down") << 3 << int(Qt::Key_Down);
        QTest::newRow("rows that fit, End") << 3 << int(Qt::Key_End);
        QTest::newRow("rows past the bottom, Down") << 30 << int(Qt::Key_Down);
        QTest::newRow("rows past the bottom, Page Down") << 30 << int(Qt::Key_PageDown);
        QTest::newRow("rows past the bottom, End") << 30 << int(Qt::Key_End);
        QTest::newRow("no rows, Down") << 0 << int(Qt::Key_Down);
    }
    void loadMoreFromTheList()
    {
        QFETCH(int, rows);
        QFETCH(int, key);
        QWidget window;
        window.resize(300, 460);
        auto *after = new QPushButton(QStringLiteral("after"), &window);
        auto *view = new TableView(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(view, 1);
        layout->addWidget(after);
        view->setModel(rowsModel(rows, QString(), view));
        auto *footer = new RefreshFooter(view);
        view->setTableFooterView(footer);
        QSignalSpy refreshes(footer, &RefreshFooter::refreshRequested);
        connect(footer, &RefreshFooter::refreshRequested, footer, &RefreshFooter::endRefreshing);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus(Qt::TabFocusReason);

        // To the end: only the press that finds the list there pulls.
        int presses = 0;
        while (presses < 40 && (view->verticalScrollBar()->value() < view->verticalScrollBar()->maximum()
                                || (rows > 0 && view->currentIndex().row() != rows - 1))) {
            AppHarness::pressKey(&window, Qt::Key(key));
            ++presses;
        }
        QCOMPARE(refreshes.size(), 0);
        QVERIFY(!TabStops::visiblePart(footer).isEmpty());
        AppHarness::pressKey(&window, Qt::Key(key));
        QCOMPARE(refreshes.size(), 1);
        AppHarness::pressKey(&window, Qt::Key(key));
        QCOMPARE(refreshes.size(), 2);
        // Held down: one pull for the press, none for its repeats.
        AppHarness::keyAt(&window, QEvent::KeyPress, Qt::Key(key), 1000);
        for (int repeat = 1; repeat <= 5; ++repeat)
            AppHarness::keyAt(&window, QEvent::KeyPress, Qt::Key(key), 1000 + 30 * repeat, true);
        AppHarness::keyAt(&window, QEvent::KeyRelease, Qt::Key(key), 1200);
        QCOMPARE(refreshes.size(), 3);
        for (Qt::Key up : {Qt::Key_Up, Qt::Key_Home})
            AppHarness::pressKey(&window, up);
        QCOMPARE(refreshes.size(), 3);

        // Tab passes the bar over, the bar in sight.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(!TabStops::visiblePart(footer).isEmpty());
        AppHarness::pressKey(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);

        QTest::mouseClick(footer->findChild<QPushButton *>(), Qt::LeftButton);
        QCOMPARE(refreshes.size(), 4);
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(footer->findChild<QPushButton *>());
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("上拉加载更多"));
        bar->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(refreshes.size(), 5);
    }

    // A list that has the keyboard when its window closes, with rows just come that are not
    // laid out yet, goes with the window: losing the focus lays out no cells.
    void aFocusedListGoesWithItsWindow()
    {
        for (int round = 0; round < 3; ++round) {
            auto window = std::make_unique<QWidget>();
            window->resize(300, 400);
            auto *view = new TableView(window.get());
            (new QVBoxLayout(window.get()))->addWidget(view);
            view->registerCell(CellKind, CellHeight, [] { return new LabelCell; });
            auto *model = rowsModel(3, CellKind, view);
            view->setModel(model);
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            view->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            for (int row = 0; row < 20; ++row) {
                auto *item = new QStandardItem(QStringLiteral("more %1").arg(row));
                item->setData(CellKind, TableView::ReuseIdentifierRole);
                model->appendRow(item);
            }
            window.reset();
        }
    }

    void enterOpensCurrentRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }

    void enterOpensCurrentRow()
    {
        QFETCH(int, key);
        auto *model = rowsModel(10, QString(), nullptr);
        model->item(1)->setFlags(Qt::NoItemFlags);   // a section header the keyboard passes over
        TableView *view = makeView(model);
        QSignalSpy taps(view, &TableView::rowTapped);
        view->setFocus();
        view->setCurrentIndex(model->index(0, 0));
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key(key));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.first().first().toModelIndex().row(), 2);
    }

    // A list that takes the focus with no current row shows the focus on its first row that
    // can be tapped, the first in sight, whether its rows were there before the focus, came
    // after it or replaced the earlier ones; the first Enter taps that row.
    void focusedListShowsItsFirstRow_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("expected");
        QTest::newRow("rows there before the focus") << QStringLiteral("before") << 0;
        QTest::newRow("rows come after the focus") << QStringLiteral("after") << 0;
        QTest::newRow("rows replaced while focused") << QStringLiteral("replaced") << 0;
        QTest::newRow("first row a section header") << QStringLiteral("header") << 1;
        QTest::newRow("list scrolled down") << QStringLiteral("scrolled") << 10;
    }
    void focusedListShowsItsFirstRow()
    {
        QFETCH(QString, when);
        QFETCH(int, expected);
        auto *model = rowsModel(when == QLatin1String("after") ? 0 : 30, CellKind, nullptr);
        if (when == QLatin1String("header"))
            model->item(0)->setFlags(Qt::NoItemFlags);
        TableView *view = makeView(model);
        auto *other = new QPushButton(QStringLiteral("before the list"), view);   // where the focus was
        other->show();
        if (when == QLatin1String("scrolled"))
            view->verticalScrollBar()->setValue(10 * CellHeight);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        other->setFocus();
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(view->hasFocus());
        if (when == QLatin1String("after")) {
            QVERIFY(!view->currentIndex().isValid());
            model->appendRow(rowsModel(1, CellKind, model)->takeRow(0));
        } else if (when == QLatin1String("replaced")) {
            view->setCurrentIndex(model->index(3, 0));
            model->clear();
            for (int row = 0; row < 5; ++row) {
                auto *item = new QStandardItem(QStringLiteral("new %1").arg(row));
                item->setData(CellKind, TableView::ReuseIdentifierRole);
                model->appendRow(item);
            }
        }
        QTRY_COMPARE(view->currentIndex().row(), expected);
        auto *ring = view->viewport()->findChild<QWidget *>(QStringLiteral("rowFocusRing"));
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->geometry(), view->visualRect(view->currentIndex()));
        QVERIFY(view->viewport()->rect().intersects(ring->geometry()));
        QSignalSpy taps(view, &TableView::rowTapped);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.first().first().toModelIndex().row(), expected);
    }

    // A row that is one button across the row is pressed through its button by Enter, Space and
    // assistive technology, once per key however long it is held; a disabled button takes
    // nothing. A tap on the row's margin still taps the row.
    void aRowThatIsOneButtonIsPressedThroughIt_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("taps");
        QTest::newRow("enter") << QStringLiteral("enter") << true << 1 << 0;
        QTest::newRow("space") << QStringLiteral("space") << true << 1 << 0;
        QTest::newRow("enter held down") << QStringLiteral("held") << true << 1 << 0;
        QTest::newRow("accessibility press") << QStringLiteral("accessible") << true << 1 << 0;
        QTest::newRow("enter, button disabled") << QStringLiteral("enter") << false << 0 << 0;
        QTest::newRow("tap on the margin") << QStringLiteral("margin") << true << 0 << 1;
    }
    void aRowThatIsOneButtonIsPressedThroughIt()
    {
        QFETCH(QString, press);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        QFETCH(int, taps);
        const QString kind = QStringLiteral("button");
        auto *model = rowsModel(3, CellKind, nullptr);
        auto *buttonRow = new QStandardItem(QStringLiteral("退出登录"));
        buttonRow->setData(kind, TableView::ReuseIdentifierRole);
        model->appendRow(buttonRow);
        TableView *view = makeView(model);
        int clicked = 0;
        view->registerCell(kind, CellHeight, [&clicked, enabled] {
            auto *cell = new ButtonCell("logout", QMargins(15, 5, 15, 5));
            cell->button()->setEnabled(enabled);
            QObject::connect(cell->button(), &QPushButton::clicked, [&clicked] { ++clicked; });
            return cell;
        });
        view->doItemsLayout();
        QSignalSpy tapped(view, &TableView::rowTapped);
        const QModelIndex row = model->index(3, 0);
        view->setFocus();
        view->setCurrentIndex(row);
        if (press == QLatin1String("enter")) {
            QTest::keyClick(view, Qt::Key_Return);
        } else if (press == QLatin1String("space")) {
            QTest::keyClick(view, Qt::Key_Space);
        } else if (press == QLatin1String("held")) {
            QTest::keyPress(view, Qt::Key_Return);
            for (int repeat = 0; repeat < 3; ++repeat) {
                QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
                QCoreApplication::sendEvent(view, &again);
            }
            QTest::keyRelease(view, Qt::Key_Return);
        } else if (press == QLatin1String("accessible")) {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
            QAccessibleInterface *item = list->child(3);
            QCOMPARE(item->text(QAccessible::Name), QStringLiteral("退出登录"));
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            const QRect rect = view->visualRect(row);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 5, rect.center().y()));
        }
        QCOMPARE(clicked, clicks);
        QCOMPARE(tapped.size(), taps);
    }

    // Home and End go to the first and last rows that can be tapped, past the section headers
    // (or blank rows) at either end, as the arrows pass over them.
    void homeAndEndPassOverSectionHeaders()
    {
        auto *model = rowsModel(10, QString(), nullptr);
        model->item(0)->setFlags(Qt::NoItemFlags);
        model->item(9)->setFlags(Qt::NoItemFlags);
        TableView *view = makeView(model);
        view->setFocus();
        view->setCurrentIndex(model->index(5, 0));
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->currentIndex().row(), 8);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->currentIndex().row(), 1);
    }

    void accessibleRowsHaveNamesAndPress()
    {
        auto *model = rowsModel(4, QString(), nullptr);
        model->item(2)->setData(QStringLiteral("spoken name"), Qt::AccessibleTextRole);
        model->item(3)->setFlags(Qt::NoItemFlags);
        TableView *view = makeView(model);
        auto *header = new QPushButton(QStringLiteral("banner"));
        view->setTableHeaderView(header);
        QSignalSpy taps(view, &TableView::rowTapped);

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 5);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("banner"));
        QStringList names;
        for (int i = 1; i < list->childCount(); ++i) {
            QCOMPARE(list->indexOfChild(list->child(i)), i);
            names << list->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("row 0"), QStringLiteral("row 1"), QStringLiteral("spoken name"),
                                     QStringLiteral("row 3")}));

        QAccessibleActionInterface *press = list->child(3)->actionInterface();
        QVERIFY(press);
        QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.first().first().toModelIndex().row(), 2);

        // A section header offers nothing to press.
        QVERIFY(list->child(4)->actionInterface()->actionNames().isEmpty());
    }
};

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
