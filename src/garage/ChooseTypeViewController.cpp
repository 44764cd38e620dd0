#include "ChooseTypeViewController.h"

#include "CarPickerList.h"
#include "ChooseTViewController.h"

#include "platform/NavigationController.h"
#include "shell/HttpRequest.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"

#include <QPointer>
#include <QVBoxLayout>

ChooseTypeViewController::ChooseTypeViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ChooseTypeViewController"));
    setTitle(QStringLiteral("请选择"));
}

void ChooseTypeViewController::viewDidLoad()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    NavigationStyle::setBackItem(this);

    m_tableView1 = new CarPickerList(this);
    connect(m_tableView1, &CarPickerList::rowTapped, this, &ChooseTypeViewController::didSelectRow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView1);

    loadData();
}

void ChooseTypeViewController::loadData()
{
    m_idArray.clear();
    m_nameArray.clear();
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_car_chexi")), this, {{QStringLiteral("brand_id"), m_idStr}},
        [this](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            const QJsonArray data = Json::array(reply, QStringLiteral("data"));
            for (const QJsonValue &entry : data) {
                m_idArray.append(Json::text(entry, QStringLiteral("chexi_id")));
                m_nameArray.append(Json::text(entry, QStringLiteral("chexi_name")));
            }
            m_tableView1->setEntries(m_nameArray);
        },
        nullptr);
}

void ChooseTypeViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_idArray.size())
        return;
    auto *next = new ChooseTViewController;
    next->setIdStr(m_idArray.at(row));
    const QString seriesName = m_nameArray.at(row);
    QPointer<ChooseTypeViewController> self(this);
    next->setBlock([self, seriesName](const CarChoice &answer) {
        if (!self)
            return;
        const CarChoiceBlock block = self->m_block;
        if (NavigationController *navigation = self->navigationController())
            navigation->popViewController(false);
        if (block)
            block({{QStringLiteral("text"), seriesName + answer.value(QStringLiteral("text"))},
                   {QStringLiteral("id"), answer.value(QStringLiteral("id"))}});
    });
    LoginGate::push(this, next);
}
