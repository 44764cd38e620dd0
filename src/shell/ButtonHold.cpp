/*
 * Keeps a button disabled while its request runs. hold marks the button as waiting through
 * WaitingControl and returns the step that releases it. The Actions overload wraps a request's
 * success and failure callbacks so that each releases the button first. A filter installed once
 * per button swallows the left-button double-click event, so the second press of a double click
 * does nothing.
 */
#include "ButtonHold.h"

#include "platform/WaitingControl.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>

namespace {
const char *const WatchedProperty = "velmoraOneTapPerDoubleClick";

// Takes the second press of a double click on the button it watches, so that the release after
// it clicks nothing either.
class SecondClickFilter : public QObject
{
public:
    static void watch(QAbstractButton *button)
    {
        // The property makes watching happen once per button, however many requests it sends; the
        // filter's parent is the button, which owns it.
        if (button->property(WatchedProperty).toBool())
            return;
        button->setProperty(WatchedProperty, true);
        button->installEventFilter(new SecondClickFilter(button));
    }

protected:
    // Returning true consumes only the left-button double-click event; every other event passes
    // on.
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
    // A null button gets a release step that does nothing.
    if (!button)
        return [] {};
    SecondClickFilter::watch(button);
    WaitingControl::wait(button);
    // Only a guarded pointer is captured, and it turns null once the button is destroyed.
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
                // The button is released before the callback runs, so the callback finds it
                // enabled and can hold it again.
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
