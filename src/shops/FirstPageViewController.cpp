#include "FirstPageViewController.h"

#include "AnnuallyViewController.h"
#include "BannerCarousel.h"
#include "CareViewController.h"
#include "DragScroller.h"
#include "FirstPageCollectionViewCell.h"
#include "FixViewController.h"
#include "PlaceViewController.h"
#include "RecommendShopCell.h"
#include "RecommendShopDetailViewController.h"
#include "RecommendShopTitleCell.h"
#include "RescueViewController.h"
#include "WashingViewController.h"

#include "garage/MyCarViewController.h"
#include "insurance/NsuranceViewController.h"
#include "platform/AlertController.h"
#include "platform/Geocoder.h"
#include "platform/Image.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/PushClient.h"
#include "platform/Window.h"
#include "shell/ApiReply.h"
#include "shell/AppDelegate.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"
#include "shell/Session.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Rows of the table above the nearby shops: the banner header, the gap above the first
// section, the grid, the service buttons, the list heading and the gap between the sections.
enum FixedRow { HeaderRow, TopGapRow, GridRow, ServiceRow, TitleRow, SectionGapRow, FixedRowCount };
constexpr int SectionGap = 8;
constexpr int ServiceRowHeight = 175;

int screenWidth()
{
    return Window::Width;
}

// A position as "%f" text: six decimals, a dot, whatever the locale.
QString coordinateText(double degrees)
{
    return QString::number(degrees, 'f', 6);
}
} // namespace

FirstPageViewController::FirstPageViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("FirstPageViewController"));
    setTitle(QStringLiteral("首页"));
}

FirstPageViewController::~FirstPageViewController() = default;

// ---------------------------------------------------------------------------------------------
// Data road

void FirstPageViewController::viewDidLoad()
{
    receveUserLocation();
    getCityidFromData(m_City);
    httpRequest();

    auto *titleView = new QLabel(QStringLiteral("岚舟养车"));
    titleView->setObjectName(QStringLiteral("titleView"));
    titleView->resize(100, 20);
    titleView->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleView->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    titleView->setFont(titleFont);
    titleView->setStyleSheet(QStringLiteral("color: white;"));
    navigationItem()->setTitleView(titleView);

    createTableView();
    m_geocoder = new Geocoder(this);

    IsLogin *session = IsLogin::sharedManager();
    session->longtitude = m_longtitude;
    session->latitude = m_latitude;
    setNavi();
    loadData();
}

void FirstPageViewController::receveUserLocation()
{
    // A new manager for each fix; the previous one goes, with any fix it still owed.
    if (m_locationManager) {
        m_locationManager->stopUpdatingLocation();
        m_locationManager->deleteLater();
    }
    m_locationManager = new LocationManager(this);
    connect(m_locationManager, &LocationManager::didUpdateLocations, this,
            &FirstPageViewController::locationManagerDidUpdateLocations);
    m_locationManager->startUpdatingLocation();
}

void FirstPageViewController::locationManagerDidUpdateLocations(const QList<Location> &locations)
{
    if (locations.isEmpty())
        return;
    const Location location = locations.last();
    m_longtitude = coordinateText(location.longitude);
    m_latitude = coordinateText(location.latitude);
    IsLogin *session = IsLogin::sharedManager();
    session->longtitude = m_longtitude;
    session->latitude = m_latitude;

    if (m_geocoder) {
        m_geocoder->reverseGeocodeLocation(location, [this](const QList<Placemark> &placemarks, bool) {
            const QString city = placemarks.isEmpty()
                                     ? QString()
                                     : placemarks.first().addressDictionary.value(QStringLiteral("City")).toString();
            getCityidFromData(city);
            m_City = city;
            reloadData();
        });
    }
    // One position per fix.
    if (auto *manager = qobject_cast<LocationManager *>(sender()))
        manager->stopUpdatingLocation();
    else if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
}

void FirstPageViewController::getCityidFromData(const QString &cityName)
{
    ProgressHUD::show(this);
    const QString name = cityName.isEmpty() ? DefaultCity : cityName;
    if (m_placeButton)
        m_placeButton->setText(name);
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_city_id")), this, {{QStringLiteral("city_name"), name}},
        [this](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            const QJsonValue data = ApiReply(reply).data();
            m_cityId = Json::text(data, QStringLiteral("id"));
            IsLogin::sharedManager()->cityid = m_cityId;
            reloadData();
            ProgressHUD::hide(this);
        },
        nullptr);
}

