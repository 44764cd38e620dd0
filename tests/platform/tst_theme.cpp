/*
 * Checks the application's single style sheet from three sides. It scans the source tree for role
 * requests, private sheets and colour literals. It renders widgets given a role and samples their
 * pixels. It drives real screens (tab bar, navigation bar, keyboard focus) through AppHarness. The
 * helpers in the anonymous namespace count pixels by colour, hue or greyness in an opaque RGB32
 * grab made by shot(). makeControl builds one focusable control per kind, and the focus test's
 * rows are partly generated from the sheet's own QPushButton role selectors. Each test function
 * gets a fresh AppHarness from init, which cleanup drops.
 */
#include "support/AppHarness.h"
#include "support/TabStops.h"

#include "account/PersonCollCell.h"
#include "booking/YuYueCell.h"
#include "garage/AddCarTableViewCell.h"
#include "insurance/XZCollCell.h"
#include "orders/StausView.h"
#include "platform/ButtonCell.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PaymentCashier.h"
#include "platform/PictureButton.h"
#include "platform/Switch.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Theme.h"
#include "platform/Window.h"
#include "shops/FirstPageCollectionViewCell.h"

#include <QApplication>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QTest>
#include <QToolButton>

namespace {
// How many pixels of the picture are within `tolerance` of the colour, per channel.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance = 12)
{
    // Each channel is checked on its own, so the match region is a box rather than a distance. For
    // example, colour (0x38, 0xad, 0x56) with tolerance 30 accepts red from 26 to 86, green from
    // 143 to 203 and blue from 56 to 116.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) <= tolerance && qAbs(pixel.green() - colour.green()) <= tolerance
                && qAbs(pixel.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// Pixels of the colour's hue, however light the anti-aliasing left them (small text).
int pixelsOfHue(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Saturation above 60 (on the 0–255 scale) keeps out greys, whose hue is undefined,
            // while light anti-aliased edges still count. Hue must lie within 15 degrees of the
            // wanted colour's hue.
            if (pixel.hsvSaturation() > 60 && qAbs(pixel.hsvHue() - colour.hsvHue()) <= 15)
                ++count;
        }
    return count;
}

// Grey pixels darker than the ground, as grey text leaves them.
int greyTextPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Saturation under 20 means nearly colourless, and value under 200 drops the white or
            // light ground, leaving the darker grey strokes of text.
            if (pixel.hsvSaturation() < 20 && pixel.value() < 200)
                ++count;
        }
    return count;
}

QImage shot(QWidget *widget, const QRect &part = {})
{
    // A null rect grabs the whole widget. The image is converted to RGB32 so every pixel reads
    // back opaque, and exact QColor comparisons are not affected by alpha.
    const QImage image = widget->grab(part.isNull() ? QRect(QPoint(), widget->size()) : part).toImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The application's own sources, where every look is asked for.
QStringList sourceTexts()
{
    // QFINDTESTDATA resolves the path relative to the test's own location, so the scan reaches the
    // application's src tree wherever the test is built.
    const QString root = QFINDTESTDATA("../../src");
    QStringList texts;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            texts.append(it.fileName() + QLatin1Char('\n') + QString::fromUtf8(file.readAll()));
    }
    return texts;
}
// A list row shown by a cell widget with a label and a button of its own, as order rows are.
class LabelledCell : public TableViewCell
{
public:
    // The label fills its background, so the "rowText" role's ground is actually drawn. The second
    // label is a fixed price that the row never changes.
    LabelledCell()
    {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("label"));
        Theme::setRole(label, "rowText");
        auto *row = new QHBoxLayout(this);
        row->addWidget(label, 1);
        row->addWidget(new QLabel(QStringLiteral("¥30.00"), this));
        label->setAutoFillBackground(true);
    }

protected:
    // Called per row with that row's model index. Only the display text changes, so one reused
    // cell can show any row.
    void setRow(const QModelIndex &index) override { findChild<QLabel *>(QStringLiteral("label"))->setText(index.data().toString()); }
};

