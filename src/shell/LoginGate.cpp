#include "LoginGate.h"

#include "IsLogin.h"
#include "Screens.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"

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
    IsLogin *session = IsLogin::sharedManager();
    if (session->isLog && session->isCar) {
        push(from, target);
        return;
    }
    delete target;
    if (!session->isLog) {
        pushLogin(from);
        return;
    }
    AlertController::show(from, QString(), QStringLiteral("请先添加车辆"), std::move(onAddCarConfirmed));
}