void FirstPageViewController::httpRequest()
{
    ProgressHUD::show(this);
    m_recommendShopArr.clear();
    ++m_shopsVersion;
    if (m_latitude.isEmpty() || m_longtitude.isEmpty()) {
        m_longtitude = DefaultLongitude;
        m_latitude = DefaultLatitude;
    }
    HttpRequest::post(
        MainApi::url(QStringLiteral("index_data")), this,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username},
         {QStringLiteral("lat"), m_latitude},
         {QStringLiteral("lon"), m_longtitude}},
        [this](const QJsonValue &reply) {
            ProgressHUD::hide(this);
            if (reply.isObject())
                handleHomeData(reply.toObject());
        },
        nullptr);
}

void FirstPageViewController::handleHomeData(const QJsonObject &reply)
{
    const ApiReply envelope(reply);
    const QJsonValue dict = envelope.data();
    IsLogin *session = IsLogin::sharedManager();

    // The server no longer knows the token: the session ends, and the rest of the reply is
    // still the home data of a visitor.
    if (envelope.code() != 0)
        Session::forceLogout();

    // The reply's shops replace the list, so that two replies to overlapping requests never
    // show a shop twice.
    QList<RecommendShopModel> shops;
    for (const QJsonValue &entry : Json::array(dict, QStringLiteral("fujin_shop_list"))) {
        if (!entry.isObject())
            continue;   // not a shop
        const QJsonObject shop = entry.toObject();
        RecommendShopModel model;
        for (const QString &key : RecommendShopModel::homeListKeys())
            model.setValueForKey(key, shop.value(key));
        shops.append(model);
    }
    m_recommendShopArr = shops;
    ++m_shopsVersion;

    session->phone = Json::text(dict, QStringLiteral("user"));
    if (!session->refresh)
        session->cityid = m_cityId;
    session->refresh = false;

    QStringList banners;
    for (const QJsonValue &entry : Json::array(dict, QStringLiteral("hdp_list")))
        if (entry.isObject())
            banners.append(Json::text(entry, QStringLiteral("hdp_img")));
    m_scrollArray = banners;
    createScrollView();

    m_mycarDict = Json::object(dict, QStringLiteral("car_info"));
    session->isCar = Json::has(m_mycarDict, QStringLiteral("car_no"));

    receveUserLocation();
    if (m_placeButton)
        m_placeButton->setText(m_City.isEmpty() ? DefaultCity : m_City);
    reloadData();
    ProgressHUD::hide(this);
}

void FirstPageViewController::notice()
{
    httpRequest();
}

void FirstPageViewController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated)
    NavigationStyle::setBarImage(this, QStringLiteral("nav"));
    PushClient::shared().clearAllNotificationsForNotificationBar();
    if (IsLogin::sharedManager()->refresh)
        httpRequest();
    NotificationCenter::defaultCenter().addObserver(this, AppDelegate::NetworkConnected,
                                                    [this](const QVariant &) { notice(); });
}

void FirstPageViewController::viewWillDisappear(bool animated)
{
    Q_UNUSED(animated)
    NotificationCenter::defaultCenter().removeObserver(this, AppDelegate::NetworkConnected);
    NavigationStyle::setBarImage(this, QStringLiteral("navibarback"));
}

// ---------------------------------------------------------------------------------------------
// Screen

void FirstPageViewController::setNavi()
{
    setBackgroundColor(Qt::white);
    NavigationStyle::applyBlack(this, true);
    NavigationStyle::setShadowHidden(this);

    m_placeButton = new QPushButton;
    m_placeButton->setObjectName(QStringLiteral("placeButton"));
    m_placeButton->setFixedSize(70, 20);
    m_placeButton->setFlat(true);
    m_placeButton->setCursor(Qt::PointingHandCursor);
    QFont font = m_placeButton->font();
    font.setPixelSize(15);
    m_placeButton->setFont(font);
    m_placeButton->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; background: transparent; }"));
    m_placeButton->setText(DefaultCity);
    connect(m_placeButton, &QPushButton::clicked, this, &FirstPageViewController::placeChoose);
    navigationItem()->setLeftItem(m_placeButton);

    auto *addCar = new QPushButton;
    addCar->setObjectName(QStringLiteral("addMyCarButton"));
    addCar->setFixedSize(40, 54);
    addCar->setFlat(true);
    addCar->setCursor(Qt::PointingHandCursor);
    addCar->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    const QPixmap picture = Image::named(QStringLiteral("tianjiacheliang@2x"));
    addCar->setIcon(QIcon(picture));
    addCar->setIconSize(picture.deviceIndependentSize().toSize());
    connect(addCar, &QPushButton::clicked, this, &FirstPageViewController::addMyCarAction);
    navigationItem()->setRightItem(addCar);
}

