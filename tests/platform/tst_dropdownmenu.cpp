/*
 * Tests a filter bar of three columns over a 375-wide host, rebuilt for each test by init and
 * deleted with the host in cleanup. A column's list opens by a click or by Space. Each test then
 * closes it by a choice, a second tap on the column, a click on the dim or Escape. After every
 * close the test checks the selected signal's (column, row) arguments, the column titles,
 * openColumn() back at -1 and list() returning null. Two tests also check where the keyboard focus
 * goes and how the open list appears in the accessibility tree.
 */
#include "support/AccessibilityTree.h"
#include "support/AppHarness.h"

#include "platform/DropDownMenu.h"
#include "platform/TableView.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The drop-down filter bar: columns titled by their first entries, a list dropped over the
// parent by a tap, closed by a choice, a second tap, the dimmed area or Escape.
class TestDropDownMenu : public QObject
{
    Q_OBJECT

    QWidget *m_host = nullptr;
    // Created with m_host as its parent, so deleting the host in cleanup takes the menu with it.
    DropDownMenu *m_menu = nullptr;

private slots:
    void init()
    {
        m_host = new QWidget;
        m_host->resize(375, 600);
        // Only column 0 has more than one entry, so it is the column whose list offers a real
        // choice (three rows, checked after it opens).
        m_menu = new DropDownMenu({{"全部", "历下区", "市中区"}, {"热门店铺"}, {"距离远近"}}, m_host);
        // The menu covers just the bar's height; the list it drops must start at or below Height
        // in host coordinates.
        m_menu->setGeometry(0, 0, 375, DropDownMenu::Height);
        m_host->show();
        // Clicks sent before the window is exposed could miss the widgets' real geometry.
        QVERIFY(QTest::qWaitForWindowExposed(m_host));
    }
    void cleanup()
    {
        delete m_host;
    }

    void columnsTakeTheirFirstEntries()
    {
        QCOMPARE(m_menu->columnCount(), 3);
        QCOMPARE(m_menu->columnTitle(0), QStringLiteral("全部"));
        QCOMPARE(m_menu->columnTitle(1), QStringLiteral("热门店铺"));
        QCOMPARE(m_menu->columnTitle(2), QStringLiteral("距离远近"));
        // Side by side over the whole width.
        QVERIFY(m_menu->columnButton(2)->geometry().right() >= m_menu->width() - 1);
        // Together with the right-edge check above, equal widths show the columns share the bar
        // rather than packing to the left.
        QCOMPARE(m_menu->columnButton(0)->width(), m_menu->columnButton(1)->width());
    }

    void aChoiceRetitlesTheColumnAndIsReported()
    {
        QSignalSpy chosen(m_menu, &DropDownMenu::selected);
        QTest::mouseClick(m_menu->columnButton(0), Qt::LeftButton);
        TableView *list = m_menu->list();
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 3);
        // Dropped below the bar, over the parent.
        QVERIFY(list->mapTo(m_host, QPoint(0, 0)).y() >= DropDownMenu::Height);

