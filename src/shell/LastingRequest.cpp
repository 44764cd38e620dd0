/*
 * Supplies the application instance as the lifetime context of lasting requests.
 */
#include "LastingRequest.h"

#include <QCoreApplication>

QObject *LastingRequest::application()
{
    return QCoreApplication::instance();
}
