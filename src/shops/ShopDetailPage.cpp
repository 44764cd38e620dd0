/*
 * Builds the common shop page. A table's header is the picture pager, its rows come from
 * ShopDetailRows, and its scroll position sets the opacity of a picture placed inside the
 * navigation bar. viewDidLoad makes the pager, the table and the bar items in that order, shows
 * empty sections, then starts the load. Each accepted "shop_index" reply replaces the model, the
 * star, the pictures and the rows. Resizes reach the page through its event filter on the pager,
 * the table and the bar, so the pictures, the description's height and the overlay follow the
 * size.
 */
#include "ShopDetailPage.h"

#include "ShopIndexReply.h"
#include "ShopInfoCell.h"

#include "account/ShowImageView.h"
#include "platform/AlertController.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/Theme.h"
#include "platform/UrlOpener.h"
#include "platform/WaitingControl.h"
#include "shell/ApiReply.h"
#include "shell/ButtonHold.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"
#include "shell/OutsideLink.h"
#include "shell/ReplyTip.h"
#include "shell/Screens.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// The plain rows' text inset on each side. descriptionRowHeight takes the same 2 × 15 off the
// width, so measuring matches drawing.
constexpr int TextMargin = 15;
// The star icon's size; its button is 10 larger each way.
constexpr QSize StarSize(25, 25);

// Copies the base font and changes only its pixel size. The delegate and descriptionRowHeight both
// use it.
QFont descriptionFont(const QFont &base)
{
    QFont font(base);
    font.setPixelSize(ShopDetailPage::DescriptionFontPixels);
    return font;
}

// Draws the plain rows of a shop page (titles and the description): the text on white, 15
// points in from either side, wrapped at words and centred in the row's height.
class DetailTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Titles and the description are drawn the same way. save/restore keeps this row's font and
    // pen from carrying over to the next row painted.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        painter->setFont(descriptionFont(option.font));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(TextMargin, 0, -TextMargin, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, index.data().toString());
        painter->restore();
    }
};

// A shade over the top of the shop's pictures, where they lie under the see-through bar: the
// bar's white title and buttons stay readable over any picture, a light one included. It ends
// in a fade a little below the bar.
class BarShade : public QWidget
{
public:
    // How far the shade runs below the bar before it turns clear. pagerResized makes the shade
    // NavigationBar::Height + Fade high.
    static constexpr int Fade = 24;

    explicit BarShade(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("barShade"));
        // Taps pass through the shade to the pager below, so a tap on the top of a picture still
        // opens the viewer.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        // The stop where the bar ends, as a fraction of the shade's height; qMax avoids dividing
        // by a zero height. Example: if the bar were 44 high, the shade would be 68 high, solid
        // dark from 0 to 44/68 ≈ 0.65, then fading to clear at 1.
        const qreal barEnd = qreal(NavigationBar::Height) / qMax(1, height());
        const QColor dark = Theme::color(Theme::BarShade);
        QColor clear = dark;
        clear.setAlpha(0);
        shade.setColorAt(0, dark);
        shade.setColorAt(barEnd, dark);
        shade.setColorAt(1, clear);
        painter.fillRect(rect(), shade);
    }
};
} // namespace

// m_rows is owned by the page as its child. No view is built here; that waits for viewDidLoad.
ShopDetailPage::ShopDetailPage(const QString &title, const QString &type, QWidget *parent)
    : ViewController(parent), m_type(type), m_rows(new ShopDetailRows(this))
{
    setTitle(title);
    // The page's pictures show through the see-through bar.
    setExtendsUnderNavigationBar(true);
}

// If the bar has already destroyed the overlay, the QPointer reads null and the delete does
// nothing.
ShopDetailPage::~ShopDetailPage()
{
    // The overlay lives in the navigation bar, which outlives the page.
    delete m_naviImage;
}

