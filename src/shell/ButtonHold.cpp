#include "ButtonHold.h"

#include "platform/WaitingControl.h"

#include <QAbstractButton>
#include <QPointer>

ButtonHold::Release ButtonHold::hold(QAbstractButton *button)
{
    if (!button)
        return [] {};
    WaitingControl::wait(button);
    return [held = QPointer<QAbstractButton>(button)] { WaitingControl::stop(held); };
}

bool ButtonHold::isHeld(const QAbstractButton *button)
{
    return WaitingControl::isWaiting(button);
}

ButtonHold::Actions ButtonHold::hold(QAbstractButton *button, HttpRequest::Success success,
                                     HttpRequest::Failure failure)
{
    const Release release = hold(button);
    return {[release, success = std::move(success)](const QJsonValue &reply) {
                release();
                if (success)
                    success(reply);
            },
            [release, failure = std::move(failure)](const HttpError &error) {
                release();
                if (failure)
                    failure(error);
            }};
}
