/*
 * Runs the home page. When the view loads, a location fix starts: it feeds the home request and,
 * through reverse geocoding, the city name sent to "get_city_id". HomeData::request starts too,
 * and its reply replaces the nearby shops, the banners and the car. Both roads also store their
 * results in the IsLogin session. New shops go into m_recommendShopArr with m_shopsChanged set,
 * and reloadData hands them to the table's model only while that flag is up. The table header
 * holds the banner carousel, a four-entry grid and four service buttons, all sized by followWidth.
 * Taps push screens through LoginGate.
 */
#include "FirstPageViewController.h"

#include "AnnuallyViewController.h"
#include "BannerCarousel.h"
#include "CareViewController.h"
#include "FirstPageCollectionViewCell.h"
#include "FixViewController.h"
#include "PlaceViewController.h"
#include "RecommendShopCell.h"
#include "RecommendShopDetailViewController.h"
#include "RecommendShopListModel.h"
#include "RecommendShopTitleCell.h"
#include "RescueViewController.h"
#include "ScanningViewController.h"
#include "WashingViewController.h"

#include "garage/MyCarViewController.h"
#include "insurance/NsuranceViewController.h"
#include "platform/AlertController.h"
#include "platform/Geocoder.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/PictureButton.h"
#include "platform/PushClient.h"
#include "platform/Theme.h"
#include "platform/TableView.h"
#include "shell/ApiReply.h"
#include "shell/AppDelegate.h"
#include "shell/HomeData.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"
#include "shell/ReplyTip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Height of a gap between parts of the page; the gap above the shops' list is twice this.
constexpr int SectionGap = 8;
// The service buttons' pictures are made 175.5 x 65, the size of a button on a page 375 wide;
// on other widths a button keeps that shape. Around the two rows of buttons: 10 above and below
// the white panel, 10 inside it, 5 between the rows.
constexpr double ServicePictureWidth = 175.5;
constexpr double ServicePictureHeight = 65;
constexpr int ServiceRowMargins = 2 * 10 + 2 * 10 + 5;

// Example: a page 375 wide gives buttons 175.5 wide and 65 high. At 320 they are 148 wide and 148
// × 65 / 175.5 ≈ 54.8, so 55 high. qMax keeps the height at 1 or more on very narrow pages.
int serviceButtonHeight(int pageWidth)
{
    const double buttonWidth = pageWidth / 2.0 - 12;
    return qMax(1, qRound(buttonWidth * ServicePictureHeight / ServicePictureWidth));
}

// A gap between the table's sections, in the table's colour.
QWidget *sectionGap(int height)
{
    auto *gap = new QWidget;
    gap->setFixedHeight(height);
    return gap;
}

