#pragma once

#include "DetailCareModel.h"
#include "ShopDetailRows.h"

#include "platform/ViewController.h"
#include "shell/HttpRequest.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <optional>


class QPushButton;
class ScrollView;
struct ShopIndexReply;
class TableView;

// The frame every shop page stands on. From the top: the shop's pictures in a pager (a tap
// opens the picture viewer), the shop cell (name, stars, address, locate and call), then two
// sections the page fills (by default the second holds the shop's description under "详情").
// The page starts under the bar, which is transparent over the page's top (the pictures show
// through it, shaded so that the bar's white title stays readable), and the bar's picture fades
// in as the table scrolls up; the bar's right item is the favourite star.
//
// The page loads its shop once, with "shop_index" for its service type. Until a shop has come
// the sections are empty. A reply that names no shop changes nothing; a later reply replaces
// the shop and its pictures. A page that has gone takes no reply.
//
// A page adds its rows through sectionRows() and didSelectRow(), its cells through
// registerCells(), its keys through addShopIndexKeys(), what it keeps of a reply through
// shopArrived(), and a bar under the table through createBottomBar().
class ShopDetailPage : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString idStr MEMBER idStr)
    Q_PROPERTY(QString count MEMBER count)
    Q_PROPERTY(QString distance MEMBER distance)
public:
    // The scroll distance over which the bar's picture fades in.
    static constexpr int OverlayFadeDistance = 100;
    static constexpr int TitleRowHeight = 50;
    static constexpr int DescriptionFontPixels = 17;
    static constexpr int DescriptionHeightLimit = 1000;
    static inline const QString TextIdentifier = QStringLiteral("DETAIL_CARE");

    // type is the page's service type, sent as "type" with "shop_index" and "set_shop_fav".
    ShopDetailPage(const QString &title, const QString &type, QWidget *parent = nullptr);
    ~ShopDetailPage() override;

    QString idStr;      // the shop's id, set by the opener; sent as "shop_id"
    QString count;      // the opener's count of cars served; kept in the model, shown nowhere
    QString distance;   // the opener's distance text; kept in the model, shown nowhere

    QString type() const { return m_type; }
    const std::optional<DetailCareModel> &model() const { return m_model; }

    QPushButton *collectButton() const { return m_collectButton; }
    bool isCollected() const { return m_collected; }
    QLabel *naviImage() const { return m_naviImage; }
    ScrollView *scrollView() const { return m_scrollView; }
    TableView *tableView() const { return m_tableView; }
    ShopDetailRows *rows() const { return m_rows; }
    // The picture views of the pager laid out now, by page.
    QHash<int, QLabel *> pictures() const { return m_pictures; }

    qreal overlayAlpha() const;
    // The bar picture's opacity at a scroll offset: clear at the top, whole after the fade.
    static qreal overlayAlphaForOffset(int offset);
    // The height of the description row: the text laid out in the 17-point font across the
    // row less 30 points (at most 1000 high), plus 40.
    static int descriptionRowHeight(const QString &text, int rowWidth);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Starts the first load; by default loads the shop when idStr is set.
    virtual void startLoad();
    virtual void addShopIndexKeys(Params &params) const { Q_UNUSED(params) }
    // Called with each accepted reply, after the model was replaced and before the rows are.
    virtual void shopArrived(const ShopIndexReply &reply) { Q_UNUSED(reply) }
    // The rows of section 1 or 2 while a shop is shown.
    virtual QList<ShopDetailRow> sectionRows(int section) const;
    virtual void didSelectRow(int section, int row) { Q_UNUSED(section) Q_UNUSED(row) }
    virtual void registerCells(TableView *table) { Q_UNUSED(table) }
    virtual QWidget *createBottomBar() { return nullptr; }

    void loadData();
    void reloadData();
    // The title row "详情" and the description row under it.
    QList<ShopDetailRow> detailsRows() const;
    static ShopDetailRow titleRow(const QString &title);
    // The title row "服务项目" and the row of the shop's one service under it.
    static QList<ShopDetailRow> serviceRows(const QString &service);
    // A bar for createBottomBar() holding one button across the page, on the bar's picture.
    QWidget *bottomButtonBar(const QString &title, const QString &objectName, QPushButton **button);
    // Pushes a screen over this page with the tab bar hidden.
    void pushScreen(ViewController *screen);

private:
    void createScrollView();
    void makeScrollViewFill(const QStringList &urls);
    void layoutPictures();
    void pagerResized();
    void imageClick();
    void createTableView();
    void setNavi();
    void placeOverlay();
    void scrollViewDidScroll();
    void shopIndexReplied(const QJsonValue &reply);
    int rowsWidth() const;
    void collectClick();
    void setCollected(bool collected);
    void locate();
    void callShop();

    QString m_type;
    std::optional<DetailCareModel> m_model;
    bool m_collected = false;
    QPointer<QLabel> m_naviImage;   // lies in the navigation bar, under its items
    QPushButton *m_collectButton = nullptr;
    ScrollView *m_scrollView = nullptr;
    QWidget *m_barShade = nullptr;   // over the pictures' top, under the bar
    QStringList m_pictureUrls;
    int m_pagerWidth = 0;
    QHash<int, QLabel *> m_pictures;
    TableView *m_tableView = nullptr;
    ShopDetailRows *m_rows;
    int m_rowsWidth = 0;   // the width of the rows when they were measured
};