// One focusable control of each kind the screens use: a button of a role of the sheet
// ("button:<role>"), a tab of the tab bar, a list row (painted, or shown by a cell widget),
// and the controls that draw themselves.
QWidget *makeControl(const QString &kind, QWidget *parent)
{
    // "button:" is 7 characters long, so mid(7) leaves the role name. For example,
    // "button:primary" gives "primary".
    if (kind.startsWith(QLatin1String("button:"))) {
        auto *button = new QPushButton(QStringLiteral("确认修改"), parent);
        Theme::setRole(button, kind.mid(7).toLatin1().constData());
        button->setMinimumSize(200, 44);
        return button;
    }
    if (kind == QLatin1String("tab bar tab")) {
        // A tab of a real tab bar (out of sight), taken into the test's window.
        auto *bar = new TabBarController(parent);
        // The bar is hidden, and its tab button is handed back. Adding it to the caller's layout
        // reparents it into the test window.
        auto *home = new ViewController;
        home->setTabBarItem({QStringLiteral("首页"), QString(), QString()});
        bar->setViewControllers({home});
        bar->hide();
        QToolButton *tab = bar->tabButton(0);
        tab->setMinimumSize(125, 49);
        return tab;
    }
    if (kind.startsWith(QLatin1String("list row"))) {
        auto *table = new TableView(parent);
        auto *rows = new QStandardItemModel(table);
        for (const QString &text : {QStringLiteral("洗车订单"), QStringLiteral("保养订单")}) {
            auto *row = new QStandardItem(text);
            // Only the kind "list row shown by a cell" tags rows with the "cell" identifier, so
            // they are drawn by LabelledCell. An empty identifier leaves the rows painted by the
            // table itself.
            row->setData(kind.endsWith(QLatin1String("cell")) ? QStringLiteral("cell") : QString(),
                         TableView::ReuseIdentifierRole);
            rows->appendRow(row);
        }
        // Rows tagged "cell" get a 60-pixel-high LabelledCell from this factory.
        table->registerCell(QStringLiteral("cell"), 60, [] { return new LabelledCell; });
        table->setModel(rows);
        table->setMinimumSize(300, 150);
        return table;
    }
    if (kind == QLatin1String("insurance company"))
        return new XZCollCell(QStringLiteral("安和财险"), parent);
    if (kind == QLatin1String("person counter")) {
        auto *counter = new PersonCollCell(parent);
        counter->setName(QStringLiteral("余额"));
        return counter;
    }
    if (kind == QLatin1String("form row"))
        return new YuYueCell(QStringLiteral("预约时间"), parent);
    if (kind == QLatin1String("package row")) {
        auto *row = new YuYueTaoCanCell(true, parent);
        row->setTexts(QStringLiteral("套餐1"), QStringLiteral("¥100.00"));
        return row;
    }
    if (kind == QLatin1String("add car row")) {
        auto *row = new AddCarTableViewCell(parent);
        row->loadDataFromDict({{QStringLiteral("image"), QStringLiteral("add_car")}, {QStringLiteral("title"), QStringLiteral("添加车辆")}});
        row->setMinimumSize(300, 50);
        return row;
    }
    if (kind == QLatin1String("home tile")) {
        auto *tile = new FirstPageCollectionViewCell(parent);
        tile->loadDataFromDict(QStringLiteral("add_car"), QStringLiteral("保养"));
        tile->setMinimumSize(90, 90);
        return tile;
    }
    if (kind == QLatin1String("picture button")) {
        auto *button = new PictureButton(QStringLiteral("add_car"), parent);
        button->setMinimumSize(60, 60);
        return button;
    }
    if (kind == QLatin1String("switch"))
        return new Switch(parent);
    if (kind == QLatin1String("button the sheet leaves alone")) {
        // As the forum's "发帖": a flat picture button of no role.
        auto *button = new QPushButton(parent);
        button->setFlat(true);
        button->setFixedSize(30, 30);
        return button;
    }
    // An unknown kind yields nullptr, which the focus test's QVERIFY(control) reports.
    return nullptr;
}
} // namespace

