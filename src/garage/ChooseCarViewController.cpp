#include "ChooseCarViewController.h"

#include "CarPickerList.h"
#include "ChooseTypeViewController.h"

#include "platform/NavigationController.h"
#include "shell/HttpRequest.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"

#include <QPointer>
#include <QVBoxLayout>

ChooseCarViewController::ChooseCarViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ChooseCarViewController"));
    setTitle(QStringLiteral("请选择"));
}

void ChooseCarViewController::viewDidLoad()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    NavigationStyle::setBackItem(this);

    m_tableView1 = new CarPickerList(this);
    connect(m_tableView1, &CarPickerList::rowTapped, this, &ChooseCarViewController::didSelectRow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView1);

    loadData();
}

void ChooseCarViewController::loadData()
{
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
                m_carBrandArray.append(carBrandModel::fromJson(entry));
                names.append(m_carBrandArray.last().brand_name);
            }
            m_tableView1->setEntries(names);
        },
        nullptr);
}

void ChooseCarViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_carBrandArray.size())
        return;
    const carBrandModel brand = m_carBrandArray.at(row);
    auto *next = new ChooseTypeViewController;
    next->setIdStr(brand.brand_id);
    QPointer<ChooseCarViewController> self(this);
    next->setBlock([self, brand](const CarChoice &answer) {
        if (!self)
            return;
        const CarChoiceBlock block = self->m_block;
        if (NavigationController *navigation = self->navigationController())
            navigation->popViewController(true);
        if (block)
            block({{QStringLiteral("brand"), brand.brand_name},
                   {QStringLiteral("type"), answer.value(QStringLiteral("text"))},
                   {QStringLiteral("id"), answer.value(QStringLiteral("id"))}});
    });
    LoginGate::push(this, next);
}
