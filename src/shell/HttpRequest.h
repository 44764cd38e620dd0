#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <functional>

class QImage;
class QNetworkAccessManager;
class QWidget;

// Text parameters of a request. A map keeps its keys in ascending order, which is the order
// the servers receive them in.
using Params = QMap<QString, QString>;

// Why a request failed: a transport error, or a status outside 200 to 299.
struct HttpError
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QString message;
};

// The request class every screen talks to the servers through.
//
// post() sends a form POST, get() a GET that prefers the URL cache: a GET answered before with
// a usable answer is answered from the cache without asking the server. Usable is what the
// caller's cache rule says, by default a reply with "code" 0 and a "data"; nothing else is
// kept, and a kept body the rule refuses (kept by an older version) is thrown away and the
// server asked. Statuses 200 to 299 succeed: the body is parsed as JSON and the success action
// gets the object or array, or an undefined value when the body is empty or not JSON.
// Anything else, and a body above MaxReplyBytes (which is never parsed), calls the failure
// action. The actions run on the main thread, in the order the replies ended; a big body is
// parsed on a worker thread meanwhile, so that reading it never holds the window
// (ReplyQueue). A spinner on bkView stays while any request of that view is out and is hidden
// when the last one ends, either way.
//
// The actions are tied to a context object (the screen; bkView unless one is given): when
// the context has been destroyed by the time the reply comes, neither action runs.
class HttpRequest
{
public:
    // Replies are small; one above this is a fault of the server or the network.
    static constexpr qint64 MaxReplyBytes = 4 * 1024 * 1024;

    using Success = std::function<void(const QJsonValue &reply)>;
    using Failure = std::function<void(const HttpError &error)>;
    // Whether a GET's parsed reply is an answer worth keeping and serving again.
    using CacheRule = std::function<bool(const QJsonValue &reply)>;
    // The default rule: an object whose "code" is 0 and that has a "data".
    static bool isSuccessfulAnswer(const QJsonValue &reply);

    struct FilePart
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray data;
    };
    // A photo as a file part: "<name>.jpg", "image/jpeg", JPEG at quality 70.
    static FilePart jpegPart(const QString &name, const QImage &photo);

    static void post(const QString &url, QWidget *bkView, const Params &params, Success success,
                     Failure failure, QObject *context = nullptr);
    static void get(const QString &url, QWidget *bkView, const Params &params, Success success,
                    Failure failure, QObject *context = nullptr, CacheRule keep = nullptr);
    // multipart/form-data: one text part per parameter in key order, then the file parts.
    static void postMultipart(const QString &url, QWidget *bkView, const Params &params,
                              const QList<FilePart> &files, Success success, Failure failure,
                              QObject *context = nullptr);
    // The raw body of a GET that always asks the server (a captcha picture, which must be
    // new on every load); the success action gets the bytes, unparsed.
    using BytesSuccess = std::function<void(const QByteArray &body)>;
    static void getBytes(const QString &url, QWidget *bkView, BytesSuccess success, Failure failure,
                         QObject *context = nullptr);

    // The parameters alone as a multipart POST whose reply is dropped.
    static void postMultipart(const QString &url, const Params &params);

    // key=value pairs joined by "&", each side UTF-8 percent-encoded with only the
    // unreserved characters, "/" and "?" left as they are.
    static QByteArray formEncode(const Params &params);

    // The client behind every request, with the URL cache in the data folder.
    static QNetworkAccessManager *network();
    // Drops the client and its cache handle (after the data folder changed, and at exit). The
    // requests still out are aborted and none of their actions runs.
    static void resetNetwork();
};
