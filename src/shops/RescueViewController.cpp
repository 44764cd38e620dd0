#include "RescueViewController.h"

#include "UserMap.h"

#include "platform/AlertController.h"
#include "platform/Geocoder.h"
#include "platform/Theme.h"
#include "platform/UrlOpener.h"
#include "platform/WaitingControl.h"
#include "shell/Api2.h"
#include "shell/ApiReply.h"
#include "shell/AppConfig.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/NavigationStyle.h"
#include "shell/OutsideLink.h"
#include "shell/ReplyTip.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
constexpr int FormHeight = 160;
constexpr int SlideMs = 300;

QLineEdit *rescueField(const char *objectName, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    Theme::setRole(field, "boxed");
    field->setFixedHeight(40);
    return field;
}

// The address text of a reverse-geocoded place: its province and city ("山东省济南市"), the
// city alone where the two are one ("北京市").
QString addressText(const Placemark &place)
{
    const QString city = place.addressDictionary.value(QStringLiteral("City")).toString();
    const QString province = place.addressDictionary.value(QStringLiteral("State")).toString();
    if (province.isEmpty() || province == city)
        return city;
    return province + city;
}
} // namespace

RescueViewController::RescueViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("RescueViewController"));
    setTitle(QStringLiteral("道路救援"));
}

QString RescueViewController::hotlineDisplay(const QString &number)
{
    static const QRegularExpression elevenDigits(QStringLiteral("^([0-9]{3})([0-9]{4})([0-9]{4})$"));
    const QRegularExpressionMatch match = elevenDigits.match(number);
    if (!match.hasMatch())
        return number;
    return match.captured(1) + QLatin1Char('-') + match.captured(2) + QLatin1Char('-') + match.captured(3);
}

QString RescueViewController::coordinateText(double degrees)
{
    return QString::asprintf("%f", double(float(degrees)));
}

void RescueViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    const bool denied = LocationManager::authorizationStatus() == LocationManager::AuthorizationStatus::Denied;
    m_map = new UserMap(this, !denied);
    connect(m_map, &UserMap::locationUpdated, this, &RescueViewController::locationUpdated);
    if (denied)
        AlertController::show(this, QStringLiteral("提示"), QStringLiteral("无法定位当前位置"));

    m_naviButton = NavigationStyle::setRightTextItem(this, "naviButton", QStringLiteral("救援"), QSize(50, 40),
                                                     &RescueViewController::buttonClick);

    createBGView();
}

void RescueViewController::viewWillAppear(bool)
{
    m_map->viewWillAppear();
}

void RescueViewController::viewWillDisappear(bool)
{
    m_map->viewWillDisappear();
    // An address still being looked up is dropped; the next position asks again.
    if (m_geocoding) {
        m_searcher->cancelGeocode();
        m_geocoding = false;
        m_isFirst = false;
    }
}

void RescueViewController::locationUpdated(const Location &location)
{
    if (m_isFirst)
        return;
    m_isFirst = true;
    if (!m_searcher)
        m_searcher = new Geocoder(this);
    m_geocoding = true;
    m_searcher->reverseGeocodeLocation(location, [this](const QList<Placemark> &places, bool failed) {
        m_geocoding = false;
        if (failed || places.isEmpty())
            return;
        m_nowLocationText = addressText(places.first());
        // A form already open with no position typed yet takes the address now.
        if (isFormShown() && m_textField2->text().isEmpty())
            m_textField2->setText(m_nowLocationText);
    });
}

void RescueViewController::buttonClick()
{
    const QString number = AppConfig::rescueHotline();
    AlertController *alert = AlertController::alert(QStringLiteral("如需救援请致电"), hotlineDisplay(number));
    alert->addAction(QStringLiteral("取消"));
    if (!UrlOpener::telephoneUrl(number).isEmpty())
        alert->addAction(QStringLiteral("呼叫"), AlertController::ActionStyle::Default,
                         [self = QPointer<RescueViewController>(this), number] {
                             if (self)
                                 OutsideLink::call(self, number);
                         });
    alert->present(this);
}