qreal ShopDetailPage::overlayAlphaForOffset(int offset)
{
    // A linear fade clamped to [0, 1]. Example: offset 0 gives 0, 50 gives 0.5, 100 or more gives
    // 1, and a negative overscroll offset gives 0.
    return qBound(0.0, qreal(offset) / OverlayFadeDistance, 1.0);
}

// Reads the opacity back from the effect. It is 0 with no overlay, and 1 if the overlay has no
// opacity effect.
qreal ShopDetailPage::overlayAlpha() const
{
    if (!m_naviImage)
        return 0;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_naviImage->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

int ShopDetailPage::descriptionRowHeight(const QString &text, int rowWidth)
{
    if (text.isEmpty())
        return 40;
    const QFontMetrics metrics(descriptionFont(QFont()));
    // qMax keeps the wrap width positive before the table has a width.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, qMax(1, rowWidth - 2 * TextMargin), DescriptionHeightLimit),
                                              Qt::TextWordWrap, text);
    return qMin(bounds.height(), DescriptionHeightLimit) + 40;
}

// ---------------------------------------------------------------------------------------------
// Building the page

void ShopDetailPage::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // The pager comes first because createTableView makes it the table's header.
    createScrollView();
    createTableView();
    setNavi();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tableView, 1);
    // A page without a bottom bar gets nullptr here, and the table takes the whole height.
    if (QWidget *bottom = createBottomBar())
        layout->addWidget(bottom);
    // The three empty sections show while the shop loads; startLoad comes last, once every view
    // exists.
    reloadData();
    startLoad();
}

void ShopDetailPage::startLoad()
{
    // Without a shop id nothing is asked, and the sections stay empty.
    if (!idStr.isEmpty())
        loadData();
}

void ShopDetailPage::createScrollView()
{
    m_scrollView = new ScrollView;
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setAccessibleName(QStringLiteral("店铺图片"));
    m_scrollView->setPagingEnabled(true);
    // A height of 2/7 of the page. The page may not have its final size yet, so resizeEvent sets
    // it again; qMax keeps it at least 1.
    m_scrollView->setFixedHeight(qMax(1, height() * 2 / 7));
    connect(m_scrollView, &ScrollView::didScroll, this, &ShopDetailPage::layoutPictures);
    connect(m_scrollView, &ScrollView::tapped, this, &ShopDetailPage::imageClick);
    // The page watches the pager's resizes to lay the pictures out again; see eventFilter.
    m_scrollView->installEventFilter(this);
    m_barShade = new BarShade(m_scrollView);
}

void ShopDetailPage::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // A bar that came and went with the rows' height would resize the rows it depends on, over
    // and over, when the page is only a little taller than the screen.
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every title and description row is drawn by this delegate under TextIdentifier.
    m_tableView->registerDelegate(TextIdentifier, new DetailTextDelegate(m_tableView));
    // The shop cell's locate and call callbacks act on whatever model the page holds when they are
    // tapped, and do nothing before a shop has come.
    m_tableView->registerCell(ShopInfoCell::ReuseIdentifier, ShopInfoCell::RowHeight, [this] {
        auto *cell = new ShopInfoCell;
        cell->dingwei = [this] { locate(); };
        cell->call = [this] { callShop(); };
        return cell;
    });
    // Subclass cells are registered before the model is set on the table.
    registerCells(m_tableView);
    m_tableView->setModel(m_rows);
    m_tableView->setTableHeaderView(m_scrollView);
    m_tableView->installEventFilter(this);
    // The table's vertical scroll drives the bar overlay's opacity.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, &ShopDetailPage::scrollViewDidScroll);
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) {
        const int section = index.data(ShopDetailRows::SectionRole).toInt();
        const int row = index.data(ShopDetailRows::RowInSectionRole).toInt();
        // Only rows whose section and row roles are both 0 or more reach didSelectRow.
        if (section >= 0 && row >= 0)
            didSelectRow(section, row);
    });
}

