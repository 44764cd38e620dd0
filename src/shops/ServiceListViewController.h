#pragma once

#include "CareModel.h"

#include "platform/ViewController.h"
#include "shell/Screens.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class CareListModel;
class DropDownMenu;
class QJsonValue;
class QVBoxLayout;
class RefreshFooter;
class TableView;

// The list screen the five service shop lists share: the partner shops of one service in
// the user's city, one page of the server's list at a time, appended as the user pulls the
// footer; a tap on a shop opens the service's shop page behind the login gate. Lists with the
// area menu narrow the list to one area of the city.
//
// Paging: the page counter moves on only when a page came (a failed page, or a reply without
// the list, is asked again on the next pull), and a pull while a page is on its way asks
// nothing more. A reply meant for an earlier area choice is dropped. The replies' "code" is
// not read: the area menu comes from the first reply, and a page is whatever list it holds.
//
// The lists without a city to fall back to (emissions, inspection) opened while no city is
// known (a way in by link at start-up) wait for the city and then ask for page 1.
class ServiceListViewController : public ViewController
{
    Q_OBJECT
public:
    enum class Gate { Login, LoginAndCar };

    struct Service
    {
        QString title;
        QString action;      // the main server's list action
        QString listKey;     // the key of the shops under "data"
        bool areaMenu;       // the three-column filter menu; also falls back to city "137"
        bool sendsArea;      // sends "area_id"
        bool blackBar;       // black bar with white items and a "返回" back item
        bool showsCount;     // the rows show the count of cars served
        Gate gate;
        QString target;      // the shop page a row opens, by class name
        std::function<Screens::Inputs(const CareModel &)> targetInputs;
    };

    // The city the lists with the menu fall back to while none is known.
    static const QString FallbackCityId;

    ServiceListViewController(const Service &service, QWidget *parent = nullptr);

    const QList<CareModel> &dataArray() const;
    int page() const { return m_page; }
    QString areaid() const { return m_areaid; }
    QStringList meunArray1() const { return m_meunArray1; }
    QStringList areaIdArray() const { return m_areaIdArray; }
    DropDownMenu *menu() const { return m_menu; }
    TableView *tableView() const { return m_tableView; }
    RefreshFooter *footer() const { return m_footer; }
    bool isWaitingForCity() const { return m_waitingForCity; }

protected:
    void viewDidLoad() override;
    // Builds the screen's view; the lists' own: the menu's place at the top and the list.
    virtual void initUI();
    // Makes the list and its pull-up footer inside host.
    TableView *createTableView(QWidget *host);

private:
    // Asks page 1 now, or once a city is known for a list that cannot ask without one.
    void loadFirstPage();
    void loadData(int page);
    void pageArrived(int generation, int page, const QJsonValue &reply);
    void createMenu(const QStringList &areaNames, const QStringList &areaIds);
    void menuChosen(int column, int row);
    void pullNextPage();
    void openShop(int row);

    Service m_service;
    CareListModel *m_dataArray;
    int m_page = 1;            // the page last asked for, sent as "p"
    int m_pagesShown = 0;      // pages that came for the current area
    bool m_loading = false;    // a page of the current area is on its way
    bool m_waitingForCity = false;
    int m_generation = 0;      // one more for each area choice; replies of another are dropped
    QString m_areaid = QStringLiteral("0");
    QString m_longtitude;
    QString m_latitude;
    QStringList m_meunArray1{QStringLiteral("全部")};
    QStringList m_areaIdArray{QStringLiteral("0")};
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_menuSpace = nullptr;
    DropDownMenu *m_menu = nullptr;
    TableView *m_tableView = nullptr;
    RefreshFooter *m_footer = nullptr;
};