        QVERIFY(AppHarness::tapRow(list, 2));
        QCOMPARE(chosen.size(), 1);
        // The signal carries (column, row): row 2 of column 0 gives {0, 2}, and the column takes
        // that row's text as its title.
        QCOMPARE(chosen.first(), (QList<QVariant>{0, 2}));
        QCOMPARE(m_menu->columnTitle(0), QStringLiteral("市中区"));
        // -1 means no column is open, and the list is destroyed rather than hidden, so list() is
        // null.
        QCOMPARE(m_menu->openColumn(), -1);
        QVERIFY(!m_menu->list());
    }

    void theListClosesWithoutAChoice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("same column") << "column";
        QTest::newRow("dimmed area") << "backdrop";
        QTest::newRow("escape") << "escape";
    }
    void theListClosesWithoutAChoice()
    {
        QFETCH(QString, how);
        QSignalSpy chosen(m_menu, &DropDownMenu::selected);
        QTest::mouseClick(m_menu->columnButton(1), Qt::LeftButton);
        QVERIFY(m_menu->list());
        if (how == QLatin1String("column")) {
            QTest::mouseClick(m_menu->columnButton(1), Qt::LeftButton);
        } else if (how == QLatin1String("backdrop")) {
            QWidget *backdrop = m_host->findChild<QWidget *>(QStringLiteral("dropDownBackdrop"));
            QVERIFY(backdrop);
            // The click lands 10 px above the backdrop's bottom, far from the list hanging from
            // the bar, so it hits the dim and not a row.
            QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(backdrop->width() / 2, backdrop->height() - 10));
        } else {
            QTest::keyClick(m_menu->list(), Qt::Key_Escape);
        }
        QCOMPARE(m_menu->openColumn(), -1);
        QVERIFY(!m_menu->list());
        QCOMPARE(chosen.size(), 0);
        // Closing without a choice leaves the title at the column's first entry.
        QCOMPARE(m_menu->columnTitle(1), QStringLiteral("热门店铺"));
    }

    // While the list is down it holds the keyboard: Tab and Shift+Tab stay in it, a widget
    // under the dim reaching for the focus does not get it, and Enter chooses in the list,
    // never in what lies under the dim.
    void theListHoldsTheKeyboardWhileDown()
    {
        // Stands for content under the dim; its itemActivated spy must stay at zero, showing
        // Return never reaches it.
        auto *shops = new QListWidget(m_host);
        shops->addItems({QStringLiteral("店1"), QStringLiteral("店2")});
        shops->setGeometry(0, DropDownMenu::Height, 375, 300);
        shops->show();
        QSignalSpy opened(shops, &QListWidget::itemActivated);
        QSignalSpy chosen(m_menu, &DropDownMenu::selected);
        QPushButton *column = m_menu->columnButton(0);
        column->setFocus(Qt::TabFocusReason);
        QTest::keyClick(column, Qt::Key_Space);
        QVERIFY(m_menu->list());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_menu->list()));
        // Moves the list's current row from 0 to 1 before the focus is tested.
        QTest::keyClick(m_menu->list(), Qt::Key_Down);
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_menu->list()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_menu->list()));
        }
        // A widget under the dim asking for the focus must not take it from the open list.
        shops->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_menu->list()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
        // Row 1 is the row selected by Down above, so Return chose in the list and not in the
        // shops.
        QCOMPARE(chosen.first(), (QList<QVariant>{0, 1}));
        QCOMPARE(opened.size(), 0);
        // Closing by a choice returns the focus to the column button that opened the list.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(column));
    }

    // Assistive technology meets the dropped list as a dialog named by its column's title,
    // holding a list of that name, as the sheets are named by their rows.
    void theDroppedListIsADialogNamedByItsColumn()
    {
        // Returns an empty string when the open list's accessible element is named title and its
        // nearest Dialog ancestor has that name too; otherwise it returns a message naming what
        // differed, which QCOMPARE prints.
        const auto dialogAround = [this](const QString &title) -> QString {
            const AccessibilityTree tree(m_host);
            for (const AccessibilityTree::Element &element : tree.elements()) {
                if (element.object() != m_menu->list())
                    continue;
                if (element.name != title)
                    return QStringLiteral("the list is named \"%1\"").arg(element.name);
                // Only the first Dialog found going up decides the result.
                for (QAccessibleInterface *up = element.node->parent(); up; up = up->parent())
                    if (up->role() == QAccessible::Dialog)
                        return up->text(QAccessible::Name) == title
                                   ? QString()
                                   : QStringLiteral("the dialog is named \"%1\"").arg(up->text(QAccessible::Name));
                return QStringLiteral("no dialog around the list");
            }
            return QStringLiteral("no list");
        };
        QTest::mouseClick(m_menu->columnButton(0), Qt::LeftButton);
        QCOMPARE(dialogAround(QStringLiteral("全部")), QString());
        QVERIFY(AppHarness::tapRow(m_menu->list(), 2));
        QTest::mouseClick(m_menu->columnButton(0), Qt::LeftButton);
        // After row 2 was chosen, the reopened list and its dialog carry the new title, not the
        // first entry.
        QCOMPARE(dialogAround(QStringLiteral("市中区")), QString());
        // Escape closes column 0's list so that column 2 opens on its own.
        QTest::keyClick(m_menu->list(), Qt::Key_Escape);
        QTest::mouseClick(m_menu->columnButton(2), Qt::LeftButton);
        QCOMPARE(dialogAround(QStringLiteral("距离远近")), QString());
    }

    void keyboardOpensAndChooses()
    {
        QSignalSpy chosen(m_menu, &DropDownMenu::selected);
        m_menu->columnButton(0)->setFocus();
        QTest::keyClick(m_menu->columnButton(0), Qt::Key_Space);
        QVERIFY(m_menu->list());
        QTest::keyClick(m_menu->list(), Qt::Key_Down);
        QTest::keyClick(m_menu->list(), Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
        // Down from row 0 then Return picks row 1, and column 0 is retitled with that row's text.
        QCOMPARE(chosen.first(), (QList<QVariant>{0, 1}));
        QCOMPARE(m_menu->columnTitle(0), QStringLiteral("历下区"));
    }
};

QTEST_MAIN(TestDropDownMenu)
#include "tst_dropdownmenu.moc"
