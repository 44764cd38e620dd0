/*
 * Runs the garage screen: viewDidLoad puts "添加" in the navigation bar, builds a TableView over
 * MyCarListModel with MyCarTableViewCell cells, then posts for the cars with the login token. A
 * tap on a row asks for confirmation, posts set_default_car and reloads the list on code 0; the
 * add-car form reloads it through its block. Both of these also set the shared login manager's
 * refresh flag.
 */
#include "MyCarViewController.h"

#include "AddCarViewController.h"
#include "MyCarListModel.h"
#include "MyCarTableViewCell.h"

#include "orders/VIPViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationItem.h"
#include "platform/Theme.h"
#include "platform/TableView.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

MyCarViewController::MyCarViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("MyCarViewController"));
    setTitle(QStringLiteral("我的车辆"));
}

void MyCarViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    auto *add = new QPushButton(QStringLiteral("添加"));
    add->setObjectName(QStringLiteral("addCarItem"));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, &MyCarViewController::addCar);
    navigationItem()->setRightItem(add);

    createTableView();

    // A scanned referral code opens the add-car form at once, before the list is asked for.
    if (hasReferralCode())
        addCar();
    loadData();
}

void MyCarViewController::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    Theme::setRole(m_tableView, "whitePanel");
    m_tableView->setUniformItemSizes(true);
    // Every cell made here opens a new VIPViewController through LoginGate::loginOrNO when its VIP
    // badge is tapped.
    m_tableView->registerCell(QString(), MyCarTableViewCell::RowHeight, [this] {
        auto *cell = new MyCarTableViewCell;
        cell->VIPBlock = [this] { LoginGate::loginOrNO(this, new VIPViewController); };
        return cell;
    });
    m_cars = new MyCarListModel(this);
    m_tableView->setModel(m_cars);
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) { didSelectRow(index.row()); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void MyCarViewController::loadData()
{
    // The cars on screen stay until the new list has come, so a reload never shows an empty
    // garage in between or after a failure.
    HttpRequest::post(
        MainApi::url(QStringLiteral("car_manger")), this,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}},
        [this](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            // Each entry of "data" becomes one car through MyCarModel::fromJson.
            m_cars->setObjects(Json::array(reply, QStringLiteral("data")), MyCarModel::fromJson);
        },
        ReplyTip::silent());
}

QList<MyCarModel> MyCarViewController::dataArray() const
{
    // Before viewDidLoad there is no model, so the answer is an empty list.
    return m_cars ? m_cars->cars() : QList<MyCarModel>();
}

void MyCarViewController::addCar()
{
    auto *form = new AddCarViewController;
    // The same more-than-three-characters test that opens the form at once decides whether the
    // code is passed on.
    if (hasReferralCode())
        form->setTuiGuangMa(m_tuiGuangMa);
    QPointer<MyCarViewController> self(this);
    // The list reloads only if this screen still exists, but the refresh flag is set either way.
    form->setBlock([self] {
        if (self)
            self->loadData();
        IsLogin::sharedManager()->refresh = true;
    });
    LoginGate::push(this, form);
}

void MyCarViewController::didSelectRow(int row)
{
    const QList<MyCarModel> &cars = m_cars->cars();
    if (row < 0 || row >= cars.size())
        return;
    // The id is copied now, so confirming posts the car that was tapped even if the list reloads
    // before the user answers.
    const QString carId = cars.at(row).car_id;
    AlertController *alert = AlertController::alert(QString(), QStringLiteral("设为默认车辆"));
    alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    QPointer<MyCarViewController> self(this);
    // Only "确定" posts; "取消" closes the alert with nothing sent.
    alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Default, [self, carId] {
        if (self)
            self->setDefaultCar(carId);
    });
    alert->present(this);
}

void MyCarViewController::setDefaultCar(const QString &carId)
{
    HttpRequest::post(
        MainApi::url(QStringLiteral("set_default_car")), this,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}, {QStringLiteral("car_id"), carId}},
        [this](const QJsonValue &reply) { tip(ApiReply(reply).code()); }, ReplyTip::failure(this));
}

void MyCarViewController::tip(qint64 code)
{
    // Any non-zero code shows "设置失败" and leaves the list as it was.
    if (code != 0) {
        AlertController::show(this, QString(), QStringLiteral("设置失败"));
        return;
    }
    loadData();
    IsLogin::sharedManager()->refresh = true;
}

void MyCarViewController::delCarLose()
{
    AlertController::show(this, QString(), QStringLiteral("删除失败"));
}
