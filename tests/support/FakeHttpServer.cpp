/*
 * Serves HTTP/1.1 on loopback for tests. A new connection's bytes collect in a per-socket buffer,
 * and onReadyRead cuts whole requests out of it. Each request is recorded and signalled, then
 * either parked in m_waiting by hold()/holdNext() until release() or passed to answer(). answer()
 * picks one-shot, responder, standing rule or default, in that order, and write() sends the reply
 * and closes the connection. RecordedRequest's helpers decode form pairs and multipart parts from
 * the recorded bytes.
 */
#include "FakeHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include <algorithm>

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // Names are compared case-insensitively and the first match wins. A missing header gives an
    // empty array.
    for (const auto &header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return {};
}

QList<QByteArray> RecordedRequest::rawPairs() const
{
    // A GET reads its query and any other method reads its body. Without the empty check,
    // splitting an empty source would give one empty pair.
    const QByteArray source = method == "GET" ? query : body;
    if (source.isEmpty())
        return {};
    return source.split('&');
}

QList<QPair<QString, QString>> RecordedRequest::formPairs() const
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray &pair : rawPairs()) {
        // A pair without '=' is a key with an empty value. "a=b=c" splits at the first '=', giving
        // key "a" and value "b=c".
        const int eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // fromPercentEncoding decodes only %XX sequences, so a '+' stays a '+'.
        pairs.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return pairs;
}

QString RecordedRequest::formValue(const QString &key) const
{
    // Only the first pair with this key counts. A missing key and an empty value both give an
    // empty string, which is why hasFormKey exists.
    for (const auto &pair : formPairs())
        if (pair.first == key)
            return pair.second;
    return QString();
}

bool RecordedRequest::hasFormKey(const QString &key) const
{
    for (const auto &pair : formPairs())
        if (pair.first == key)
            return true;
    return false;
}

