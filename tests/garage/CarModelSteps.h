#pragma once

#include "support/AppHarness.h"

#include "garage/AddCarViewController.h"
#include "garage/CarPickerList.h"
#include "garage/ChooseCarViewController.h"
#include "garage/ChooseTViewController.h"
#include "garage/ChooseTypeViewController.h"

#include <QAbstractButton>
#include <QTest>

// Steps shared by the garage suites: a small car model catalogue on the fake server, and
// taps on the rows of the model pickers.
namespace CarModelSteps {

inline void serveCatalogue(FakeHttpServer &server)
{
    server.respond(QStringLiteral("get_car_brand"),
                   ScriptedResponse::ok(R"([{"brand_id":"11","brand_name":"大众","brand_logo":"http://127.0.0.1:1/dz.svg"},
                                            {"brand_id":22,"brand_name":"丰田"}])"));
    server.respond(QStringLiteral("get_car_chexi"),
                   ScriptedResponse::ok(R"([{"chexi_id":"201","chexi_name":"卡罗拉"},{"chexi_id":"202","chexi_name":"凯美瑞"}])"));
    server.respond(QStringLiteral("get_car_pailiang"),
                   ScriptedResponse::ok(R"([{"pailiang_id":"20201","pailiang_name":"2.0L 自动"},
                                            {"pailiang_id":20202,"pailiang_name":"2.5L 双擎"}])"));
}

// Waits until the list shows its rows, then taps one as a person would.
inline bool tapRow(CarPickerList *list, int row)
{
    return list && AppHarness::waitFor([list, row] { return list->model()->rowCount() > row; })
           && AppHarness::tapRow(list, row);
}

// Taps a row of the add-car form as a person would.
inline bool tapFormRow(AppHarness &app, AddCarViewController *form, int row)
{
    auto *cell = qobject_cast<QAbstractButton *>(form->row(row));
    if (!cell)
        return false;
    app.click(cell);
    return true;
}

// From the add-car form, picks brand, series and displacement by tapping their rows.
inline bool chooseModel(AppHarness &app, AddCarViewController *form, int brand, int series, int displacement)
{
    tapFormRow(app, form, 0);
    auto *brands = app.top<ChooseCarViewController>();
    if (!brands || !tapRow(brands->tableView1(), brand))
        return false;
    auto *seriesList = app.top<ChooseTypeViewController>();
    if (!seriesList || !tapRow(seriesList->tableView1(), series))
        return false;
    auto *displacements = app.top<ChooseTViewController>();
    if (!displacements || !tapRow(displacements->tableView1(), displacement))
        return false;
    return app.topScreen() == form;
}

} // namespace CarModelSteps