void ShopDetailPage::setNavi()
{
    // The overlay has no parent until placeOverlay puts it in the bar, which is why the destructor
    // deletes it. It starts hidden and fully clear.
    m_naviImage = new QLabel;
    m_naviImage->setObjectName(QStringLiteral("naviImage"));
    m_naviImage->setScaledContents(true);
    m_naviImage->setPixmap(Image::named(QStringLiteral("navibarback")));
    m_naviImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *fade = new QGraphicsOpacityEffect(m_naviImage);
    fade->setOpacity(0);
    m_naviImage->setGraphicsEffect(fade);
    m_naviImage->hide();

    m_collectButton = new QPushButton;
    m_collectButton->setObjectName(QStringLiteral("collectButton"));
    m_collectButton->setFlat(true);
    m_collectButton->setCursor(Qt::PointingHandCursor);
    m_collectButton->setFixedSize(StarSize + QSize(10, 10));
    m_collectButton->setIconSize(StarSize);
    m_collectButton->setAccessibleName(QStringLiteral("收藏"));
    // The star's look comes from setCollected's icon and "selected" property, not from a checked
    // state.
    m_collectButton->setCheckable(false);
    Theme::setRole(m_collectButton, "plainIcon");
    // The star shows hollow until a reply marks the shop as a favourite.
    setCollected(false);
    connect(m_collectButton, &QPushButton::clicked, this, &ShopDetailPage::collectClick);
    navigationItem()->setRightItem(m_collectButton);
}

void ShopDetailPage::viewWillAppear(bool animated)
{
    // Each appearance makes the bar see-through and shadowless, then puts the overlay back at the
    // opacity of the current scroll.
    ViewController::viewWillAppear(animated);
    NavigationStyle::setBarImage(this, QStringLiteral("naviTOU"));
    NavigationStyle::setShadowHidden(this);
    placeOverlay();
}

void ShopDetailPage::viewWillDisappear(bool animated)
{
    // Leaving puts back the bar's usual picture for the next screen and hides the overlay. The
    // overlay stays in the bar for this page's next appearance.
    ViewController::viewWillDisappear(animated);
    NavigationStyle::setBarImage(this, QStringLiteral("navibarback"));
    if (m_naviImage)
        m_naviImage->hide();
}

// The bar's picture lies in the bar itself, under its title and items, so that the page's
// scrolling fades the bar in.
void ShopDetailPage::placeOverlay()
{
    NavigationController *navigation = navigationController();
    // Nothing is placed outside a navigation controller, or once the overlay is gone.
    if (!m_naviImage || !navigation)
        return;
    NavigationBar *bar = navigation->navigationBar();
    // Reparents and installs the filter only when the overlay is not yet in this bar. From then on
    // the bar's resizes keep the overlay the bar's size.
    if (m_naviImage->parentWidget() != bar) {
        m_naviImage->setParent(bar);
        bar->installEventFilter(this);
    }
    m_naviImage->setGeometry(bar->rect());
    // lower() keeps the picture under the bar's title and items.
    m_naviImage->lower();
    m_naviImage->show();
    // The opacity comes from the current scroll, so a page shown again mid-scroll shows the bar as
    // it left it.
    scrollViewDidScroll();
}

bool ShopDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // The three watched objects are told apart by identity. The table's rows are rebuilt only when
    // their width changed, because the description's height depends on the width.
    if (event->type() == QEvent::Resize) {
        if (m_naviImage && watched == m_naviImage->parentWidget())
            m_naviImage->setGeometry(m_naviImage->parentWidget()->rect());
        else if (watched == m_scrollView)
            pagerResized();
        else if (watched == m_tableView && m_rowsWidth != rowsWidth())
            reloadData();
    }
    // Events are never consumed here; the base class always decides.
    return ViewController::eventFilter(watched, event);
}

