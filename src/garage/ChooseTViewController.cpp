#include "ChooseTViewController.h"

#include "CarPickerList.h"

#include "platform/NavigationController.h"
#include "shell/HttpRequest.h"
#include "shell/Json.h"
#include "shell/MainApi.h"

#include <QVBoxLayout>

ChooseTViewController::ChooseTViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ChooseTViewController"));
    setTitle(QStringLiteral("请选择"));
}

void ChooseTViewController::viewDidLoad()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_tableView1 = new CarPickerList(this);
    connect(m_tableView1, &CarPickerList::rowTapped, this, &ChooseTViewController::didSelectRow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView1);

    loadData();
}

void ChooseTViewController::loadData()
{
    m_idArray.clear();
    m_typeArray.clear();
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_car_pailiang")), this, {{QStringLiteral("chexi_id"), m_idStr}},
        [this](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            const QJsonArray data = Json::array(reply, QStringLiteral("data"));
            for (const QJsonValue &entry : data) {
                m_idArray.append(Json::text(entry, QStringLiteral("pailiang_id")));
                m_typeArray.append(Json::text(entry, QStringLiteral("pailiang_name")));
            }
            m_tableView1->setEntries(m_typeArray);
        },
        nullptr);
}

void ChooseTViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_idArray.size())
        return;
    const CarChoice choice{{QStringLiteral("text"), m_typeArray.at(row)}, {QStringLiteral("id"), m_idArray.at(row)}};
    // The block outlives this screen, which goes with the pop.
    const CarChoiceBlock block = m_block;
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(false);
    if (block)
        block(choice);
}
