/*
 * Opens a named sheet's screen on a logged-in app. It scripts the server replies those screens
 * load, stores a username, launches to the tab bar and selects tab 2. It then pushes the matching
 * screen and fills a Sheet with four things: the control that opens the sheet, and lambdas that
 * find the sheet's keyboard layer, tell whether it is up and read what its row shows. The lambdas
 * capture raw pointers into that screen, so a Sheet is only good while the screen lives. inPlace
 * then judges a layer taken from such a Sheet.
 */
#include "SheetSteps.h"

#include "AppHarness.h"

#include "booking/YuYueCell.h"
#include "booking/YuYueViewController.h"
#include "garage/AddCarViewController.h"
#include "garage/PickerView.h"
#include "insurance/DetailNsuranceCell.h"
#include "insurance/InsuranceFixtures.h"
#include "insurance/NsuranceViewController.h"
#include "platform/DatePicker.h"
#include "platform/DropDownMenu.h"
#include "platform/TableView.h"
#include "platform/TabBarController.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"
#include "shops/CareViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SheetSteps {

Sheet openScreen(AppHarness &app, const QString &sheet)
{
    // Replies are registered before the launch, so requests sent as screens appear already find
    // them.
    app.server().respond(QStringLiteral("order_info"), ScriptedResponse::ok(R"({"car_info":{"is_vip":1},"djq_list":[]})"));
    app.server().respond(
        QStringLiteral("get_baoyang_list"),
        ScriptedResponse::ok(R"({"area_list":[{"county_name":"历下区","id":"11"},{"county_name":"市中区","id":"12"}],
            "baoyang_list":[{"shop_id":"1","shop_name":"店1","shop_addr":"路1号","shop_logo":"","server_time":"12",
            "shop_star":"4","distance_str":"1.5km"}]})"));
    app.setStoredDefault(QStringLiteral("username"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    app.launchToTabBar();
    app.tabBar()->setSelectedIndex(2);
    Sheet opened;
    // Every name starting with "booking" lands here. Only "booking time" picks the time field; any
    // other such name, such as "booking production date", gets the date field.
    if (sheet.startsWith(QLatin1String("booking"))) {
        auto *booking = qobject_cast<YuYueViewController *>(Screens::create(
            QStringLiteral("YuYueViewController"),
            {{QStringLiteral("shopName"), QStringLiteral("岚舟养车丰台旗舰店")},
             {QStringLiteral("shopID"), QStringLiteral("1001")},
             {QStringLiteral("car_id"), QStringLiteral("7")},
             {QStringLiteral("car_no"), QStringLiteral("鲁A12345")},
             {QStringLiteral("jiYouDict"), QVariantMap{{QStringLiteral("jiyou_id"), QStringLiteral("302")},
                                                      {QStringLiteral("jiyou_name"), QStringLiteral("标准保养")},
                                                      {QStringLiteral("jiyou_price"), QStringLiteral("30")}}}}));
        LoginGate::push(app.topScreen(), booking);
        const bool time = sheet == QLatin1String("booking time");
        QLineEdit *field = time ? booking->timeField() : booking->dateField();
        // The time sheet opens from form row 2 and the date sheet from row 4. Both use the same
        // date picker as their layer.
        opened = {booking->formRow(time ? 2 : 4), [booking] { return static_cast<QWidget *>(booking->datePicker()); },
                  [booking] { return booking->isPanelUp(); }, [field] { return field->text(); }};
    } else if (sheet == QLatin1String("insurance expiry")) {
        auto *form = new NsuranceViewController;
        LoginGate::push(app.topScreen(), form);
        QLabel *label = form->showDateLabel();
        opened = {form->dateRow(), [form] { return static_cast<QWidget *>(form->datePicker()); },
                  [form] { return form->isDatePanelUp(); }, [label] { return label->text(); }};
    } else if (sheet == QLatin1String("insurance amount")) {
        app.server().respond(QStringLiteral("baoxian_info"), ScriptedResponse::json(InsuranceFixtures::info()));
        auto *form = new NsuranceViewController;
        LoginGate::push(app.topScreen(), form);
        // The kind cells only exist once the scripted baoxian_info reply has filled the form. The
        // second cell's amount button is the opener, and its panel is found by object name.
        if (!AppHarness::waitFor([form] { return form->kindCells().size() > 1; }))
            return {};
        QPushButton *amount = form->kindCells().at(1)->amountButton();
        opened = {amount, [form] { return form->findChild<QWidget *>(QStringLiteral("amountPanel")); },
                  [form] { return form->isAmountPanelUp(); }, [amount] { return amount->text(); }};
    } else if (sheet == QLatin1String("plate")) {
        auto *form = new AddCarViewController;
        LoginGate::push(app.topScreen(), form);
        opened = {form->chooseButton(), [form] { return static_cast<QWidget *>(form->carPicker()); },
                  [form] { return form->isPickerUp(); }, [form] { return form->chooseButton()->text(); }};
    } else if (sheet == QLatin1String("area")) {
        auto *list = new CareViewController;
        LoginGate::push(app.topScreen(), list);
        // The list builds its drop-down menu only after it has loaded, so the code waits for it. A
        // timeout gives an empty Sheet.
        if (!AppHarness::waitFor([list] { return list->menu() != nullptr; }))
            return {};
        DropDownMenu *menu = list->menu();
        // The layer is the backdrop found by object name on the list. The sheet counts as up while
        // any column is open, and the shown text is column 0's title.
        opened = {menu->columnButton(0),
                  [list] { return list->findChild<QWidget *>(QStringLiteral("dropDownBackdrop")); },
                  [menu] { return menu->openColumn() >= 0; }, [menu] { return menu->columnTitle(0); }};
    } else {
        // An unknown sheet name yields an empty Sheet, with a null opener.
        return {};
    }
    QWidget *opener = opened.opener;
    // Waits until the opener is visible and no alert covers the screen. If that never happens, an
    // empty Sheet is returned rather than a half-ready screen.
    if (!AppHarness::waitFor([&app, opener] { return opener->isVisible() && !app.alert(); }))
        return {};
    return opened;
}

bool inPlace(const QWidget *layer)
{
    // A layer that is not a SlidingPanel counts as in place at once. A panel must be up with its
    // bottom flush with its parent's bottom: a 300-high panel in an 800-high parent must sit at y
    // 500.
    auto *panel = qobject_cast<const SlidingPanel *>(layer);
    return !panel || (panel->isUp() && panel->y() == panel->parentWidget()->height() - panel->height());
}

} // namespace SheetSteps
