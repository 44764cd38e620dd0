#pragma once

#include "RecommendShopModel.h"

#include "platform/LocationManager.h"
#include "platform/ViewController.h"
#include "shell/HomeData.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>

class BannerCarousel;
class FirstPageCollectionViewCell;
class Geocoder;
class QPushButton;
class RecommendShopListModel;
class TableView;

// The home page, root of the "首页" tab. It finds the phone's position, names its city, asks
// the city's id ("get_city_id") and the home data ("index_data": nearby shops, banners, the
// user's phone and car, and whether the token is still valid), and keeps the session fields
// the other screens read (position, city id, car flag, phone). It shows the city button and
// the add-car button in the bar, the banner carousel, a grid of four entries, the four service
// buttons and the nearby shops.
class FirstPageViewController : public ViewController
{
    Q_OBJECT
public:
    static inline const QString DefaultLongitude = HomeData::DefaultLongitude;
    static inline const QString DefaultLatitude = HomeData::DefaultLatitude;
    static inline const QString DefaultCity = QStringLiteral("济南市");

    explicit FirstPageViewController(QWidget *parent = nullptr);
    ~FirstPageViewController() override;

    // Data road.
    void receveUserLocation();
    void locationManagerDidUpdateLocations(const QList<Location> &locations);
    // Asks the id of a city; a null or empty name asks for the default city.
    void getCityidFromData(const QString &cityName);
    void httpRequest();
    void notice();

    // Controls.
    void placeChoose();
    void addMyCarAction();
    void button1Action();
    void button2Action();
    void button3Action();
    void button4Action();
    void alertView();
    void collectionViewDidSelectItem(int item);
    void shopRowSelected(int index);
    // The scanner, through the login gate; a referral code it reads opens the garage with it.
    // No control of the page calls it: the application's URL scheme does.
    void saoClick();

    // Rebuilds the banner from scrollArray.
    void createScrollView();
    // Brings the nearby-shop rows in step with recommendShopArr.
    void reloadData();

    QString longtitude() const { return m_longtitude; }
    QString latitude() const { return m_latitude; }
    QString City() const { return m_City; }
    QString cityId() const { return m_cityId; }
    QString choosePlace() const { return m_choosePlace; }
    QList<RecommendShopModel> recommendShopArr() const { return m_recommendShopArr; }
    QList<RecommendShopModel> shownShops() const;
    QStringList scrollArray() const { return m_scrollArray; }
    QJsonObject mycarDict() const { return m_mycarDict; }

    QPushButton *placeButton() const { return m_placeButton; }
    // The nearby shops are its rows; the banner, grid, service buttons and list heading
    // are its header.
    TableView *tableView() const { return m_tableView; }
    BannerCarousel *carousel() const { return m_carousel; }
    LocationManager *locationManager() const { return m_locationManager; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The city button shows the city, with a ">" after one chosen from the city list; it is
    // read as the city alone.
    void showPlace(const QString &city, bool chosen = false);
    void setNavi();
    void loadData();
    void createTableView();
    QWidget *createTableHeader();
    QWidget *createCollectionView();
    QWidget *createServicePanel();
    // Sizes what depends on the page's width: the grid's height and the banner.
    void followWidth();
    void handleHomeData(const HomeData &home);

    // Data road.
    QString m_longtitude;
    QString m_latitude;
    QString m_City;
    QString m_cityId;
    QString m_choosePlace;
    QList<RecommendShopModel> m_recommendShopArr;
    // The list changed since the rows last showed it.
    bool m_shopsChanged = false;
    QStringList m_scrollArray;
    QJsonObject m_mycarDict;
    QPointer<LocationManager> m_locationManager;
    Geocoder *m_geocoder = nullptr;

    // Screen.
    struct GridEntry
    {
        QString image;
        QString title;
    };
    QList<GridEntry> m_dataArray;
    QPushButton *m_placeButton = nullptr;
    TableView *m_tableView = nullptr;
    RecommendShopListModel *m_shops = nullptr;
    QWidget *m_tableHeaderButtomView = nullptr;
    QWidget *m_ScroBGView = nullptr;
    QWidget *m_collectionView = nullptr;
    QWidget *m_serviceCell = nullptr;
    QList<QWidget *> m_serviceButtons;
    BannerCarousel *m_carousel = nullptr;
};
