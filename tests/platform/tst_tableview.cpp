#include "support/AppHarness.h"

#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>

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
