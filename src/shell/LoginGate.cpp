#include "LoginGate.h"

#include "ButtonHold.h"
#include "HomeData.h"
#include "IsLogin.h"
#include "ReplyTip.h"
#include "Screens.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"

#include <QPointer>
#include <memory>

void LoginGate::push(ViewController *from, ViewController *target)
{
    NavigationController *navigation = from ? from->navigationController() : nullptr;
    if (!navigation) {
        delete target;
        return;
    }
    target->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(target, true);
}

void LoginGate::pushLogin(ViewController *from)
{
    push(from, Screens::create(QStringLiteral("LoginViewController")));
}

void LoginGate::loginOrNO(ViewController *from, ViewController *target)
{
    if (IsLogin::sharedManager()->isLog) {
        push(from, target);
        return;
    }
    delete target;
    pushLogin(from);
}

void LoginGate::loginAndCarOrNO(ViewController *from, ViewController *target,
                                std::function<void()> onAddCarConfirmed)
{
    // The target waits with the gate, and goes with it when the gate pushes nothing.
    auto waiting = std::make_shared<std::unique_ptr<ViewController>>(target);
    const QPointer<ViewController> opener(from);
    whenCarKnown(from, nullptr, [opener, waiting, onAddCarConfirmed = std::move(onAddCarConfirmed)] {
        IsLogin *session = IsLogin::sharedManager();
        if (session->isLog && session->isCar) {
            push(opener, waiting->release());
            return;
        }
        waiting->reset();
        if (!session->isLog) {
            pushLogin(opener);
            return;
        }
        AlertController::show(opener, QString(), QStringLiteral("请先添加车辆"), onAddCarConfirmed);
    });
}

namespace {
const char *const CarCheckProperty = "velmoraCarCheckOut";

// One asking of the home data for a gate: while it is out the gate's screen takes no further
// gate tap and the tapped button stays disabled. It ends when the reply or the failure comes,
// and at the latest when the request is dropped (its screen gone, or a reply of an earlier
// session), so that the screen and the button are never left held.
class CarCheck
{
public:
    CarCheck(ViewController *screen, QAbstractButton *button)
        : m_screen(screen), m_release(ButtonHold::hold(button))
    {
        screen->setProperty(CarCheckProperty, true);
    }
    ~CarCheck() { end(); }
    CarCheck(const CarCheck &) = delete;
    CarCheck &operator=(const CarCheck &) = delete;

    static bool isOut(const ViewController *screen) { return screen->property(CarCheckProperty).toBool(); }

    ViewController *screen() const { return m_screen; }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_release();
        if (m_screen)
            m_screen->setProperty(CarCheckProperty, false);
    }

private:
    QPointer<ViewController> m_screen;
    ButtonHold::Release m_release;
    bool m_ended = false;
};
} // namespace

void LoginGate::whenCarKnown(ViewController *from, QAbstractButton *button, std::function<void()> decide)
{
    if (!from)
        return;
    const IsLogin *session = IsLogin::sharedManager();
    if (!session->isLog || session->isCar || !session->refresh) {
        decide();
        return;
    }
    if (CarCheck::isOut(from))
        return;
    auto check = std::make_shared<CarCheck>(from, button);
    HomeData::request(
        from, session->latitude, session->longtitude,
        [check, decide = std::move(decide)](const QJsonValue &reply) {
            check->end();
            if (!reply.isObject()) {
                ReplyTip::show(check->screen(), ReplyTip::malformedMessage());
                return;
            }
            HomeData::read(reply.toObject()).applyToSession();
            decide();
        },
        [check](const HttpError &error) {
            check->end();
            ReplyTip::failure(check->screen())(error);
        },
        from);
}
