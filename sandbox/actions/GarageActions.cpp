// The garage and the car model catalogue: the user's cars, the default car, adding a car,
// and the brand -> series -> displacement lists the add-car form picks a model from.
//
// Cars live in the "cars" table (seeded from data/cars.json), each with the owner's phone
// number; the catalogue is data/car_catalogue.json. A car logo is either the name of a
// picture bundled with the app or a path under /static/, which is answered as a full URL.

#include "ActionRegistry.h"
#include "SandboxState.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The plate's first character must be one of these characters. isPlate tests only whether the
// character appears in this string, so a province absent from it makes every plate of that
// province fail as a bad format.
const QString Provinces = QStringLiteral("京津冀沪渝豫云辽黑湘皖鲁新苏浙赣鄂桂甘晋蒙陕吉闽贵粤青藏川宁琼");

// Reads a field as text whether the JSON holds it as a number or as a string, so ids compare the
// same either way: a car_id stored as 12 and one stored as "12" both give "12". Numbers are cut to
// whole values (3.7 reads as "3"), and a missing key or any other type gives an empty string.
QString text(const QJsonValue &object, const char *key)
{
    const QJsonValue value = object.toObject().value(QLatin1String(key));
    return value.isDouble() ? QString::number(qint64(value.toDouble())) : value.toString();
}

// Each brand holds a "series" array and each series a "pailiang" array. A missing or malformed
// catalogue seed gives an empty array, and every catalogue action then finds nothing.
QJsonArray brands(const SandboxState &state)
{
    return state.seed(QStringLiteral("car_catalogue")).toObject().value(QLatin1String("brands")).toArray();
}

// Only a logo that starts with '/' gets the request's base URL in front: "/static/x.png" becomes
// baseUrl + "/static/x.png". The name of a bundled picture passes through unchanged.
QString logoUrl(const SandboxRequest &request, const QString &logo)
{
    return logo.startsWith(QLatin1Char('/')) ? request.baseUrl + logo : logo;
}

// A plate as the traffic authority writes it: a province, a letter, then five or six
// letters and digits (six for new-energy cars).
bool isPlate(const QString &plate)
{
    // Seven characters for an ordinary plate (province, letter, five more) or eight for a
    // new-energy one; any other length is refused before the characters are looked at.
    if (plate.size() < 7 || plate.size() > 8)
        return false;
    // The second character must be an ASCII capital from A to Z. Lower case is refused here, so
    // callers must upper-case the input first, as addUserCar does.
    if (!Provinces.contains(plate.at(0)) || plate.at(1) < QLatin1Char('A') || plate.at(1) > QLatin1Char('Z'))
        return false;
    // From the third character on, only ASCII capitals and digits are allowed.
    for (int i = 2; i < plate.size(); ++i) {
        const QChar c = plate.at(i);
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    }
    return true;
}

