/*
 * Lays the VIP page out as a picture filling the space above a fixed-height upgrade button, and
 * hands all the selling to a VipUpgrade it owns. The orderid property, the appear and disappear
 * hooks and noticeAction only forward to that object, so the payment follow-up lives there; this
 * page only fetches its picture. The no-car callback given to VipUpgrade is this page's own
 * response: an alert with no title.
 */
#include "VIPViewController.h"

#include "VipUpgrade.h"

#include "platform/AlertController.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/Json.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One string serves as the bundled image's name, the fallback given to ImageLoader and, by the
// same text, the button's label.
const QString Placeholder = QStringLiteral("升级VIP");
}

VIPViewController::VIPViewController(QWidget *parent)
    : ViewController(parent), m_upgrade(new VipUpgrade(this, [this] {
          AlertController::show(this, QString(), QStringLiteral("请先添加车辆"));
      }))
{
    setObjectName(QStringLiteral("VIPViewController"));
    setTitle(QStringLiteral("VIP"));
}

QString VIPViewController::orderid() const
{
    return m_upgrade->orderid();
}

void VIPViewController::setOrderid(const QString &orderid)
{
    m_upgrade->setOrderid(orderid);
}

void VIPViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    m_bkimageView = new QLabel;
    m_bkimageView->setObjectName(QStringLiteral("bkimageView"));
    m_bkimageView->setScaledContents(true);
    // Ignored size policy keeps the pixmap's own size from pushing the layout; with scaled
    // contents the picture stretches to whatever space stretch factor 1 leaves it.
    m_bkimageView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_bkimageView->setAccessibleName(QStringLiteral("VIP会员介绍"));

    m_vipButton = new QPushButton(QStringLiteral("升级VIP"));
    m_vipButton->setObjectName(QStringLiteral("goVIP"));
    m_vipButton->setFixedHeight(44);
    m_vipButton->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_vipButton, "vipUpgrade");
    connect(m_vipButton, &QPushButton::clicked, this, &VIPViewController::goVIP);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bkimageView, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(10, 10, 10, 10);
    bottom->addWidget(m_vipButton);
    layout->addLayout(bottom);

    // The picture is requested only after the label exists, since both the placeholder and the
    // reply callback write into m_bkimageView.
    loadPicture();
}

void VIPViewController::loadPicture()
{
    // The placeholder shows at once and stays if the request fails, as the errors are silenced.
    m_bkimageView->setPixmap(Image::named(Placeholder));
    // The picture is whatever the reply names; its "code" is not looked at. Without a picture
    // the placeholder stays.
    HttpRequest::post(
        MainApi::url(QStringLiteral("get_vip_pic")), this, Params(),
        [this](const QJsonValue &reply) {
            const QString url = Json::text(ApiReply(reply).data(), QStringLiteral("pic_path"));
            // A missing, empty or whitespace-only "pic_path" leaves the placeholder in place.
            if (!url.trimmed().isEmpty())
                ImageLoader::shared().load(m_bkimageView, url, Placeholder);
        },
        ReplyTip::silent());
}

void VIPViewController::viewWillAppear(bool animated)
{
    // The base class runs first, then the payment follow-up starts.
    ViewController::viewWillAppear(animated);
    m_upgrade->viewWillAppear();
}

void VIPViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_upgrade->viewWillDisappear();
}

void VIPViewController::goVIP()
{
    m_upgrade->upgrade(m_vipButton);
}

void VIPViewController::noticeAction()
{
    m_upgrade->noticeAction();
}
