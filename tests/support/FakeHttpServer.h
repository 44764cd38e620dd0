#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;

// One request exactly as the server received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray target;   // path and query as sent
    QByteArray path;
    QByteArray query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray raw;

    QByteArray header(const QByteArray &name) const;
    // The body (or, for a GET, the query) split at "&" into raw "key=value" pairs, in order.
    QList<QByteArray> rawPairs() const;
    // The same pairs decoded (UTF-8 percent-encoding).
    QList<QPair<QString, QString>> formPairs() const;
    QString formValue(const QString &key) const;
    bool hasFormKey(const QString &key) const;
    // The names of a multipart body's parts, in order.
    QStringList partNames() const;
    // The JPEG of a multipart body's file part with this file name, decoded; null when there is
    // none or when it is not labelled image/jpeg.
    QImage jpegPart(const QByteArray &fileName) const;
};

// What the server answers.
struct ScriptedResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;
    bool drop = false;      // the connection is closed without an answer
    bool chunked = false;   // the body is sent in chunks, its length not told up front

    static ScriptedResponse json(const QByteArray &body, int status = 200);
    static ScriptedResponse ok(const QByteArray &dataJson = "\"\"");   // {"code":0,"msg":"","data":...}
    // A small PNG picture filled with one colour.
    static ScriptedResponse picture(const QColor &color, int status = 200);
    static QByteArray png(const QColor &color);
    // No answer at all: the connection drops.
    static ScriptedResponse dropped();
};

Q_DECLARE_METATYPE(ScriptedResponse)

// A loopback HTTP server for tests: records the raw bytes of every request and answers from
// a script. Rules match when the request's path-and-query contains their key; one-shot
// answers are used before standing ones, the newest standing rule wins, and a request that
// matches nothing gets the default answer ({"code":0,"msg":"","data":""}).
class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool listen();
    quint16 port() const;
    QString baseUrl() const;

    void respond(const QString &key, const ScriptedResponse &response);
    void respondOnce(const QString &key, const ScriptedResponse &response);
    // A standing answer made from each matching request (for requests of one path that differ
    // in their bodies); it comes after the one-shot answers and before the other standing ones.
    using Responder = std::function<ScriptedResponse(const RecordedRequest &request)>;
    void respondWith(const QString &key, Responder responder);
    // Holds back the answers of matching requests until release() is called.
    void hold(const QString &key);
    // The same for the next matching request only; later ones are answered as they come.
    void holdNext(const QString &key);
    void release(const QString &key);
    void setDefaultResponse(const ScriptedResponse &response);

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &key) const;
    int count(const QString &key) const { return int(requestsTo(key).size()); }
    RecordedRequest last(const QString &key) const;
    // Spins the event loop until a request matching key has arrived (at least `count` of them);
    // the limit is generous for runs under the sanitizers.
    bool waitForRequest(const QString &key, int count = 1, int timeoutMs = 30000);
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const RecordedRequest &request);

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    static void write(QTcpSocket *socket, const ScriptedResponse &response);

    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPair<QString, ScriptedResponse>> m_rules;
    QList<QPair<QString, ScriptedResponse>> m_once;
    QList<QPair<QString, Responder>> m_responders;
    QStringList m_held;
    QStringList m_heldNext;
    QList<QPair<QTcpSocket *, RecordedRequest>> m_waiting;
    ScriptedResponse m_default = ScriptedResponse::ok();
    QList<RecordedRequest> m_requests;
};
