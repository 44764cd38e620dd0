/*
 * Builds the VIP screen: a picture that fills the view with the upgrade button laid over its lower
 * edge. The order id, the appearance calls and the button tap are all passed on to a VipUpgrade
 * helper made in the constructor. That helper is given a callback that shows the "请添加车辆" alert,
 * and the alert's action pushes the add-car form. Loading the view, each appearance and each
 * upgrade tap set the shared session's refresh flag.
 */
#include "NewVIPViewController.h"

#include "VipUpgrade.h"

#include "garage/AddCarViewController.h"
#include "platform/AlertController.h"
#include "platform/FocusRingStyle.h"
#include "platform/Image.h"
#include "platform/Theme.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/NavigationStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QEvent>
#include <QVBoxLayout>

namespace {
const QString PictureName = QStringLiteral("new315");
// The button's bottom edge above the picture's bottom edge.
constexpr int ButtonLift = 20;

// Sets the session-wide refresh flag; nothing in this file clears it.
void markHomeStale()
{
    IsLogin::sharedManager()->refresh = true;
}
} // namespace

NewVIPViewController::NewVIPViewController(QWidget *parent)
    : ViewController(parent), m_upgrade(new VipUpgrade(this, [this] {
          AlertController::show(this, QString(), QStringLiteral("请添加车辆"), [this] { addCar(); });
      }))
{
    setObjectName(QStringLiteral("NewVIPViewController"));
    setTitle(QStringLiteral("VIP"));
}

QString NewVIPViewController::orderid() const
{
    return m_upgrade->orderid();
}

void NewVIPViewController::setOrderid(const QString &orderid)
{
    m_upgrade->setOrderid(orderid);
}

void NewVIPViewController::viewDidLoad()
{
    markHomeStale();
    NavigationStyle::setBarImage(this, QStringLiteral("nav"));
    NavigationStyle::applyBlack(this, false);
    setBackgroundColor(Qt::white);

    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("vipPicture"));
    // Ignored lets the layout size the label freely, so the pixmap set on each resize never feeds
    // back into the label's own size.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_picture->setAccessibleName(QStringLiteral("VIP会员介绍"));
    // Resizes of the picture reach eventFilter below, which renders the image at the new size.
    m_picture->installEventFilter(this);
    // The picture is dark: the button's ring lies on it.
    FocusRingStyle::setDarkGround(m_picture);

    m_upgradeButton = new QPushButton(QStringLiteral("升级VIP"));
    m_upgradeButton->setObjectName(QStringLiteral("upgradeBtn"));
    m_upgradeButton->setFixedHeight(40);
    m_upgradeButton->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_upgradeButton, "vipUpgrade");
    connect(m_upgradeButton, &QPushButton::clicked, this, &NewVIPViewController::upgradeBtnAction);

    // The button lies over the picture, near its bottom.
    auto *overPicture = new QVBoxLayout(m_picture);
    // The stretch above pushes the button down, and the bottom margin of ButtonLift (20) holds it
    // 20 px above the picture's bottom edge.
    overPicture->setContentsMargins(10, 0, 10, ButtonLift);
    overPicture->addStretch(1);
    overPicture->addWidget(m_upgradeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
}

bool NewVIPViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The picture is drawn at the size it is shown at.
    if (watched == m_picture && event->type() == QEvent::Resize && !m_picture->size().isEmpty())
        m_picture->setPixmap(Image::named(PictureName, m_picture->size()));
    // The event is always passed on, so the picture still handles its own resize.
    return ViewController::eventFilter(watched, event);
}

void NewVIPViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    markHomeStale();
    // The base class runs first, then the helper is told the screen is appearing.
    m_upgrade->viewWillAppear();
}

void NewVIPViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_upgrade->viewWillDisappear();
}

void NewVIPViewController::upgradeBtnAction()
{
    markHomeStale();
    // The refresh flag is set before the helper starts the upgrade.
    m_upgrade->upgrade(m_upgradeButton);
}

void NewVIPViewController::addCar()
{
    auto *form = new AddCarViewController;
    // The car gates pass at once, without waiting for the home data to say so.
    form->setBlock([] {
        IsLogin *session = IsLogin::sharedManager();
        session->refresh = true;
        session->isCar = true;
    });
    LoginGate::push(this, form);
}

void NewVIPViewController::noticeAction()
{
    m_upgrade->noticeAction();
}
