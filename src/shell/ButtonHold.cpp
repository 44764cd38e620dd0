#include "ButtonHold.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>

namespace {
const char *const HeldProperty = "velmoraHeldForRequest";
const char *const WatchedProperty = "velmoraOneTapPerDoubleClick";

// Takes the second press of a double click on the button it watches, so that the release after
// it clicks nothing either.
class SecondClickFilter : public QObject
{
public:
    static void watch(QAbstractButton *button)
    {
        if (button->property(WatchedProperty).toBool())
            return;
        button->setProperty(WatchedProperty, true);
        button->installEventFilter(new SecondClickFilter(button));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::MouseButtonDblClick
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    }

private:
    using QObject::QObject;
};
} // namespace

ButtonHold::Release ButtonHold::hold(QAbstractButton *button)
{
    if (!button)
        return [] {};
    SecondClickFilter::watch(button);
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