QStringList RecordedRequest::partNames() const
{
    // The lookbehind keeps "filename=" from matching, so `name="photo"; filename="a.jpg"` yields
    // only "photo".
    static const QRegularExpression name(QStringLiteral("(?<![a-z])name=\"([^\"]+)\""));
    QStringList names;
    for (auto it = name.globalMatch(QString::fromUtf8(body)); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

QImage RecordedRequest::jpegPart(const QByteArray &fileName) const
{
    const qsizetype header = body.indexOf("filename=\"" + fileName + "\"");
    if (header < 0)
        return {};
    // The part's data starts after the blank line that ends its headers. The content type is
    // looked for only between the filename and that blank line.
    const qsizetype start = body.indexOf("\r\n\r\n", header) + 4;
    if (!body.mid(header, start - header).contains("Content-Type: image/jpeg"))
        return {};
    QImage picture;
    picture.loadFromData(body.mid(start), "JPEG");
    return picture;
}

ScriptedResponse ScriptedResponse::json(const QByteArray &body, int status)
{
    ScriptedResponse response;
    response.status = status;
    response.body = body;
    return response;
}

ScriptedResponse ScriptedResponse::ok(const QByteArray &dataJson)
{
    // ok("[1]") gives {"code":0,"msg":"","data":[1]}.
    return json("{\"code\":0,\"msg\":\"\",\"data\":" + dataJson + "}");
}

QByteArray ScriptedResponse::png(const QColor &color)
{
    QImage image(12, 5, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ScriptedResponse ScriptedResponse::picture(const QColor &color, int status)
{
    ScriptedResponse response;
    response.status = status;
    response.body = png(color);
    response.contentType = "image/png";
    return response;
}

ScriptedResponse ScriptedResponse::dropped()
{
    ScriptedResponse response;
    response.drop = true;
    return response;
}

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    // Every pending connection is taken in one pass. On disconnect the socket's buffer is dropped
    // and the socket is deleted on a later event loop turn.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

FakeHttpServer::~FakeHttpServer() = default;

bool FakeHttpServer::listen()
{
    // Port 0 lets the system pick a free port, which port() and baseUrl() then report.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 FakeHttpServer::port() const
{
    return m_server->serverPort();
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FakeHttpServer::respond(const QString &key, const ScriptedResponse &response)
{
    // Prepending puts the newest rule first, so it wins over older ones with an overlapping key.
    m_rules.prepend({key, response});
}

void FakeHttpServer::respondOnce(const QString &key, const ScriptedResponse &response)
{
    // One-shot answers stay in arrival order, and each is used by one request only.
    m_once.append({key, response});
}

void FakeHttpServer::respondWith(const QString &key, Responder responder)
{
    m_responders.prepend({key, std::move(responder)});
}

void FakeHttpServer::hold(const QString &key)
{
    m_held.append(key);
}

void FakeHttpServer::holdNext(const QString &key)
{
    m_heldNext.append(key);
}

void FakeHttpServer::release(const QString &key)
{
    m_held.removeAll(key);
    m_heldNext.removeAll(key);
    // The queue is copied and cleared so that requests not matching this key go back in their old
    // order. A waiting request whose target contains key is answered even if another held key also
    // matches it.
    const auto waiting = m_waiting;
    m_waiting.clear();
    for (const auto &entry : waiting) {
        if (QString::fromUtf8(entry.second.target).contains(key))
            answer(entry.first, entry.second);
        else
            m_waiting.append(entry);
    }
}

void FakeHttpServer::setDefaultResponse(const ScriptedResponse &response)
{
    m_default = response;
}

QList<RecordedRequest> FakeHttpServer::requestsTo(const QString &key) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : m_requests)
        if (QString::fromUtf8(request.target).contains(key))
            matching.append(request);
    return matching;
}

RecordedRequest FakeHttpServer::last(const QString &key) const
{
    const QList<RecordedRequest> matching = requestsTo(key);
    return matching.isEmpty() ? RecordedRequest() : matching.last();
}

bool FakeHttpServer::waitForRequest(const QString &key, int wanted, int timeoutMs)
{
    // qWaitFor runs the event loop, so the server keeps reading and answering while the test
    // waits.
    return QTest::qWaitFor([&] { return count(key) >= wanted; }, timeoutMs);
}

void FakeHttpServer::onReadyRead(QTcpSocket *socket)
{
    // Bytes pile up across readyRead signals, because one request may arrive in several pieces and
    // one read may hold several requests.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Lines are split at '\n' and trimmed, which removes the '\r' of each CRLF.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        const int question = request.target.indexOf('?');
        request.path = question < 0 ? request.target : request.target.left(question);
        request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
        qsizetype length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // For example, headerEnd 100 and Content-Length 20 give total 124. With fewer bytes
        // buffered, the method returns and the headers are parsed again on the next read.
        const qsizetype total = headerEnd + 4 + length;
        if (buffer.size() < total)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        request.raw = buffer.left(total);
        // Dropping the consumed bytes lets the loop start on the next request in the buffer.
        buffer.remove(0, total);
        m_requests.append(request);
        // Recording and signalling come before any answer, so held and dropped requests are
        // counted too.
        emit requestReceived(request);
        const QString target = QString::fromUtf8(request.target);
        const auto matches = [&](const QString &key) { return target.contains(key); };
        // Only the first matching holdNext entry is used up, so two entries with one key hold two
        // requests.
        const auto next = std::find_if(m_heldNext.begin(), m_heldNext.end(), matches);
        const bool heldNext = next != m_heldNext.end();
        if (heldNext)
            m_heldNext.erase(next);
        if (heldNext || std::any_of(m_held.cbegin(), m_held.cend(), matches))
            m_waiting.append({socket, request});
        else
            answer(socket, request);
    }
}

void FakeHttpServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    const QString target = QString::fromUtf8(request.target);
    // The order is one-shot answers, then responders, then standing rules, then the default.
    for (int i = 0; i < m_once.size(); ++i) {
        if (target.contains(m_once.at(i).first)) {
            const ScriptedResponse response = m_once.takeAt(i).second;
            write(socket, response);
            return;
        }
    }
    for (const auto &responder : std::as_const(m_responders)) {
        if (target.contains(responder.first)) {
            write(socket, responder.second(request));
            return;
        }
    }
    for (const auto &rule : std::as_const(m_rules)) {
        if (target.contains(rule.first)) {
            write(socket, rule.second);
            return;
        }
    }
    write(socket, m_default);
}

void FakeHttpServer::write(QTcpSocket *socket, const ScriptedResponse &response)
{
    // A held request's socket may have closed while it waited; its answer is then skipped.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (response.drop) {
        // Later: the request's reader still holds this socket's buffer.
        QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    if (response.chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &header : response.headers)
        out += header.first + ": " + header.second + "\r\n";
    // "Connection: close" matches disconnectFromHost below, so each connection carries one answer.
    out += "Connection: close\r\n\r\n";
    if (response.chunked) {
        // A 150 KiB body goes out as chunks of sizes 10000, 10000 and 5800 (in hex), followed by
        // the zero-size chunk that ends it.
        const qsizetype chunk = 64 * 1024;
        for (qsizetype at = 0; at < response.body.size(); at += chunk) {
            const QByteArray part = response.body.mid(at, chunk);
            out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        out += response.body;
    }
    socket->write(out);
    // disconnectFromHost closes the socket only after the queued bytes have been written.
    socket->disconnectFromHost();
}