void ShopDetailPage::scrollViewDidScroll()
{
    if (!m_naviImage)
        return;
    // The opacity follows the table's vertical scroll value through overlayAlphaForOffset.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_naviImage->graphicsEffect()))
        effect->setOpacity(overlayAlphaForOffset(m_tableView->verticalScrollBar()->value()));
}

void ShopDetailPage::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // The pager's new height then reaches pagerResized through the event filter.
    if (!m_scrollView)
        return;
    // The pager is 2/7 of the page high; the description's height follows the width.
    m_scrollView->setFixedHeight(qMax(1, height() * 2 / 7));
}

// The pager pages by its own width: a new size lays the pictures out again, on the same page.
void ShopDetailPage::pagerResized()
{
    const int w = m_scrollView->width();
    // Skipped while the pager has no width, since pages are counted by dividing by it.
    if (w <= 0)
        return;
    // The current page is read with the old width before it changes. Example: old width 320 and
    // offset 640 give page 2; at a new width of 375 the offset becomes 750, still page 2.
    const int page = m_pagerWidth > 0 ? m_scrollView->contentOffset().x() / m_pagerWidth : 0;
    m_pagerWidth = w;
    m_barShade->setGeometry(0, 0, w, NavigationBar::Height + BarShade::Fade);
    m_barShade->raise();
    m_scrollView->finishAnimation();
    m_scrollView->setContentSize(QSize(w * int(m_pictureUrls.size()), m_scrollView->height()));
    m_scrollView->setContentOffset(QPoint(page * w, 0));
    // Every picture view is dropped, and layoutPictures makes those near the current page again at
    // the new size.
    qDeleteAll(m_pictures);
    m_pictures.clear();
    layoutPictures();
}

// ---------------------------------------------------------------------------------------------
// Pictures

void ShopDetailPage::makeScrollViewFill(const QStringList &urls)
{
    // A later reply's pictures replace the earlier ones.
    qDeleteAll(m_pictures);
    m_pictures.clear();
    m_pictureUrls = urls;
    m_scrollView->finishAnimation();
    // One pager width per picture. Before the pager has a width this is zero wide, and
    // pagerResized sets it later.
    m_scrollView->setContentSize(QSize(m_pagerWidth * int(urls.size()), m_scrollView->height()));
    // A new list of pictures always starts at the first one.
    m_scrollView->setContentOffset(QPoint(0, 0));
    layoutPictures();
}

// Only the picture in view and its neighbours have a view: a shop with many pictures costs
// no more than one with three.
void ShopDetailPage::layoutPictures()
{
    // Deletes views more than one page from the current page, then makes the missing ones from
    // current − 1 to current + 1 inside the list. Example: 5 pictures at page 3 give views for
    // pages 2, 3 and 4; moving to page 4 drops page 2 and adds none past 4.
    const int w = m_pagerWidth;
    const int h = m_scrollView->height();
    if (w <= 0)
        return;
    // Integer division: a page counts as current until the offset reaches the next whole page.
    const int current = m_scrollView->contentOffset().x() / w;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (std::abs(it.key() - current) > 1) {
            delete it.value();
            it = m_pictures.erase(it);
        } else {
            ++it;
        }
    }
    for (int page = qMax(0, current - 1); page <= current + 1 && page < m_pictureUrls.size(); ++page) {
        if (m_pictures.contains(page))
            continue;
        auto *picture = new QLabel(m_scrollView->contentView());
        picture->setObjectName(QStringLiteral("picture%1").arg(page));
        picture->setGeometry(page * w, 0, w, h);
        picture->setProperty("url", m_pictureUrls.at(page));
        ImageLoader::shared().load(picture, m_pictureUrls.at(page), QStringLiteral("1"));
        picture->show();
        m_pictures.insert(page, picture);
    }
}

void ShopDetailPage::imageClick()
{
    // The viewer gets all of the shop's pictures, or none before a shop has come, and opens
    // through pushScreen.
    auto *viewer = new ShowImageView;
    if (m_model)
        viewer->imageArray = m_model->shop_img_list;
    pushScreen(viewer);
}

