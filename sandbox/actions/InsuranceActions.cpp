// The insurance desk: the quote form's companies and kinds ("baoxian_info"), the submitted
// form ("baoxian_submit", multipart with the driving licence photo), and the document photos
// of a paid order ("baoxian_pic_info", "baoxian_pic_upload", and "baoxian_pic_file", which
// serves a kept photo back by its unguessable id).
//
// Orders are SandboxOrders records of type "baoxian" (statuses in SandboxInsurance.h). The
// photos are kept in the "baoxian_pics" table ({"id", "order_id", "key", "jpeg": base64}).

#include "ActionRegistry.h"
#include "SandboxInsurance.h"
#include "SandboxOrders.h"
#include "SandboxServer.h"
#include "SandboxState.h"
#include "UserCars.h"

#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QUuid>

#include <optional>

namespace {

// The table of uploaded document photos. Each upload replaces the earlier record for the same
// order and slot.
const QString Pictures = QStringLiteral("baoxian_pics");
// The order of the keys matters. picInfo returns the addresses in this order, and picUpload
// accepts only the first photosNeeded(order) keys, so the five photos that every order needs must
// stay first.
const QStringList PhotoKeys{QStringLiteral("xsz_z"),         QStringLiteral("xsz_f"),
                            QStringLiteral("sfz_z"),         QStringLiteral("sfz_f"),
                            QStringLiteral("cjh"),           QStringLiteral("zhengqianfang"),
                            QStringLiteral("zhengqianfang_zuoce"), QStringLiteral("zhengqianfang_youce"),
                            QStringLiteral("zhenghoufang")};
// Orders without the vehicle damage cover need only the first five photos.
constexpr int ShortPhotoCount = 5;

// The form's flags and amounts, kept with the order for the desk to quote.
const QStringList FormKeys{
    QStringLiteral("xian_jqx"),           QStringLiteral("xian_dszzrx"),       QStringLiteral("xian_dszzrx_price"),
    QStringLiteral("xian_dszzrx_pei"),    QStringLiteral("xian_clssx"),        QStringLiteral("xian_clssx_pei"),
    QStringLiteral("xian_qcdqx"),         QStringLiteral("xian_qcdqx_pei"),    QStringLiteral("xian_sjzwzrx"),
    QStringLiteral("xian_sjzwzrx_price"), QStringLiteral("xian_ckzwzrx"),      QStringLiteral("xian_ckzwzrx_price"),
    QStringLiteral("xian_ckzwzrx_pei"),   QStringLiteral("xian_blddpsx"),      QStringLiteral("xian_blddpsx_chandi"),
    QStringLiteral("xian_ssx"),           QStringLiteral("xian_ssx_pei"),      QStringLiteral("xian_cshhx"),
    QStringLiteral("xian_cshhx_price"),   QStringLiteral("xian_cshhx_pei"),    QStringLiteral("xian_zrssx"),
};

// The data must start with the JPEG start marker and must also decode as a JPEG. A null file or
// data that cannot be decoded is refused.
bool isJpeg(const SandboxFile *file)
{
    return file && file->data.startsWith("\xFF\xD8") && !QImage::fromData(file->data, "JPEG").isNull();
}

// An unknown gs_id gives an empty name, which submit treats as no company chosen.
QString companyName(SandboxState &state, const QString &gsId)
{
    for (const QJsonValue &company : state.seed(QStringLiteral("baoxian_info")).toObject().value(QLatin1String("bx_company_list")).toArray())
        if (company.toObject().value(QLatin1String("gs_id")).toString() == gsId)
            return company.toObject().value(QLatin1String("gs_name")).toString();
    return QString();
}

// The token's own insurance order named by "baoxian_id", or a refusal.
std::optional<SandboxReply> ownInsuranceOrder(const SandboxRequest &request, SandboxState &state, QJsonObject *order)
{
    // On success the order is written through the pointer, and std::nullopt is returned. Callers
    // read an engaged result as the refusal to send back.
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    *order = SandboxOrders::find(state, request.param(QStringLiteral("baoxian_id")));
    // The order must carry the session user's phone and have type "baoxian". Anything else answers
    // as if the order did not exist.
    if (order->value(QLatin1String("phone")).toString() != user->phone
        || order->value(QLatin1String("type")).toString() != QLatin1String("baoxian"))
        return fail(1, QStringLiteral("订单不存在"));
    return std::nullopt;
}

int photosNeeded(const QJsonObject &order)
{
    // All nine photos are needed when the order has the vehicle damage cover (is_xian_clssx
    // non-zero), otherwise only the first five.
    return order.value(QLatin1String("is_xian_clssx")).toInt() != 0 ? int(PhotoKeys.size()) : ShortPhotoCount;
}

// The kept photo of each slot, by key.
QHash<QString, QJsonObject> photosOf(SandboxState &state, const QString &orderId)
{
    QHash<QString, QJsonObject> photos;
    // If a slot had several records, the last one in the table would win. keepPhoto removes older
    // records, so there is one per slot.
    for (const QJsonValue &value : state.table(Pictures))
        if (value.toObject().value(QLatin1String("order_id")).toString() == orderId)
            photos.insert(value.toObject().value(QLatin1String("key")).toString(), value.toObject());
    return photos;
}

void keepPhoto(SandboxState &state, const QString &orderId, const QString &key, const QByteArray &jpeg)
{
    QJsonArray &pictures = state.table(Pictures);
    // The loop runs backwards so that removeAt does not skip the element after a removed one. Each
    // new upload gets a fresh id, so the old photo's address stops working.
    for (qsizetype i = pictures.size() - 1; i >= 0; --i) {
        const QJsonObject kept = pictures.at(i).toObject();
        if (kept.value(QLatin1String("order_id")).toString() == orderId && kept.value(QLatin1String("key")).toString() == key)
            pictures.removeAt(i);
    }
    // The random id is the only way picFile can find the photo. The bytes are stored as base64
    // text because a JSON value cannot hold raw bytes.
    pictures.append(QJsonObject{{QStringLiteral("id"), QUuid::createUuid().toString(QUuid::Id128)},
                                {QStringLiteral("order_id"), orderId},
                                {QStringLiteral("key"), key},
                                {QStringLiteral("jpeg"), QString::fromLatin1(jpeg.toBase64())}});
}

SandboxReply submit(const SandboxRequest &request, SandboxState &state)
{
    SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString gsId = request.param(QStringLiteral("gs_id"));
    // A gs_id of "0" or none means the company was typed in other_company_name. Otherwise the name
    // comes from the baoxian_info seed.
    const QString company = gsId == QLatin1String("0") || gsId.isEmpty()
                                ? request.param(QStringLiteral("other_company_name")).trimmed()
                                : companyName(state, gsId);
    if (company.isEmpty())
        return fail(1, QStringLiteral("请选择保险公司"));
    // All three policyholder fields are required, and any blank one gives the same message.
    for (const char *key : {"xingming", "shoujihao", "sfz_no"})
        if (request.param(QLatin1String(key)).trimmed().isEmpty())
            return fail(1, QStringLiteral("请填写投保人姓名、手机号和身份证号"));
    // Only the exact form yyyy-MM-dd parses. The date is stored back in ISO form.
    const QDate expiry = QDate::fromString(request.param(QStringLiteral("cx_end_time")), QStringLiteral("yyyy-MM-dd"));
    if (!expiry.isValid())
        return fail(1, QStringLiteral("请选择投保到期日"));
    // This check also ensures that xsz_img is present, so the size read when the order is created
    // below never uses a null file.
    if (!isJpeg(request.file(QStringLiteral("xsz_img"))))
        return fail(1, QStringLiteral("请上传行驶证照片"));
    QJsonObject form;
    bool anyCover = false;
    for (const QString &key : FormKeys) {
        // Every form key is stored, even if empty, so the stored form always has the same keys.
        form.insert(key, request.param(key));
        // Cover flags are the keys without a waiver or amount suffix ("xian_jqx").
        if (key.count(QLatin1Char('_')) == 1 && request.param(key) == QLatin1String("1"))
            anyCover = true;
    }
    if (!anyCover)
        return fail(1, QStringLiteral("请至少选择一个险种"));

    // Car id and plate come from the user's default car when the form is submitted. A later change
    // of the default car does not change the order.
    const QJsonObject car = UserCars::defaultCar(user, state);
    // The order starts at baoxian_status 1 with no quotes and a price of 0.00. Only the licence
    // photo's byte count is kept, not the photo itself.
    const QJsonObject order = SandboxOrders::create(
        state, *user, QStringLiteral("baoxian"), QString(), 0,
        {{QStringLiteral("baoxian_status"), 1},
         {QStringLiteral("baoxian_list"), QJsonArray()},
         {QStringLiteral("shifu_price"), QStringLiteral("0.00")},
         {QStringLiteral("select_fan"), request.param(QStringLiteral("select_fan"))},
         {QStringLiteral("gs_name"), company},
         {QStringLiteral("car_id"), car.value(QLatin1String("car_id"))},
         {QStringLiteral("car_no"), car.value(QLatin1String("car_no")).toString()},
         {QStringLiteral("cx_end_time"), expiry.toString(Qt::ISODate)},
         {QStringLiteral("is_xian_clssx"), request.param(QStringLiteral("xian_clssx")) == QLatin1String("1") ? 1 : 0},
         {QStringLiteral("kuaidi_gongsi"), QString()},
         {QStringLiteral("kuaidi_sn"), QString()},
         {QStringLiteral("form"), form},
         {QStringLiteral("licence_bytes"), qint64(request.file(QStringLiteral("xsz_img"))->data.size())}});
    const QString orderId = order.value(QLatin1String("order_id")).toString();
    SandboxServer::printLine(QStringLiteral("insurance order %1 asks for quotes").arg(orderId));
    // The desk answers later, as a person at an insurer would.
    QTimer::singleShot(SandboxInsurance::quoteDelay() * 1000, qApp, [&state, orderId] {
        if (SandboxInsurance::quote(state, orderId))
            SandboxServer::printLine(QStringLiteral("insurance order %1 quoted").arg(orderId));
    });
    return ok(QJsonObject{{QStringLiteral("order_id"), orderId}}, QStringLiteral("提交成功，请等待报价"));
}

SandboxReply picInfo(const SandboxRequest &request, SandboxState &state)
{
    QJsonObject order;
    if (auto refused = ownInsuranceOrder(request, state, &order))
        return *refused;
    const QHash<QString, QJsonObject> photos = photosOf(state, order.value(QLatin1String("order_id")).toString());
    QJsonArray addresses;
    // One entry is returned for each of the nine keys, whatever the order needs. A slot with no
    // photo gets an empty string, and is_xian_clssx tells the client how many entries apply.
    for (const QString &key : PhotoKeys) {
        const auto kept = photos.constFind(key);
        addresses.append(kept == photos.constEnd()
                             ? QString()
                             : request.baseUrl + QStringLiteral("/index.php/App/Api/baoxian_pic_file.html?id=")
                                   + kept->value(QLatin1String("id")).toString());
    }
    return QJsonObject{{QStringLiteral("is_xian_clssx"), order.value(QLatin1String("is_xian_clssx")).toInt()},
                       {QStringLiteral("baoxian_pic"), addresses}};
}

// Each photo of a paid order is kept as it comes; "data" tells how many are still due, and
// the last one moves the order on.
SandboxReply picUpload(const SandboxRequest &request, SandboxState &state)
{
    QJsonObject order;
    if (auto refused = ownInsuranceOrder(request, state, &order))
        return *refused;
    // Photos are taken only while the order is at status 5. Once the last photo moves it to 6,
    // further uploads are refused.
    if (order.value(QLatin1String("baoxian_status")).toInt() != 5)
        return fail(1, QStringLiteral("该订单当前无需上传照片"));
    const int needed = photosNeeded(order);
    const SandboxFile *photo = nullptr;
    // Files with other names, or for slots beyond those the order needs, are ignored. If several
    // files match, the last one is used.
    for (const SandboxFile &file : request.files)
        if (PhotoKeys.indexOf(file.name) >= 0 && PhotoKeys.indexOf(file.name) < needed)
            photo = &file;
    if (!photo)
        return fail(1, QStringLiteral("照片项目不正确"));
    if (!isJpeg(photo))
        return fail(1, QStringLiteral("请上传JPEG格式的照片"));
    const QString orderId = order.value(QLatin1String("order_id")).toString();
    // The photo is kept before counting, so this upload already counts toward the missing total.
    keepPhoto(state, orderId, photo->name, photo->data);
    const QHash<QString, QJsonObject> photos = photosOf(state, orderId);
    int missing = 0;
    // Only the slots the order needs are counted. With five needed and slots 0 to 3 kept, missing
    // is 1.
    for (int slot = 0; slot < needed; ++slot)
        if (!photos.contains(PhotoKeys.at(slot)))
            ++missing;
    if (missing == 0)
        SandboxOrders::update(state, orderId, {{QStringLiteral("baoxian_status"), 6}});
    // data carries the number of photos still due, which is 0 once all are uploaded.
    return ok(missing, missing == 0 ? QStringLiteral("已全部上传") : QStringLiteral("上传成功"));
}

SandboxReply picFile(const SandboxRequest &request, SandboxState &state)
{
    // An empty id never matches. An unknown id gets a JSON error body with HTTP status 404 instead
    // of an image.
    const QString id = request.param(QStringLiteral("id"));
    for (const QJsonValue &value : state.table(Pictures))
        if (!id.isEmpty() && value.toObject().value(QLatin1String("id")).toString() == id)
            return SandboxReply::raw(QByteArray::fromBase64(value.toObject().value(QLatin1String("jpeg")).toString().toLatin1()),
                                     "image/jpeg");
    return SandboxReply::raw("{\"code\":1,\"msg\":\"照片不存在\",\"data\":\"\"}", "application/json; charset=utf-8", 404);
}

ActionGroup group([](ActionRegistry &r) {
    r.add(QStringLiteral("baoxian_info"), [](const SandboxRequest &, SandboxState &state) -> SandboxReply {
        // The baoxian_info seed is sent as it is stored. companyName reads its bx_company_list.
        return state.seed(QStringLiteral("baoxian_info"));
    });
    r.add(QStringLiteral("baoxian_submit"), submit);
    r.add(QStringLiteral("baoxian_pic_info"), picInfo);
    r.add(QStringLiteral("baoxian_pic_upload"), picUpload);
    r.add(QStringLiteral("baoxian_pic_file"), picFile);
});

} // namespace