void FirstPageViewController::loadData()
{
    m_dataArray = {{QStringLiteral("nianshen"), QStringLiteral("年审")},
                   {QStringLiteral("weizhang"), QStringLiteral("敬请期待")},
                   {QStringLiteral("jiuyuan"), QStringLiteral("救援")},
                   {QStringLiteral("quanbu@2x"), QStringLiteral("敬请期待")}};
    const QList<FirstPageCollectionViewCell *> cells =
        m_collectionView->findChildren<FirstPageCollectionViewCell *>();
    for (int i = 0; i < cells.size() && i < m_dataArray.size(); ++i)
        cells.at(i)->loadDataFromDict(m_dataArray.at(i).image, m_dataArray.at(i).title);
}

void FirstPageViewController::createTableView()
{
    const int w = screenWidth();
    m_tableView = new QTableWidget(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setColumnCount(1);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(235, 235, 235); }"));
    m_tableView->setGeometry(rect());
    m_tableView->show();

    m_tableHeaderButtomView = new QWidget;
    m_tableHeaderButtomView->setObjectName(QStringLiteral("tableHeaderButtomView"));
    m_tableHeaderButtomView->setStyleSheet(QStringLiteral("#tableHeaderButtomView { background: white; }"));
    m_tableHeaderButtomView->setAttribute(Qt::WA_StyledBackground);
    m_ScroBGView = new QWidget(m_tableHeaderButtomView);
    m_ScroBGView->setObjectName(QStringLiteral("ScroBGView"));
    m_ScroBGView->setGeometry(0, 0, w, BannerCarousel::Height);

    m_tableView->setRowCount(FixedRowCount + 1);
    m_tableView->setCellWidget(HeaderRow, 0, m_tableHeaderButtomView);
    m_tableView->setRowHeight(HeaderRow, BannerCarousel::Height);
    m_tableView->setRowHeight(TopGapRow, SectionGap);
    m_tableView->setCellWidget(GridRow, 0, createCollectionView());
    m_tableView->setRowHeight(GridRow, w / 4);
    m_tableView->setCellWidget(ServiceRow, 0, createServicePanel());
    m_tableView->setRowHeight(ServiceRow, ServiceRowHeight);
    m_tableView->setCellWidget(TitleRow, 0, new RecommendShopTitleCell(w));
    m_tableView->setRowHeight(TitleRow, RecommendShopTitleCell::Height);
    m_tableView->setRowHeight(SectionGapRow, 2 * SectionGap);
    m_tableView->setRowHeight(FixedRowCount, SectionGap);

    connect(m_tableView, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= FixedRowCount && row < FixedRowCount + m_shownShops.size())
            shopRowSelected(row - FixedRowCount);
    });

    // The banner, its dots on the page's view, and its timer; the first rebuild makes them.
    m_carousel = new BannerCarousel(m_ScroBGView, this, w, this);
    auto *scroller = new DragScroller(m_tableView);
    connect(scroller, &DragScroller::willBeginDragging, m_carousel, &BannerCarousel::scrollViewWillBeginDragging);
    connect(scroller, &DragScroller::didEndDecelerating, m_carousel, &BannerCarousel::scrollViewDidEndDecelerating);
}

QWidget *FirstPageViewController::createCollectionView()
{
    const int w = screenWidth();
    m_collectionView = new QWidget;
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    m_collectionView->setStyleSheet(QStringLiteral("#collectionView { background: white; }"));
    m_collectionView->setAttribute(Qt::WA_StyledBackground);
    const int item = w / 4;
    for (int i = 0; i < 4; ++i) {
        auto *cell = new FirstPageCollectionViewCell(item, m_collectionView);
        cell->move(i * item, 0);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { collectionViewDidSelectItem(i); });
    }
    return m_collectionView;
}

