#include "ButtonHold.h"

#include <QAbstractButton>
#include <QPointer>

namespace {
const char *const HeldProperty = "velmoraHeldForRequest";
}

ButtonHold::Release ButtonHold::hold(QAbstractButton *button)
{
    if (!button)
        return [] {};
    button->setProperty(HeldProperty, true);
    button->setEnabled(false);
    return [held = QPointer<QAbstractButton>(button)] {
        if (!held)
            return;
        held->setProperty(HeldProperty, false);
        held->setEnabled(true);
    };
}

bool ButtonHold::isHeld(const QAbstractButton *button)
{
    return button && button->property(HeldProperty).toBool();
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