// Exactly six ASCII capitals or digits. Like isPlate, it refuses lower case, so the caller
// upper-cases the input first.
bool isVinTail(const QString &vin)
{
    if (vin.size() != 6)
        return false;
    for (const QChar c : vin)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

// Returns the session user's cars in table order, with the owner's phone, the VIN tail and the
// displacement id removed, and car_logo made into a full URL. A user with no cars gets an empty
// list with success. A token without a session gets code 1.
SandboxReply carManger(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    QJsonArray cars;
    for (const QJsonValue &value : state.table(QStringLiteral("cars"))) {
        QJsonObject car = value.toObject();
        if (car.value(QLatin1String("phone")).toString() != user->phone)
            continue;
        car.remove(QStringLiteral("phone"));
        car.remove(QStringLiteral("car_vin"));
        car.remove(QStringLiteral("pailiang_id"));
        car.insert(QStringLiteral("car_logo"), logoUrl(request, car.value(QLatin1String("car_logo")).toString()));
        cars.append(car);
    }
    return ok(cars);
}

// Works in two passes. The first checks that the car exists and belongs to this user, so an
// unknown id changes nothing. The second rewrites is_default on every car the user owns, so only
// the named car ends up as "1".
SandboxReply setDefaultCar(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString carId = request.param(QStringLiteral("car_id"));
    QJsonArray &cars = state.table(QStringLiteral("cars"));
    bool found = false;
    for (const QJsonValue &value : std::as_const(cars))
        if (value.toObject().value(QLatin1String("phone")).toString() == user->phone && text(value, "car_id") == carId)
            found = true;
    if (!found)
        return fail(1, QStringLiteral("车辆不存在"));
    // QJsonArray holds its values by value, so each car is copied, edited and written back with
    // replace(). Editing only the copy would leave the table unchanged. Cars of other users are
    // skipped.
    for (int i = 0; i < cars.size(); ++i) {
        QJsonObject car = cars.at(i).toObject();
        if (car.value(QLatin1String("phone")).toString() != user->phone)
            continue;
        car.insert(QStringLiteral("is_default"), text(car, "car_id") == carId ? QStringLiteral("1") : QStringLiteral("0"));
        cars.replace(i, car);
    }
    return ok(QString(), QStringLiteral("设置成功"));
}

// Checks run in this order, and the first failure is returned: session, catalogue model, plate
// format, VIN tail, then plate not yet in the table. The car is added only if every check passes.
SandboxReply addUserCar(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));

    // Find the displacement with its series and brand.
    const QString displacementId = request.param(QStringLiteral("pailiang_id"));
    // The loops do not stop at the first match, so if displacement ids repeat in the catalogue,
    // the last match gives the brand, logo and model.
    QString brandName, logo, model;
    for (const QJsonValue &brand : brands(state))
        for (const QJsonValue &series : brand.toObject().value(QLatin1String("series")).toArray())
            for (const QJsonValue &displacement : series.toObject().value(QLatin1String("pailiang")).toArray())
                if (text(displacement, "pailiang_id") == displacementId) {
                    brandName = text(brand, "brand_name");
                    logo = text(brand, "logo");
                    // The series name and the displacement name are joined without a space. Only
                    // the brand is set apart by a space, when car_name is built below.
                    model = text(series, "chexi_name") + text(displacement, "pailiang_name");
                }
    // An empty brand name means no displacement matched. A catalogue brand whose name is empty
    // would be refused the same way.
    if (brandName.isEmpty())
        return fail(1, QStringLiteral("请选择车型"));

    // The plate is upper-cased before it is validated, stored and checked for duplicates. A plate
    // such as 京a12345 is therefore stored as 京A12345 and clashes with the same plate typed in
    // capitals.
    const QString plate = request.param(QStringLiteral("car_no")).toUpper();
    if (!isPlate(plate))
        return fail(1, QStringLiteral("车牌号格式不正确"));
    const QString vin = request.param(QStringLiteral("car_vin")).toUpper();
    if (!isVinTail(vin))
        return fail(1, QStringLiteral("请填写车架号后六位"));

    QJsonArray &cars = state.table(QStringLiteral("cars"));
    qint64 lastId = 0;
    bool hasCar = false;
    // The duplicate check covers the cars of every user, not just this user's. The same pass also
    // finds the highest car_id and whether this user already has a car.
    for (const QJsonValue &value : std::as_const(cars)) {
        if (text(value, "car_no") == plate)
            return fail(1, QStringLiteral("该车辆已被添加"));
        // The new id is one more than the highest existing one: ids 3 and 7 give "8", and an empty
        // table gives "1". Ids that are not numeric count as 0.
        lastId = qMax(lastId, text(value, "car_id").toLongLong());
        if (value.toObject().value(QLatin1String("phone")).toString() == user->phone)
            hasCar = true;
    }
    QJsonObject car{
        {QStringLiteral("phone"), user->phone},
        {QStringLiteral("car_id"), QString::number(lastId + 1)},
        {QStringLiteral("car_logo"), logo},
        {QStringLiteral("car_name"), brandName + QLatin1Char(' ') + model},
        {QStringLiteral("car_no"), plate},
        {QStringLiteral("car_vin"), vin},
        {QStringLiteral("pailiang_id"), displacementId},
        // The first car of a garage is its default car.
        {QStringLiteral("is_default"), hasCar ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("is_vip"), 0},
    };
    cars.append(car);
    return ok(QString(), QStringLiteral("添加成功"));
}

// Unlike logoUrl, brand_logo is always built as baseUrl + "/static/brands/" + logo + ".svg",
// whatever the logo field holds.
SandboxReply getCarBrand(const SandboxRequest &request, SandboxState &state)
{
    QJsonArray list;
    for (const QJsonValue &brand : brands(state))
        list.append(QJsonObject{
            {QStringLiteral("brand_id"), text(brand, "brand_id")},
            {QStringLiteral("brand_name"), text(brand, "brand_name")},
            {QStringLiteral("brand_logo"), request.baseUrl + QStringLiteral("/static/brands/") + text(brand, "logo")
                                               + QStringLiteral(".svg")},
        });
    return ok(list);
}

// The brand id is compared as text. An unknown or missing brand_id gives an empty list with
// success, not a failure.
SandboxReply getCarChexi(const SandboxRequest &request, SandboxState &state)
{
    QJsonArray list;
    for (const QJsonValue &brand : brands(state)) {
        if (text(brand, "brand_id") != request.param(QStringLiteral("brand_id")))
            continue;
        for (const QJsonValue &series : brand.toObject().value(QLatin1String("series")).toArray())
            list.append(QJsonObject{{QStringLiteral("chexi_id"), text(series, "chexi_id")},
                                    {QStringLiteral("chexi_name"), text(series, "chexi_name")}});
    }
    return ok(list);
}

// Every brand's series are searched for the chexi_id. If two brands shared a series id, their
// displacements would be merged into one list.
SandboxReply getCarPailiang(const SandboxRequest &request, SandboxState &state)
{
    QJsonArray list;
    for (const QJsonValue &brand : brands(state))
        for (const QJsonValue &series : brand.toObject().value(QLatin1String("series")).toArray()) {
            if (text(series, "chexi_id") != request.param(QStringLiteral("chexi_id")))
                continue;
            for (const QJsonValue &displacement : series.toObject().value(QLatin1String("pailiang")).toArray())
                list.append(QJsonObject{{QStringLiteral("pailiang_id"), text(displacement, "pailiang_id")},
                                        {QStringLiteral("pailiang_name"), text(displacement, "pailiang_name")}});
        }
    return ok(list);
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("car_manger"), carManger);
    registry.add(QStringLiteral("set_default_car"), setDefaultCar);
    registry.add(QStringLiteral("add_user_car"), addUserCar);
    registry.add(QStringLiteral("get_car_brand"), getCarBrand);
    registry.add(QStringLiteral("get_car_chexi"), getCarChexi);
    registry.add(QStringLiteral("get_car_pailiang"), getCarPailiang);
});

} // namespace