// ---------------------------------------------------------------------------------------------
// Loading

void ShopDetailPage::loadData()
{
    // Each load sends the shop id, the user's token and the page's type; addShopIndexKeys then
    // lets a subclass add its own keys.
    Params params{{QStringLiteral("shop_id"), idStr},
                  {QStringLiteral("token"), IsLogin::sharedManager()->username},
                  {QStringLiteral("type"), m_type}};
    addShopIndexKeys(params);
    // A failure is silent and leaves the page as it was; the page is passed as the request's
    // context.
    HttpRequest::post(
        MainApi::url(QStringLiteral("shop_index")), nullptr, params,
        [this](const QJsonValue &reply) { shopIndexReplied(reply); }, ReplyTip::silent(), this);
}

void ShopDetailPage::shopIndexReplied(const QJsonValue &value)
{
    const ShopIndexReply reply = ShopIndexReply::read(value);
    // A reply that is not accepted is ignored whole; the model, star, pictures and rows stay as
    // they were.
    if (!reply.accepted)
        return;
    m_model = reply.model;
    // The opener's count and distance overwrite whatever the reply held in these fields.
    m_model->server_time = count;
    m_model->distance = distance;
    // shopArrived runs after the model is set and before the rows are rebuilt, so a subclass's
    // sectionRows sees what it kept.
    shopArrived(reply);
    setCollected(m_model->isFavourite());
    // The pager's pictures follow the reply's list and start again at the first one.
    makeScrollViewFill(m_model->shop_img_list);
    reloadData();
}

// ---------------------------------------------------------------------------------------------
// The table

// The rows' width beside the scroll bar.
int ShopDetailPage::rowsWidth() const
{
    // Takes off the scroll bar's width. The bar is always on, so this is the width the rows really
    // get.
    return m_tableView->width() - m_tableView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tableView);
}

void ShopDetailPage::reloadData()
{
    // The width is recorded on every rebuild, so eventFilter can tell a width change from a change
    // of height only.
    m_rowsWidth = rowsWidth();
    if (!m_model) {
        // Three empty sections keep the section numbers the same before and after the shop
        // arrives.
        m_rows->setSections({{}, {}, {}});
        return;
    }
    // Section 0 is always the single shop cell, which carries a copy of the whole model for the
    // cell to show.
    const ShopDetailRow shopCell{ShopInfoCell::ReuseIdentifier, ShopInfoCell::RowHeight, m_model->shop_name,
                                 QVariant::fromValue(*m_model)};
    m_rows->setSections({{shopCell}, sectionRows(1), sectionRows(2)});
}

QList<ShopDetailRow> ShopDetailPage::sectionRows(int section) const
{
    // By default section 1 is empty and section 2 holds the details.
    return section == 2 ? detailsRows() : QList<ShopDetailRow>();
}

ShopDetailRow ShopDetailPage::titleRow(const QString &title)
{
    return {TextIdentifier, TitleRowHeight, title, QVariant()};
}

QList<ShopDetailRow> ShopDetailPage::serviceRows(const QString &service)
{
    return {titleRow(QStringLiteral("服务项目")), titleRow(service)};
}

QList<ShopDetailRow> ShopDetailPage::detailsRows() const
{
    const QString description = m_model ? m_model->shop_desc : QString();
    // The description is measured at the width reloadData recorded.
    return {titleRow(QStringLiteral("详情")),
            {TextIdentifier, descriptionRowHeight(description, m_rowsWidth), description, QVariant()}};
}