// The form: the problem, the position and the send button, on a white panel that lies above
// the map's top edge while it is hidden.
void RescueViewController::createBGView()
{
    m_bgView = new QWidget(m_map->mapView());
    m_bgView->setObjectName(QStringLiteral("bgView"));
    Theme::setRole(m_bgView, "whitePanel");
    m_bgView->setAttribute(Qt::WA_StyledBackground);

    m_textField1 = rescueField("textField1", QStringLiteral("您遇到了什么问题?"), m_bgView);
    m_textField2 = rescueField("textField2", QStringLiteral("您的位置"), m_bgView);
    m_sendButton = new QPushButton(QStringLiteral("发送救援信息"), m_bgView);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    Theme::setRole(m_sendButton, "barPicture");
    m_sendButton->setFixedHeight(40);
    m_sendButton->setCursor(Qt::PointingHandCursor);
    connect(m_sendButton, &QPushButton::clicked, this, &RescueViewController::postHelpClick);
    connect(m_textField2, &QLineEdit::returnPressed, m_sendButton, &QPushButton::click);

    auto *layout = new QVBoxLayout(m_bgView);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->setSpacing(10);
    layout->addWidget(m_textField1);
    layout->addWidget(m_textField2);
    layout->addWidget(m_sendButton);

    m_slide = new QPropertyAnimation(m_bgView, "pos", this);
    m_slide->setDuration(SlideMs);
    m_map->mapView()->installEventFilter(this);
    placeForm(false);
}

bool RescueViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The panel is as wide as the map.
    if (m_map && watched == m_map->mapView() && event->type() == QEvent::Resize)
        m_bgView->resize(m_map->mapView()->width(), FormHeight);
    return ViewController::eventFilter(watched, event);
}

bool RescueViewController::isFormShown() const
{
    return m_bgView && m_bgView->isVisible();
}

void RescueViewController::placeForm(bool shown)
{
    m_slide->stop();
    m_bgView->setGeometry(0, shown ? 0 : -FormHeight, m_map->mapView()->width(), FormHeight);
    // Hidden, its fields take no focus and assistive technology does not list them.
    m_bgView->setVisible(shown);
}

void RescueViewController::showForm()
{
    loadViewIfNeeded();
    if (!m_nowLocationText.isEmpty())
        m_textField2->setText(m_nowLocationText);
    placeForm(true);
    m_bgView->raise();
    m_slide->setStartValue(QPoint(0, -FormHeight));
    m_slide->setEndValue(QPoint(0, 0));
    m_slide->start();
    m_textField1->setFocus();
}

void RescueViewController::hideForm()
{
    if (!m_bgView)
        return;
    placeForm(false);
    m_textField1->clear();
    m_textField2->clear();
    m_textField1->clearFocus();
    m_textField2->clearFocus();
}

void RescueViewController::postHelpClick()
{
    IsLogin *session = IsLogin::sharedManager();
    if (!session->isLog) {
        LoginGate::pushLogin(this);
        return;
    }
    if (m_textField1->text().isEmpty() || m_textField2->text().isEmpty())
        return;
    // Without a fix (permission denied, no position source, none yet) the report still goes
    // out: the position the person typed tells where to come, and the coordinates read 0.
    const Location here = m_map->location().value_or(Location{});
    // One report at a time: the button waits for the answer.
    WaitingControl::wait(m_sendButton);
    HttpRequest::post(Api2::url(QStringLiteral("rescue"), QStringLiteral("reportRescue")), this,
                      {{QStringLiteral("username"), session->username},
                       {QStringLiteral("uuid"), session->UUID},
                       {QStringLiteral("longtitude"), coordinateText(here.longitude)},
                       {QStringLiteral("latitude"), coordinateText(here.latitude)},
                       {QStringLiteral("resean"), m_textField1->text()},
                       {QStringLiteral("address"), m_textField2->text()}},
                      [this](const QJsonValue &value) {
                          // Only a reply that says "code" 0 is a report the server took.
                          const ApiReply reply(value);
                          reported(reply.isObject() && reply.hasCode() && reply.isSuccess());
                      },
                      [this, tell = ReplyTip::failure(this)](const HttpError &error) {
                          WaitingControl::stop(m_sendButton);
                          tell(error);
                      });
}

// A report the server took empties and hides the form; any other answer leaves what the user
// typed in place so that it can be sent again.
void RescueViewController::reported(bool sent)
{
    WaitingControl::stop(m_sendButton);
    if (sent)
        hideForm();
    ReplyTip::show(this, sent ? QStringLiteral("发送成功") : QStringLiteral("发送失败"));
}