// A position as "%f" text: six decimals, a dot, whatever the locale.
QString coordinateText(double degrees)
{
    // Example: 121.5 becomes "121.500000".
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
    // The fix and both requests start first. getCityidFromData asks for DefaultCity while m_City
    // is empty. Its showPlace call has an effect only once setNavi has made the place button.
    receveUserLocation();
    getCityidFromData(m_City);
    httpRequest();

    auto *titleView = new QLabel(QStringLiteral("岚舟养车"));
    titleView->setObjectName(QStringLiteral("titleView"));
    titleView->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleView->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    titleView->setFont(titleFont);
    // 100 wide, and as high as the 20-pixel letters need.
    titleView->resize(100, titleView->fontMetrics().height());
    Theme::setRole(titleView, "lightTitle");
    navigationItem()->setTitleView(titleView);

    // createTableView must come before loadData, which fills the grid entries the table header
    // holds.
    createTableView();
    m_geocoder = new Geocoder(this);

    IsLogin *session = IsLogin::sharedManager();
    // By now httpRequest has put in the default position if none was known, so the session gets a
    // position.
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
    // The last entry of the list is taken as the current position.
    const Location location = locations.last();
    m_longtitude = coordinateText(location.longitude);
    m_latitude = coordinateText(location.latitude);
    IsLogin *session = IsLogin::sharedManager();
    session->longtitude = m_longtitude;
    session->latitude = m_latitude;

    // Without a geocoder, only the position is updated.
    if (m_geocoder) {
        m_geocoder->reverseGeocodeLocation(location, [this](const QList<Placemark> &placemarks, bool) {
            // No placemark gives an empty city. getCityidFromData replaces it with DefaultCity,
            // while m_City stays empty.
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
    // An empty name asks for DefaultCity, and that name is also shown on the place button.
    const QString name = cityName.isEmpty() ? DefaultCity : cityName;
    showPlace(name);
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_city_id")), this, {{QStringLiteral("city_name"), name}},
        [this](const QJsonValue &reply) {
            // A reply that is not a JSON object changes nothing.
            if (!reply.isObject())
                return;
            const QJsonValue data = ApiReply(reply).data();
            m_cityId = Json::text(data, QStringLiteral("id"));
            // The id goes to the session as well as to m_cityId, which handleHomeData may write to
            // the session again.
            IsLogin::sharedManager()->setCityid(m_cityId);
            reloadData();
            ProgressHUD::hide(this);
        },
        ReplyTip::silent());
}

void FirstPageViewController::httpRequest()
{
    ProgressHUD::show(this);
    // Clearing the list and raising the flag means the next reloadData empties the shop rows until
    // the reply brings the new list.
    m_recommendShopArr.clear();
    m_shopsChanged = true;
    // Without a fix the request uses DefaultLatitude and DefaultLongitude, and they stay in the
    // fields until a fix replaces them.
    if (m_latitude.isEmpty() || m_longtitude.isEmpty()) {
        m_longtitude = DefaultLongitude;
        m_latitude = DefaultLatitude;
    }
    HomeData::request(
        this, m_latitude, m_longtitude,
        [this](const QJsonValue &reply) {
            ProgressHUD::hide(this);
            if (reply.isObject())
                handleHomeData(HomeData::read(reply.toObject()));
        },
        ReplyTip::silent());
}

void FirstPageViewController::handleHomeData(const HomeData &home)
{
    IsLogin *session = IsLogin::sharedManager();
    // A token the server no longer knows ends the session, and the rest of the reply is still
    // the home data of a visitor.
    home.applyToSession();

    // The reply's shops replace the list, so that two replies to overlapping requests never
    // show a shop twice.
    QList<RecommendShopModel> shops;
    for (const QJsonValue &entry : home.shops) {
        if (!entry.isObject())
            continue;   // not a shop
        const QJsonObject shop = entry.toObject();
        RecommendShopModel model;
        // Only the keys homeListKeys names are copied from the entry into the model.
        for (const QString &key : RecommendShopModel::homeListKeys())
            model.setValueForKey(key, shop.value(key));
        shops.append(model);
    }
    m_recommendShopArr = shops;
    m_shopsChanged = true;

    // When the session is not refreshing, it gets this page's city id. Either way the refresh flag
    // ends here, so viewWillAppear does not request again.
    if (!session->refresh)
        session->setCityid(m_cityId);
    session->refresh = false;

    m_scrollArray = home.banners;
    // The carousel is rebuilt from the reply's banners on every reply.
    createScrollView();
    m_mycarDict = home.car;

    // Each home reply also starts a new location fix, which in turn asks again for the city.
    receveUserLocation();
    showPlace(m_City.isEmpty() ? DefaultCity : m_City);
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
    // A session flagged for refresh reloads the home data when the page shows.
    if (IsLogin::sharedManager()->refresh)
        httpRequest();
    // The page listens for the network coming back only while it is shown; viewWillDisappear
    // removes the observer.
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
    // The city name, with its ">" once a place is chosen, must fit in 70 × 20.
    m_placeButton->setFixedSize(70, 20);
    m_placeButton->setFlat(true);
    m_placeButton->setCursor(Qt::PointingHandCursor);
    QFont font = m_placeButton->font();
    font.setPixelSize(15);
    m_placeButton->setFont(font);
    Theme::setRole(m_placeButton, "lightBarButton");
    // DefaultCity shows first, without ">".
    showPlace(DefaultCity);
    connect(m_placeButton, &QPushButton::clicked, this, &FirstPageViewController::placeChoose);
    navigationItem()->setLeftItem(m_placeButton);

    auto *addCar = new QPushButton;
    addCar->setObjectName(QStringLiteral("addMyCarButton"));
    // 40 wide, as high as the bar: the picture stays centred in it.
    addCar->setFixedSize(40, NavigationBar::Height);
    addCar->setFlat(true);
    addCar->setCursor(Qt::PointingHandCursor);
    Theme::setRole(addCar, "iconButton");
    const QPixmap picture = Image::named(QStringLiteral("tianjiacheliang@2x"));
    addCar->setIcon(QIcon(picture));
    // Shown at the picture's device-independent size, so a @2x picture is not drawn twice as
    // large.
    addCar->setIconSize(picture.deviceIndependentSize().toSize());
    addCar->setAccessibleName(QStringLiteral("添加车辆"));
    connect(addCar, &QPushButton::clicked, this, &FirstPageViewController::addMyCarAction);
    navigationItem()->setRightItem(addCar);
}

void FirstPageViewController::loadData()
{
    // Each entry pairs a bundled picture name with a title. collectionViewDidSelectItem uses the
    // same index, so entries 1 and 3 only show the "敬请期待！" alert.
    m_dataArray = {{QStringLiteral("nianshen"), QStringLiteral("年审")},
                   {QStringLiteral("weizhang"), QStringLiteral("敬请期待")},
                   {QStringLiteral("jiuyuan"), QStringLiteral("救援")},
                   {QStringLiteral("quanbu@2x"), QStringLiteral("敬请期待")}};
    const QList<FirstPageCollectionViewCell *> cells =
        m_collectionView->findChildren<FirstPageCollectionViewCell *>();
    // Entries and cells pair by index; anything left over on either side is not touched.
    for (int i = 0; i < cells.size() && i < m_dataArray.size(); ++i)
        cells.at(i)->loadDataFromDict(m_dataArray.at(i).image, m_dataArray.at(i).title);
}

void FirstPageViewController::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setUniformItemSizes(true);
    Theme::setRole(m_tableView, "homeTable");
    // One delegate under the empty identifier draws every shop row.
    m_tableView->registerDelegate(QString(), new RecommendShopCell(m_tableView));
    // The model is the table's child, so it goes with the table.
    m_shops = new RecommendShopListModel(m_tableView);
    m_tableView->setModel(m_shops);
    // createTableHeader runs here and makes m_ScroBGView, which the carousel below needs.
    m_tableView->setTableHeaderView(createTableHeader());
    m_tableView->setTableFooterView(sectionGap(SectionGap));
    m_tableView->setGeometry(rect());
    m_tableView->show();
    connect(m_tableView, &TableView::rowTapped, this,
            [this](const QModelIndex &index) { shopRowSelected(index.row()); });

    // The banner, its dots on it (they scroll with it), and its timer; the first rebuild makes
    // them.
    m_carousel = new BannerCarousel(m_ScroBGView, m_ScroBGView, width(), this);
    // The table's drag start and drag end are passed on to the carousel.
    connect(m_tableView, &TableView::willBeginDragging, m_carousel, &BannerCarousel::scrollViewWillBeginDragging);
    connect(m_tableView, &TableView::didEndDragging, m_carousel, &BannerCarousel::scrollViewDidEndDecelerating);
    // Sizes the header's parts for the present width.
    followWidth();
}

QWidget *FirstPageViewController::createTableHeader()
{
    // Section 0 of the page: the banner, then the grid, the service buttons and the heading
    // of the nearby shops, with the gaps around the section.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("tableHeader"));
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_tableHeaderButtomView = new QWidget;
    m_tableHeaderButtomView->setObjectName(QStringLiteral("tableHeaderButtomView"));
    Theme::setRole(m_tableHeaderButtomView, "whitePanel");
    m_tableHeaderButtomView->setAttribute(Qt::WA_StyledBackground);
    m_ScroBGView = new QWidget(m_tableHeaderButtomView);
    m_ScroBGView->setObjectName(QStringLiteral("ScroBGView"));
    auto *bannerLayout = new QVBoxLayout(m_tableHeaderButtomView);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    bannerLayout->addWidget(m_ScroBGView);

    layout->addWidget(m_tableHeaderButtomView);
    layout->addWidget(sectionGap(SectionGap));
    layout->addWidget(createCollectionView());
    layout->addWidget(createServicePanel());
    auto *title = new RecommendShopTitleCell;
    title->setFixedHeight(RecommendShopTitleCell::Height);
    layout->addWidget(title);
    layout->addWidget(sectionGap(2 * SectionGap));
    return header;
}

QWidget *FirstPageViewController::createCollectionView()
{
    m_collectionView = new QWidget;
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    Theme::setRole(m_collectionView, "whitePanel");
    m_collectionView->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(m_collectionView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Four entries with equal stretch share the width, a quarter each.
    for (int i = 0; i < 4; ++i) {
        auto *cell = new FirstPageCollectionViewCell;
        layout->addWidget(cell, 1);
        // i is captured by value, so each entry reports its own index.
        connect(cell, &QAbstractButton::clicked, this, [this, i] { collectionViewDidSelectItem(i); });
    }
    return m_collectionView;
}

QWidget *FirstPageViewController::createServicePanel()
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("serviceCell"));
    cell->setAttribute(Qt::WA_StyledBackground);
    Theme::setRole(cell, "greyPanel");
    m_serviceCell = cell;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("servicePanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    Theme::setRole(panel, "whitePanel");
    auto *cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(0, 10, 0, 10);
    cellLayout->addWidget(panel);

    // Two columns of (W / 2 - 12) wide buttons: 10 in from the left, 4 apart, 5 between rows.
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(5);
    struct Service
    {
        const char *name;
        const char *picture;
        QString spokenName;
        void (FirstPageViewController::*action)();
    };
    const Service services[] = {
        {"button1", "care@2x", QStringLiteral("保养"), &FirstPageViewController::button1Action},
        {"button2", "wish@2x", QStringLiteral("洗车"), &FirstPageViewController::button2Action},
        {"button3", "fixback@2x", QStringLiteral("维修"), &FirstPageViewController::button3Action},
        {"button4", "insurance@2x", QStringLiteral("保险"), &FirstPageViewController::button4Action},
    };
    for (int i = 0; i < 4; ++i) {
        const Service &service = services[i];
        auto *button = new PictureButton(QLatin1String(service.picture));
        button->setObjectName(QLatin1String(service.name));
        button->setAccessibleName(service.spokenName);
        // Ignored horizontally, so the two columns split the panel's width; followWidth sets the
        // height.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_serviceButtons.append(button);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QAbstractButton::clicked, this, service.action);
        // Example: index 2 goes to row 1, column 0, so the four buttons fill two rows of two.
        grid->addWidget(button, i / 2, i % 2);
    }
    return cell;
}

// The header's pictures keep their proportions at any width: the banner, the grid's square
// entries and the service buttons grow and shrink with the page.
void FirstPageViewController::followWidth()
{
    const int w = width();
    if (m_tableHeaderButtomView)
        m_tableHeaderButtomView->setFixedHeight(BannerCarousel::heightForWidth(w));
    if (m_collectionView)
        m_collectionView->setFixedHeight(w / 4);
    const int buttonHeight = serviceButtonHeight(w);
    for (QWidget *button : std::as_const(m_serviceButtons))
        button->setFixedHeight(buttonHeight);
    if (m_serviceCell)
        m_serviceCell->setFixedHeight(2 * buttonHeight + ServiceRowMargins);
    if (m_carousel)
        m_carousel->setWidth(w);
}

void FirstPageViewController::createScrollView()
{
    if (m_carousel)
        m_carousel->createScrollView(m_scrollArray);
}

QList<RecommendShopModel> FirstPageViewController::shownShops() const
{
    // Before createTableView there is no model, so no shop is shown.
    return m_shops ? m_shops->shops() : QList<RecommendShopModel>();
}

void FirstPageViewController::reloadData()
{
    // Without a new list since the last call the rows stay as they are, though geocoding and city
    // replies call this often.
    if (!m_shops || !m_shopsChanged)
        return;
    // The rows show exactly the list of the moment, so a row never stands for a shop the list
    // no longer holds.
    m_shopsChanged = false;
    m_shops->setShops(m_recommendShopArr);
}

void FirstPageViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_tableView)
        m_tableView->setGeometry(rect());
    followWidth();
}