// The one theme: the sheet parses, every role the code asks for is in it, no widget carries a
// sheet of its own, and the looks and tints come out in the colours they name.
class TestTheme : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    void sheetParses()
    {
        QVERIFY(!Theme::styleSheet().isEmpty());
        // Any Qt warning containing "parse", in any letter case, fails the test. Applying the
        // sheet and polishing a role-carrying button makes Qt parse the sheet and match the role
        // selector.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("parse"), QRegularExpression::CaseInsensitiveOption));
        qApp->setStyleSheet(Theme::styleSheet());
        QPushButton button;
        Theme::setRole(&button, "primary");
        button.ensurePolished();
    }

    void everyRoleInTheCodeIsInTheSheet()
    {
        const QString sheet = Theme::styleSheet();
        // Captures the quoted word passed as the last argument of Theme::setRole. Calls that pass
        // the role through a variable, as makeControl does with kind.mid(7), are not matched and
        // so are not checked.
        const QRegularExpression asked(QStringLiteral(R"re(Theme::setRole\([^;]*?,\s*"(\w+)"\))re"));
        QStringList roles;
        for (const QString &text : sourceTexts())
            for (const QRegularExpressionMatch &match : asked.globalMatch(text))
                roles.append(match.captured(1));
        // Requiring more than 20 matches guards against the scan silently finding no sources,
        // which would make the loop below pass vacuously.
        QVERIFY(roles.size() > 20);
        for (const QString &role : std::as_const(roles))
            QVERIFY2(sheet.contains(QStringLiteral("[role=\"%1\"]").arg(role)), qPrintable(role));
    }

    void noSheetOrColourLiteralOutsideTheTheme()
    {
        // Any setStyleSheet call whose argument is not exactly Theme::styleSheet() fails, in every
        // file including Theme.cpp.
        const QRegularExpression ownSheet(QStringLiteral(R"re(setStyleSheet\((?!Theme::styleSheet\(\)\)))re"));
        // Matches rgb( or rgba(, a QColor built from a number, or a six-digit hex colour. Only
        // Theme.cpp may contain these.
        const QRegularExpression colourLiteral(QStringLiteral(R"re(rgba?\(|QColor\(\s*\d|#[0-9a-fA-F]{6}\b)re"));
        for (const QString &text : sourceTexts()) {
            const QString file = text.section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(!ownSheet.match(text).hasMatch(), qPrintable(file));
            if (file != QLatin1String("Theme.cpp"))
                QVERIFY2(!colourLiteral.match(text).hasMatch(), qPrintable(file));
        }
    }

    void rolesDrawTheirColours_data()
    {
        QTest::addColumn<QString>("widgetClass");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("colour");
        // Each row names a point inside the 100×44 widget and the exact colour expected there. (6,
        // 6) sits on the button's ground clear of the centred text. (50, 43) is the bottom pixel
        // row, where the underline is drawn, and (50, 5) is the field's ground above it.
        QTest::newRow("primary button") << "QPushButton" << "primary" << QPoint(6, 6) << QColor(0x38, 0xad, 0x56);
        QTest::newRow("captcha button") << "QPushButton" << "captcha" << QPoint(6, 6) << QColor(0xe7, 0xe7, 0xe7);
        QTest::newRow("underlined field, its line") << "QLineEdit" << "underlined" << QPoint(50, 43)
                                                     << QColor(0xe1, 0xe1, 0xe1);
        QTest::newRow("underlined field, above it") << "QLineEdit" << "underlined" << QPoint(50, 5) << QColor(Qt::white);
        QTest::newRow("grey panel") << "QWidget" << "greyPanel" << QPoint(50, 20) << QColor(0xeb, 0xeb, 0xeb);
        QTest::newRow("white panel") << "QWidget" << "whitePanel" << QPoint(50, 20) << QColor(Qt::white);
        QTest::newRow("notice") << "QLabel" << "notice" << QPoint(50, 20) << QColor(Qt::white);
    }
    void rolesDrawTheirColours()
    {
        QFETCH(QString, widgetClass);
        QFETCH(QString, role);
        QFETCH(QPoint, point);
        QFETCH(QColor, colour);
        std::unique_ptr<QWidget> widget;
        if (widgetClass == QLatin1String("QPushButton"))
            widget = std::make_unique<QPushButton>();
        else if (widgetClass == QLatin1String("QLineEdit"))
            widget = std::make_unique<QLineEdit>();
        else if (widgetClass == QLatin1String("QLabel"))
            widget = std::make_unique<QLabel>();
        else
            widget = std::make_unique<QWidget>();
        Theme::setRole(widget.get(), role.toLatin1().constData());
        widget->resize(100, 44);
        // QCOMPARE is exact here, so the sheet's colour must reach the pixel unblended.
        QCOMPARE(shot(widget.get()).pixelColor(point), colour);
    }

    void aRoleGivenLaterTakesEffect()
    {
        QPushButton button;
        button.resize(100, 44);
        // The button is polished before it has a role, so the later setRole must trigger a
        // repolish by itself.
        button.ensurePolished();
        const QColor before = shot(&button).pixelColor(6, 6);
        Theme::setRole(&button, "primary");
        QCOMPARE(shot(&button).pixelColor(6, 6), QColor(0x38, 0xad, 0x56));
        // Ensures the default look differs from the primary green; otherwise the comparison above
        // could pass without the role taking effect.
        QVERIFY(before != QColor(0x38, 0xad, 0x56));
    }

    // The tab titles take the tint when selected and the platform grey otherwise, with the
    // sheet styling the same buttons.
    void tabTitlesFollowTheSelection()
    {
        m_app->launchToTabBar();
        TabBarController *tabs = m_app->tabBar();
        for (int selected = 0; selected < 3; ++selected) {
            QTest::mouseClick(tabs->tabButton(selected), Qt::LeftButton);
            QCOMPARE(tabs->selectedIndex(), selected);
            for (int i = 0; i < 3; ++i) {
                QToolButton *button = tabs->tabButton(i);
                // Only the title row: the selected pictures are green themselves.
                const QImage title = shot(button, QRect(0, button->height() - 14, button->width(), 14));
                const bool isSelected = i == selected;
                // A selected tab must show more than 5 tint-hued title pixels, and unselected tabs
                // must not. The next check demands grey text exactly where the tint is absent.
                QVERIFY2((pixelsOfHue(title, tabs->tintColor()) > 5) == isSelected, qPrintable(QString::number(i)));
                QVERIFY2((greyTextPixels(title) > 5) != isSelected, qPrintable(QString::number(i)));
            }
        }
    }

    void barTextFollowsStyleAndTint_data()
    {
        QTest::addColumn<bool>("black");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QColor>("title");
        QTest::newRow("default bar") << false << Theme::color(Theme::SystemTint) << QColor(Qt::black);
        // With the black style, the tint and the title are both white, checked against the dark
        // background picture set below.
        QTest::newRow("black bar, white items") << true << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("brand tint") << false << Theme::color(Theme::Brand) << QColor(Qt::black);
    }
    void barTextFollowsStyleAndTint()
    {
        QFETCH(bool, black);
        QFETCH(QColor, tint);
        QFETCH(QColor, title);
        Window window;
        auto *root = new ViewController;
        root->setTitle(QStringLiteral("首页"));
        auto *stack = new NavigationController(root);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        auto *second = new ViewController;
        second->setTitle(QStringLiteral("我的车辆"));
        auto *item = new QPushButton(QStringLiteral("添加"));
        second->navigationItem()->setRightItem(item);
        stack->pushViewController(second, false);
        NavigationBar *bar = stack->navigationBar();
        // A dark picture under the bar, so white text shows.
        bar->setBackgroundImage(black ? QStringLiteral("navibarback") : QString());
        bar->setBarStyle(black ? NavigationBar::Style::Black : NavigationBar::Style::Default);
        bar->setTintColor(tint);
        // The window must be exposed before the bar's pieces are grabbed, or the grabs may show an
        // unlaid-out bar.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Tolerance 30 and more than 10 pixels let anti-aliased text pass while requiring the
        // named colour to be clearly present.
        QVERIFY(pixelsNear(shot(bar->titleLabel()), title, 30) > 10);
        QVERIFY(pixelsNear(shot(bar->backButton()), tint, 30) > 10);
        QVERIFY(pixelsNear(shot(item), tint, 30) > 10);
    }

    // A button that cannot be pressed looks so: grey where it was coloured.
    void disabledButtonsLookDisabled_data()
    {
        QTest::addColumn<QString>("role");
        for (const char *role : {"primary", "barPicture", "roundedBarPicture", "washOrder", "payNow", "vipUpgrade",
                                 "statusButton"})
            QTest::newRow(role) << QString::fromLatin1(role);
    }
    void disabledButtonsLookDisabled()
    {
        QFETCH(QString, role);
        QPushButton button(QStringLiteral("已完成"));
        Theme::setRole(&button, role.toLatin1().constData());
        button.resize(200, 40);
        // On a 200×40 button, (8, 20) is at mid-height near the left edge, away from the centred
        // title. A saturation above 80 there proves the role colours the ground.
        const QPoint ground(8, 20);   // left of the centred title
        QVERIFY2(shot(&button).pixelColor(ground).hsvSaturation() > 80, "the enabled button is not coloured");
        button.setEnabled(false);
        const QColor disabled = shot(&button).pixelColor(ground);
        // Below 30 saturation counts as grey. The failure message prints the colour's hex name.
        QVERIFY2(disabled.hsvSaturation() < 30, qPrintable(disabled.name()));
    }

    // The row or tab that has the keyboard is marked in the application's green, never in the
    // desktop's blue.
    void keyboardFocusInTheThemeColours_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("list row") << QStringLiteral("row");
        QTest::newRow("tab of the tab bar") << QStringLiteral("tab");
        QTest::newRow("tab of an order list") << QStringLiteral("list tab");
    }
    void keyboardFocusInTheThemeColours()
    {
        QFETCH(QString, what);
        // Only the "row" and "list tab" cases build their own window. The tab case reuses the
        // harness window launched to the tab bar.
        std::unique_ptr<Window> own;
        QWidget *window = nullptr;
        QWidget *focused = nullptr;
        QStringListModel rows({QStringLiteral("第一行"), QStringLiteral("第二行")});
        if (what == QLatin1String("row")) {
            own = std::make_unique<Window>();
            auto *root = new ViewController;
            root->setBackgroundColor(Qt::white);
            auto *table = new TableView(root);
            table->setModel(&rows);
            table->setCurrentIndex(rows.index(0));
            (new QVBoxLayout(root))->addWidget(table);
            own->setRootViewController(root);
            own->makeKeyAndVisible();
            window = own.get();
            focused = table;
        } else if (what == QLatin1String("list tab")) {
            own = std::make_unique<Window>();
            auto *root = new ViewController;
            root->setBackgroundColor(Qt::white);
            auto *tabs = new StausView(root);
            tabs->setGeometry(0, 0, 375, StausView::Height);
            own->setRootViewController(root);
            own->makeKeyAndVisible();
            window = own.get();
            focused = tabs->rightButton();
        } else {
            // A tab that is not selected: its picture and title are grey.
            m_app->launchToTabBar();
            window = m_app->window();
            focused = m_app->tabBar()->tabButton(1);
        }
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Reached with the Tab key, as a keyboard user does.
        for (int presses = 0; presses < 8 && (presses == 0 || !focused->hasFocus()); ++presses)
            AppHarness::pressKey(window, Qt::Key_Tab);
        QVERIFY(focused->hasFocus());
        const QImage image = shot(focused);
        // Any pixel of this blue hue fails the test. The brand hue must cover more than 10 pixels.
        const QColor desktopBlue(0x30, 0x8c, 0xc6);
        QCOMPARE(pixelsOfHue(image, desktopBlue), 0);
        QVERIFY(pixelsOfHue(image, Theme::color(Theme::Brand)) > 10);
    }

    // Every kind of control, reached with Tab, shows the focus: its look with the focus
    // differs from its look without by 3:1 or more, over at least a line along two of its
    // sides (the ring, or a tab's underline). A green button keeps its green, and the ring
    // shows on it too.
    void focusShowsOnEveryKindOfControl_data()
    {
        QTest::addColumn<QString>("kind");
        const QRegularExpression buttonRole(QStringLiteral(R"re(QPushButton\[role="(\w+)"\])re"));
        QStringList roles;
        // A role can appear in several selectors (states of the same button), so duplicates are
        // skipped to give one data row per role.
        for (const QRegularExpressionMatch &match : buttonRole.globalMatch(Theme::styleSheet()))
            if (!roles.contains(match.captured(1)))
                roles.append(match.captured(1));
        // Checks that the selector pattern found the sheet's buttons at all, so a change in
        // selector spelling cannot silently drop every button row.
        QVERIFY(roles.contains(QStringLiteral("primary")) && roles.contains(QStringLiteral("barPicture")));
        for (const QString &role : std::as_const(roles))
            QTest::newRow(qPrintable(QStringLiteral("button ") + role)) << QStringLiteral("button:") + role;
        for (const char *kind : {"tab bar tab", "list row", "list row shown by a cell", "insurance company", "person counter",
                                 "form row", "package row", "add car row", "home tile", "picture button", "switch", "button the sheet leaves alone"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void focusShowsOnEveryKindOfControl()
    {
        QFETCH(QString, kind);
        // The button placed before the control gives Tab a known starting point. A single press
        // must land on the control, proving it sits in the focus chain right after it.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton(QStringLiteral("上一个"), &window);
        layout->addWidget(before);
        QWidget *control = makeControl(kind, &window);
        QVERIFY(control);
        layout->addWidget(control);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        AppHarness::pressKey(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        // TabStops::focusLookFault returns an empty string when the focus look passes and a
        // description of the failure otherwise. It is taken before any screenshot so saving cannot
        // disturb it.
        const QString fault = TabStops::focusLookFault(control);
        const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        // Screenshots are saved only when the environment variable names a directory, and only for
        // the listed kinds. Runs of non-word characters become underscores, so "list row shown by
        // a cell" is saved as focus_list_row_shown_by_a_cell.png.
        if (!shots.isEmpty() && (kind == QLatin1String("button:barPicture") || kind == QLatin1String("list row shown by a cell")
                                 || kind == QLatin1String("insurance company") || kind == QLatin1String("button:pageSwitch")
                                 || kind == QLatin1String("button:logout") || kind == QLatin1String("tab bar tab")))
            window.grab().save(shots + QStringLiteral("/focus_") + QString(kind).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")) + QStringLiteral(".png"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Buttons are as tall as their title needs with room around it, alone or side by side.
    void buttonsAreNotSquashed()
    {
        PaymentCashier cashier(QStringLiteral("支付宝"), QStringLiteral("保养订单"), QStringLiteral("128.00"));
        cashier.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cashier));
        // The two buttons are found by object name, so renaming them in PaymentCashier breaks this
        // lookup.
        auto *pay = cashier.findChild<QPushButton *>(QStringLiteral("cashierPayButton"));
        auto *cancel = cashier.findChild<QPushButton *>(QStringLiteral("cashierCancelButton"));
        QVERIFY(pay && cancel);
        QCOMPARE(pay->height(), cancel->height());

        ButtonCell logoutRow("logout", QMargins(15, 5, 15, 5));
        logoutRow.button()->setText(QStringLiteral("退出登录"));
        logoutRow.resize(375, 50);
        logoutRow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logoutRow));
        for (QPushButton *button : {pay, cancel, logoutRow.button()}) {
            // A button needs its font's line height plus 8 pixels above and below. For example, a
            // font 17 pixels high needs 33.
            const int needed = button->fontMetrics().height() + 2 * 8;
            QVERIFY2(button->height() >= needed,
                     qPrintable(QStringLiteral("%1 is %2 high").arg(button->text()).arg(button->height())));
        }
        // The row is 50 high with margins of 5 top and bottom, so the button fills exactly 50 − 5
        // − 5 = 40.
        QCOMPARE(logoutRow.button()->height(), 40);
        const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!shots.isEmpty()) {
            cashier.grab().save(shots + QStringLiteral("/cashier.png"));
            logoutRow.grab().save(shots + QStringLiteral("/logout_row.png"));
        }
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