QWidget *ShopDetailPage::bottomButtonBar(const QString &title, const QString &objectName, QPushButton **button)
{
    // The bar is a child of the page. The button comes back through button so the caller can
    // connect it.
    auto *bar = new QWidget(this);
    bar->setFixedHeight(50);
    *button = new QPushButton(title, bar);
    (*button)->setObjectName(objectName);
    (*button)->setFixedHeight(40);
    (*button)->setCursor(Qt::PointingHandCursor);
    Theme::setRole(*button, "roundedBarPicture");
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(15, 5, 15, 5);
    layout->addWidget(*button);
    return bar;
}

void ShopDetailPage::pushScreen(ViewController *screen)
{
    // Every screen this page opens goes through here.
    LoginGate::push(this, screen);
}

// ---------------------------------------------------------------------------------------------
// The favourite star

void ShopDetailPage::setCollected(bool collected)
{
    m_collected = collected;
    // The icon, the "selected" property and the accessible description all follow one flag, so the
    // star's look, its style and its spoken state agree.
    m_collectButton->setIcon(
        QIcon(Image::named(collected ? QStringLiteral("collectFill") : QStringLiteral("collectHollow"), StarSize)));
    m_collectButton->setProperty("selected", collected);
    m_collectButton->setAccessibleDescription(collected ? QStringLiteral("已收藏") : QStringLiteral("未收藏"));
}

void ShopDetailPage::collectClick()
{
    // Favourites belong to a user: without one there is nothing to mark.
    if (!IsLogin::sharedManager()->isLog) {
        LoginGate::pushLogin(this);
        return;
    }
    // The state at the tap picks the action: quxiao_shop_fav removes a favourite, and set_shop_fav
    // sets one and alone sends the type.
    const bool wasCollected = m_collected;
    Params params{{QStringLiteral("token"), IsLogin::sharedManager()->username},
                  {QStringLiteral("shop_id"), idStr}};
    if (!wasCollected)
        params.insert(QStringLiteral("type"), m_type);
    const QString action = wasCollected ? QStringLiteral("quxiao_shop_fav") : QStringLiteral("set_shop_fav");
    // One request per tap: the star waits for its answer.
    const ButtonHold::Actions held = ButtonHold::hold(
        m_collectButton,
        [this, wasCollected](const QJsonValue &value) {
            const ApiReply reply(value);
            // Only a successful reply flips the star, to the opposite of its state at the tap. A
            // failure or any other code leaves it as it was.
            if (reply.hasCode() && reply.isSuccess())
                setCollected(!wasCollected);
        },
        ReplyTip::silent());
    // The held success and failure handlers wrap the request's outcome, with the page passed as
    // context.
    HttpRequest::post(MainApi::url(action), nullptr, params, held.success, held.failure, this);
}

// ---------------------------------------------------------------------------------------------
// The shop cell's buttons

void ShopDetailPage::locate()
{
    // Needs the shop's coordinates, so it does nothing before a shop has come.
    if (!m_model)
        return;
    pushScreen(Screens::create(QStringLiteral("FindLocationViewController"),
                               {{QStringLiteral("baidux"), m_model->gps_lon},
                                {QStringLiteral("baiduy"), m_model->gps_lat},
                                {QStringLiteral("shopName"), m_model->shop_name},
                                {QStringLiteral("shopAddr"), m_model->shop_addr}}));
}

void ShopDetailPage::callShop()
{
    if (!m_model)
        return;
    // The alert's message is the phone text as given, and Cancel is always offered.
    AlertController *alert = AlertController::alert(QString(), m_model->shop_tel);
    alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    // Only the first number of the text reaches the dialler; a text without a digit is not
    // offered.
    if (!UrlOpener::telephoneUrl(m_model->shop_tel).isEmpty())
        alert->addAction(QStringLiteral("呼叫"), AlertController::ActionStyle::Default,
                         [self = QPointer<ShopDetailPage>(this), number = m_model->shop_tel] {
                             // The page may have gone by the time the action runs; the call is
                             // made only while it still exists.
                             if (self)
                                 OutsideLink::call(self, number);
                         });
    alert->present(this);
}