void FirstPageViewController::showPlace(const QString &city, bool chosen)
{
    if (!m_placeButton)
        return;
    // A chosen place gets a trailing ">", while assistive technology hears the name alone.
    m_placeButton->setText(chosen ? city + QStringLiteral(">") : city);
    m_placeButton->setAccessibleName(city);
}

void FirstPageViewController::placeChoose()
{
    auto *place = new PlaceViewController;
    // The place screen calls block with the chosen name. It changes the button and m_choosePlace,
    // but not m_City or the city id.
    place->block = [this](const QString &name) {
        showPlace(name, true);
        m_choosePlace = name;
    };
    LoginGate::push(this, place);
}

void FirstPageViewController::addMyCarAction()
{
    LoginGate::loginOrNO(this, new MyCarViewController);
}

void FirstPageViewController::saoClick()
{
    auto *scanner = new ScanningViewController;
    // The scanner's block may run after this page is gone. The QPointer turns null then, and
    // nothing is pushed.
    QPointer<FirstPageViewController> self(this);
    scanner->block = [self](const QString &code) {
        if (!self || !self->navigationController())
            return;
        auto *garage = new MyCarViewController;
        // The garage screen gets the scanned code through setTuiGuangMa and is pushed without
        // animation.
        garage->setTuiGuangMa(code);
        garage->setHidesBottomBarWhenPushed(true);
        self->navigationController()->pushViewController(garage, false);
    };
    LoginGate::loginOrNO(this, scanner);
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
    // The shop comes from the model's list, the rows shown, not from m_recommendShopArr, which may
    // hold a newer list not yet shown.
    const QList<RecommendShopModel> &shops = m_shops->shops();
    // Row numbers outside the shown list do nothing.
    if (index < 0 || index >= shops.size())
        return;
    const RecommendShopModel model = shops.at(index);
    auto *detail = new RecommendShopDetailViewController;
    detail->idStr = model.shop_id;
    detail->count = model.server_time;
    detail->distance = model.distance_str;
    detail->shopModel = model;
    LoginGate::push(this, detail);
}
