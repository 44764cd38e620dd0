/*
 * Shows the car brands and starts the brand, series and displacement chain. loadData gets the
 * brands by GET, passing isBrandList as the test of an answer worth keeping. didSelectRow opens
 * ChooseTypeViewController for the tapped brand, and the block given to it turns the series answer
 * into {"brand", "type", "id"} before this picker finishes. m_carBrandArray stays in step with the
 * list's rows.
 */
#include "ChooseCarViewController.h"

#include "CarPickerList.h"
#include "ChooseTypeViewController.h"

#include "shell/HttpRequest.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QPointer>

ChooseCarViewController::ChooseCarViewController(QWidget *parent)
    : CarPickerViewController(QStringLiteral("ChooseCarViewController"), true, parent)
{
}

void ChooseCarViewController::loadData()
{
    // Emptied before the request so the reply appends from row 0 and row n of the list is
    // m_carBrandArray[n].
    m_carBrandArray.clear();
    // The brand list hardly changes: a list fetched once is answered from the URL cache.
    HttpRequest::get(
        MainApi::url(QStringLiteral("get_car_brand")), this, {},
        [this](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            QStringList names;
            const QJsonArray data = Json::array(reply, QStringLiteral("data"));
            for (const QJsonValue &entry : data) {
                // Every entry becomes a brand, even one without a name, so names and
                // m_carBrandArray always grow together.
                m_carBrandArray.append(carBrandModel::fromJson(entry));
                names.append(m_carBrandArray.last().brand_name);
            }
            tableView1()->setEntries(names);
        },
        ReplyTip::silent(), nullptr, isBrandList);
}

bool ChooseCarViewController::isBrandList(const QJsonValue &reply)
{
    // One bad entry fails the whole reply: three brands where the second lacks brand_id give
    // false, as does an empty or non-array "data".
    if (!HttpRequest::isSuccessfulAnswer(reply))
        return false;
    const QJsonValue data = Json::value(reply, QStringLiteral("data"));
    if (!data.isArray() || data.toArray().isEmpty())
        return false;
    for (const QJsonValue &entry : data.toArray()) {
        const carBrandModel brand = carBrandModel::fromJson(entry);
        if (!entry.isObject() || brand.brand_id.isEmpty() || brand.brand_name.isEmpty())
            return false;
    }
    return true;
}

void ChooseCarViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_carBrandArray.size())
        return;
    const carBrandModel brand = m_carBrandArray.at(row);
    auto *next = new ChooseTypeViewController;
    next->setIdStr(brand.brand_id);
    // If this picker is destroyed before the series answer arrives, the answer is dropped.
    QPointer<ChooseCarViewController> self(this);
    // The series answer {"text": T, "id": I} comes out as {"brand": the brand's name, "type": T,
    // "id": I}.
    next->setBlock([self, brand](const CarChoice &answer) {
        if (self)
            self->finish({{QStringLiteral("brand"), brand.brand_name},
                          {QStringLiteral("type"), answer.value(QStringLiteral("text"))},
                          {QStringLiteral("id"), answer.value(QStringLiteral("id"))}},
                         true);
    });
    LoginGate::push(this, next);
}