QWidget *FirstPageViewController::createServicePanel()
{
    const int w = screenWidth();
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("serviceCell"));
    cell->setAttribute(Qt::WA_StyledBackground);
    cell->setStyleSheet(QStringLiteral("#serviceCell { background: rgb(235, 235, 235); }"));
    auto *panel = new QWidget(cell);
    panel->setObjectName(QStringLiteral("servicePanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#servicePanel { background: white; }"));
    panel->setGeometry(0, 10, w, 155);

    const int bw = w / 2 - 12;
    const int bh = 65;
    struct Service
    {
        const char *name;
        const char *picture;
        QRect frame;
        void (FirstPageViewController::*action)();
    };
    const Service services[] = {
        {"button1", "care@2x", QRect(10, 10, bw, bh), &FirstPageViewController::button1Action},
        {"button2", "wish@2x", QRect(10 + bw + 4, 10, bw, bh), &FirstPageViewController::button2Action},
        {"button3", "fixback@2x", QRect(10, 10 + bh + 5, bw, bh), &FirstPageViewController::button3Action},
        {"button4", "insurance@2x", QRect(10 + bw + 4, 10 + bh + 5, bw, bh), &FirstPageViewController::button4Action},
    };
    for (const Service &service : services) {
        auto *button = new QPushButton(panel);
        button->setObjectName(QLatin1String(service.name));
        button->setGeometry(service.frame);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        button->setIcon(QIcon(Image::named(QLatin1String(service.picture))));
        button->setIconSize(service.frame.size());
        connect(button, &QPushButton::clicked, this, service.action);
    }
    return cell;
}

void FirstPageViewController::createScrollView()
{
    if (m_carousel)
        m_carousel->createScrollView(m_scrollArray);
}

int FirstPageViewController::rowOfShop(int index) const
{
    return FixedRowCount + index;
}

void FirstPageViewController::reloadData()
{
    if (!m_tableView || m_shownVersion == m_shopsVersion)
        return;
    // The rows show exactly the list of the moment, so a row never stands for a shop the list
    // no longer holds.
    m_shownVersion = m_shopsVersion;
    m_shownShops = m_recommendShopArr;
    const int w = screenWidth();
    const int count = int(m_shownShops.size());
    m_tableView->setRowCount(FixedRowCount + count + 1);
    for (int i = 0; i < count; ++i) {
        auto *cell = new RecommendShopCell(w);
        cell->setModel(m_shownShops.at(i));
        m_tableView->setCellWidget(rowOfShop(i), 0, cell);
        m_tableView->setRowHeight(rowOfShop(i), RecommendShopCell::Height);
    }
    m_tableView->removeCellWidget(FixedRowCount + count, 0);
    m_tableView->setRowHeight(FixedRowCount + count, SectionGap);
}

void FirstPageViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_tableView)
        m_tableView->setGeometry(rect());
}

void FirstPageViewController::placeChoose()
{
    auto *place = new PlaceViewController;
    place->block = [this](const QString &name) {
        if (m_placeButton)
            m_placeButton->setText(QStringLiteral("%1>").arg(name));
        m_choosePlace = name;
    };
    LoginGate::push(this, place);
}

void FirstPageViewController::addMyCarAction()
{
    LoginGate::loginOrNO(this, new MyCarViewController);
}

void FirstPageViewController::button1Action()
{
    LoginGate::push(this, new CareViewController);
}

void FirstPageViewController::button2Action()
{
    LoginGate::push(this, new WashingViewController);
}

void FirstPageViewController::button3Action()
{
    LoginGate::push(this, new FixViewController);
}

void FirstPageViewController::button4Action()
{
    LoginGate::loginAndCarOrNO(this, new NsuranceViewController);
}

void FirstPageViewController::alertView()
{
    AlertController::show(this, QString(), QStringLiteral("敬请期待！"));
}

void FirstPageViewController::collectionViewDidSelectItem(int item)
{
    switch (item) {
    case 0:
        LoginGate::push(this, new AnnuallyViewController);
        break;
    case 2:
        LoginGate::push(this, new RescueViewController);
        break;
    default:
        alertView();
        break;
    }
}

void FirstPageViewController::shopRowSelected(int index)
{
    if (index < 0 || index >= m_shownShops.size())
        return;
    const RecommendShopModel &model = m_shownShops.at(index);
    auto *detail = new RecommendShopDetailViewController;
    detail->idStr = model.shop_id;
    detail->count = model.server_time;
    detail->distance = model.distance_str;
    detail->shopModel = model;
    LoginGate::push(this, detail);
}
