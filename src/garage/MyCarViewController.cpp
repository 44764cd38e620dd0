#include "MyCarViewController.h"

#include "AddCarViewController.h"
#include "MyCarTableViewCell.h"

#include "orders/VIPViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationItem.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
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
    m_tableView = new QTableWidget(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setColumnCount(1);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(MyCarTableViewCell::RowHeight);
    m_tableView->setShowGrid(true);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setStyleSheet(QStringLiteral("QTableWidget { background: white; gridline-color: rgb(230, 230, 230); }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void MyCarViewController::reloadTable()
{
    m_tableView->setRowCount(0);
    m_tableView->setRowCount(int(m_dataArray.size()));
    for (int row = 0; row < m_dataArray.size(); ++row) {
        auto *cell = new MyCarTableViewCell;
        cell->loadDataFromModel(m_dataArray.at(row));
        cell->VIPBlock = [this] { LoginGate::loginOrNO(this, new VIPViewController); };
        connect(cell, &MyCarTableViewCell::tapped, this, [this, row] { didSelectRow(row); });
        m_tableView->setCellWidget(row, 0, cell);
    }
}

void MyCarViewController::loadData()
{
    m_dataArray.clear();
    reloadTable();
    HttpRequest::post(
        MainApi::url(QStringLiteral("car_manger")), this,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}},
        [this](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            const QJsonArray data = Json::array(reply, QStringLiteral("data"));
            for (const QJsonValue &car : data)
                m_dataArray.append(MyCarModel::fromJson(car));
            reloadTable();
        },
        nullptr);
}

void MyCarViewController::addCar()
{
    auto *form = new AddCarViewController;
    if (hasReferralCode())
        form->setTuiGuangMa(m_tuiGuangMa);
    QPointer<MyCarViewController> self(this);
    form->setBlock([self] {
        if (self)
            self->loadData();
        IsLogin::sharedManager()->refresh = true;
    });
    LoginGate::push(this, form);
}

void MyCarViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    const QString carId = m_dataArray.at(row).car_id;
    AlertController *alert = AlertController::alert(QString(), QStringLiteral("设为默认车辆"));
    alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    QPointer<MyCarViewController> self(this);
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
        [this](const QJsonValue &reply) { tip(ApiReply(reply).code()); }, nullptr);
}

void MyCarViewController::tip(int code)
{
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
