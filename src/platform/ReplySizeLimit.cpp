#include "ReplySizeLimit.h"

#include <QNetworkReply>

namespace {
const char *const ExceededProperty = "replySizeLimitExceeded";
}

void ReplySizeLimit::apply(QNetworkReply *reply, qint64 maxBytes)
{
    // The announced length stops it at once; a body sent without one when it grows too long.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        if ((received > maxBytes || total > maxBytes) && !exceeded(reply)) {
            reply->setProperty(ExceededProperty, true);
            reply->abort();
        }
    });
}

bool ReplySizeLimit::exceeded(const QNetworkReply *reply)
{
    return reply->property(ExceededProperty).toBool();
}
