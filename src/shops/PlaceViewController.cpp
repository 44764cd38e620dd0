#include "PlaceViewController.h"

#include "platform/NavigationController.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/MainApi.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int ProvinceWidth = 150;
constexpr int ProvinceRowHeight = 50;
constexpr int CityRowHeight = 40;

// Plain rows in the 15-point system font with a disclosure chevron at the right.
class DisclosureDelegate : public QStyledItemDelegate
{
public:
    DisclosureDelegate(int rowHeight, QObject *parent) : QStyledItemDelegate(parent), m_rowHeight(rowHeight) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_rowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem textOption(option);
        textOption.rect.adjust(0, 0, -24, 0);
        QStyledItemDelegate::paint(painter, textOption, index);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(199, 199, 204), 2));
        const QPoint c(option.rect.right() - 14, option.rect.center().y());
        painter->drawPolyline(QList<QPoint>{c + QPoint(-3, -6), c + QPoint(3, 0), c + QPoint(-3, 6)});
        painter->setPen(QColor(224, 224, 224));
        painter->drawLine(option.rect.left() + 15, option.rect.bottom(), option.rect.right(), option.rect.bottom());
        painter->restore();
    }

private:
    int m_rowHeight;
};

QListWidget *makeTable(QWidget *parent, const char *name, int rowHeight)
{
    auto *table = new QListWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setFrameShape(QFrame::NoFrame);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setItemDelegate(new DisclosureDelegate(rowHeight, table));
    table->setUniformItemSizes(true);
    table->setStyleSheet(QStringLiteral("QListWidget { selection-background-color: rgb(217, 217, 217); selection-color: black; }"));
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
    m_proArray.clear();
    m_allCityArray.clear();
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_city_list")), nullptr, {},
        [this](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            for (const QJsonValue &province : Json::array(reply, QStringLiteral("data"))) {
                m_proArray.append(Json::text(province, QStringLiteral("provice_name")));
                m_allCityArray.append(Json::array(province, QStringLiteral("city_list")));
            }
            if (m_tableView1) {
                m_tableView1->clear();
                m_tableView1->addItems(m_proArray);
            }
        },
        nullptr, this);
}

void PlaceViewController::createTableView()
{
    m_tableView1 = makeTable(this, "tableView1", ProvinceRowHeight);
    m_tableView2 = makeTable(this, "tableView2", CityRowHeight);
    m_tableView1->addItems(m_proArray);
    connect(m_tableView1, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { provinceSelected(index.row()); });
    connect(m_tableView2, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { citySelected(index.row()); });
    layoutTables();
}

void PlaceViewController::layoutTables()
{
    if (!m_tableView1)
        return;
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
    if (row < 0 || row >= m_allCityArray.size())
        return;
    m_cityArray = m_allCityArray.at(row);
    m_tableView2->clear();
    for (const QJsonValue &city : std::as_const(m_cityArray))
        m_tableView2->addItem(Json::text(city, QStringLiteral("city_name")));
}

void PlaceViewController::citySelected(int row)
{
    if (row < 0 || row >= m_cityArray.size())
        return;
    const QJsonValue city = m_cityArray.at(row);
    const QString cityId = Json::text(city, QStringLiteral("id"));
    IsLogin *session = IsLogin::sharedManager();
    session->cityid = cityId;
    if (session->isLog) {
        HttpRequest::post(MainApi::url(QStringLiteral("set_default_city")), nullptr,
                          {{QStringLiteral("city_id"), cityId}, {QStringLiteral("token"), session->username}},
                          nullptr, nullptr);
    }
    if (block)
        block(Json::text(city, QStringLiteral("city_name")));
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
