/*
 * Shows the city picker in two columns: provinces on the left, loaded from "get_city_list", and on
 * the right the cities of the tapped province. The reply keeps two lists aligned by index, so
 * province names and their city arrays match. Picking a city saves its id in the session, sends it
 * to the server if the user is logged in, passes the city name to block and closes the page.
 */
#include "PlaceViewController.h"

#include "platform/DisclosureDelegate.h"
#include "platform/NavigationController.h"
#include "platform/Theme.h"
#include "platform/TableView.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QStringListModel>

namespace {
constexpr int ProvinceWidth = 150;
constexpr int ProvinceRowHeight = 50;
constexpr int CityRowHeight = 40;

// Builds one column with a disclosure row delegate at the given row height, fed from a plain
// string-list model.
TableView *makeTable(QWidget *parent, const char *name, int rowHeight, QStringListModel *rows)
{
    auto *table = new TableView(parent);
    table->setObjectName(QLatin1String(name));
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->registerDelegate(QString(), new DisclosureDelegate(rowHeight, table));
    table->setUniformItemSizes(true);
    // The tapped row stays lightly marked, as a chosen province does.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    Theme::setRole(table, "cityList");
    table->setModel(rows);
    QFont font = table->font();
    font.setPixelSize(15);
    table->setFont(font);
    return table;
}
} // namespace

PlaceViewController::PlaceViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PlaceViewController"));
}

void PlaceViewController::viewDidLoad()
{
    setTitle(QStringLiteral("选择城市"));
    setBackgroundColor(Qt::white);
    loadData();
    createTableView();
}

void PlaceViewController::loadData()
{
    // Both lists are cleared together, so index i in one always matches index i in the other.
    m_proArray.clear();
    m_allCityArray.clear();
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_city_list")), nullptr, {},
        [this](const QJsonValue &reply) {
            // Any reply that is not an object leaves both columns empty.
            if (!reply.isObject())
                return;
            for (const QJsonValue &province : Json::array(reply, QStringLiteral("data"))) {
                m_proArray.append(Json::text(province, QStringLiteral("provice_name")));
                m_allCityArray.append(Json::array(province, QStringLiteral("city_list")));
            }
            // The model may not exist yet when the reply arrives; createTableView then builds it
            // straight from m_proArray.
            if (m_provinces)
                m_provinces->setStringList(m_proArray);
        },
        ReplyTip::silent(), this);
}

void PlaceViewController::createTableView()
{
    m_provinces = new QStringListModel(m_proArray, this);
    m_cities = new QStringListModel(this);
    m_tableView1 = makeTable(this, "tableView1", ProvinceRowHeight, m_provinces);
    m_tableView2 = makeTable(this, "tableView2", CityRowHeight, m_cities);
    connect(m_tableView1, &TableView::rowTapped, this,
            [this](const QModelIndex &index) { provinceSelected(index.row()); });
    connect(m_tableView2, &TableView::rowTapped, this,
            [this](const QModelIndex &index) { citySelected(index.row()); });
    layoutTables();
}

void PlaceViewController::layoutTables()
{
    if (!m_tableView1)
        return;
    // At a width of 375, provinces take 150 and cities the remaining 225; qMax keeps the city
    // column from getting a negative width on a narrower page.
    m_tableView1->setGeometry(0, 0, ProvinceWidth, height());
    m_tableView2->setGeometry(ProvinceWidth, 0, qMax(0, width() - ProvinceWidth), height());
}

void PlaceViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutTables();
}

void PlaceViewController::provinceSelected(int row)
{
    // Rows outside the loaded provinces are ignored.
    if (row < 0 || row >= m_allCityArray.size())
        return;
    // Kept so that citySelected indexes the same list the right column shows.
    m_cityArray = m_allCityArray.at(row);
    QStringList names;
    for (const QJsonValue &city : std::as_const(m_cityArray))
        names.append(Json::text(city, QStringLiteral("city_name")));
    m_cities->setStringList(names);
}

void PlaceViewController::citySelected(int row)
{
    if (row < 0 || row >= m_cityArray.size())
        return;
    const QJsonValue city = m_cityArray.at(row);
    const QString cityId = Json::text(city, QStringLiteral("id"));
    IsLogin *session = IsLogin::sharedManager();
    // The session gets the id whether or not the user is logged in.
    session->setCityid(cityId);
    // Only for a logged-in user does the server also store the default city, with the session's
    // username sent as the token.
    if (session->isLog) {
        HttpRequest::post(MainApi::url(QStringLiteral("set_default_city")), nullptr,
                          {{QStringLiteral("city_id"), cityId}, {QStringLiteral("token"), session->username}},
                          nullptr, ReplyTip::failure(navigationController()));
    }
    if (block)
        block(Json::text(city, QStringLiteral("city_name")));
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
