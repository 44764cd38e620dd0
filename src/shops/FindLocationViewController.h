#pragma once

#include "platform/ViewController.h"

#include <QString>
#include <QUrl>
#include <optional>

class UserMap;
struct Location;

// The "商家位置" screen: one shop as a pin on a full-screen map with the user's position, and
// the "导航" bar button that hands driving directions to Apple Maps or the Baidu Maps app.
// The shop pages open it by name with the shop's longitude, latitude, name and address. When
// no map app takes the directions, an alert names the shop, its address and its coordinates.
class FindLocationViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString baidux MEMBER baidux)
    Q_PROPERTY(QString baiduy MEMBER baiduy)
    Q_PROPERTY(QString shopName MEMBER shopName)
    Q_PROPERTY(QString shopAddr MEMBER shopAddr)
public:
    explicit FindLocationViewController(QWidget *parent = nullptr);

    QString baidux;     // the shop's longitude, decimal text
    QString baiduy;     // the shop's latitude, decimal text
    QString shopName;   // the pin's title
    QString shopAddr;   // the shop's address, told when no map app takes the directions

    // The shop's position from the two texts; none when either is not a coordinate.
    std::optional<Location> shopLocation() const;

    // The shop as a person would look it up: name, address and coordinates, one to a line.
    QString placeText(const Location &shop) const;

    // Driving directions from where the user is to the shop, in Apple Maps.
    static QUrl appleMapsUrl(const Location &shop);
    // Driving directions in the Baidu Maps app from `from` to the shop.
    static QUrl baiduMapsUrl(const Location &from, const Location &shop);

    UserMap *map() const { return m_map; }

public slots:
    void daoHang();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    UserMap *m_map = nullptr;
    bool m_pinAdded = false;
};
