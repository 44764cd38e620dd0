/*
 * Serves the sandbox over HTTP. The constructor binds URL patterns to lambdas that turn each URL
 * into an action name and pass it to answerAction. answerAction builds a SandboxRequest, looks the
 * name up in the ActionRegistry and runs the handler against the shared SandboxState. Static files
 * go through answerStatic, and anything unmatched goes through answerNotFound; both end in the
 * same JSON 404. Each answering path logs exactly one line through logRequest. The base URL copied
 * into every request stays empty until listen() succeeds.
 */
#include "SandboxServer.h"

#include "ActionRegistry.h"
#include "SandboxReply.h"
#include "SandboxRequest.h"
#include "SandboxState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QUrl>

#include <cstdio>

namespace {

// The reply's integer status is cast straight to the status enum with no range check, while its
// body and content type pass through unchanged.
QHttpServerResponse toResponse(const SandboxReply &reply)
{
    return QHttpServerResponse(reply.contentType(), reply.body(),
                               static_cast<QHttpServerResponse::StatusCode>(reply.httpStatus()));
}

// Methods outside the seven listed, such as TRACE, are logged and reach actions as "OTHER".
QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

// Returns the first header whose name matches case-insensitively, so "Content-Type" and
// "content-type" both match. An absent header gives an empty array, which matches no media type
// later.
QByteArray headerValue(const QHttpServerRequest &request, const QByteArray &name)
{
    const auto headers = request.headers();
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

// Parameters whose values never reach the log: passwords, login tokens (sent as "token", and
// as "username" to the second server and the forum), the bank-card withdrawal's card details
// and the insurance policy holder's name, phone and ID number.
bool isMasked(const QString &key)
{
    // The comparison is case-insensitive, so "PWD" or "Token" is masked too. Only the value is
    // hidden; the key still appears in the log.
    static const QStringList masked{QStringLiteral("pwd"), QStringLiteral("new_pwd"), QStringLiteral("old_pwd"),
                                    QStringLiteral("password"), QStringLiteral("token"), QStringLiteral("username"),
                                    QStringLiteral("tixian_to"),
                                    QStringLiteral("xingming"), QStringLiteral("shoujihao"), QStringLiteral("sfz_no")};
    return masked.contains(key, Qt::CaseInsensitive);
}

// Escapes control characters (and, in quoted values, quotes and backslashes) so that one
// request is always one log line, whatever a client sends.
QString escaped(const QString &value, bool quoting)
{
    QString out;
    // With quoting, the value a"b followed by a newline becomes a\"b\n. A tab (0x09) becomes \x09
    // in either mode. Without quoting, quotes and backslashes pass unchanged, which suits keys and
    // paths printed bare.
    for (const QChar c : value) {
        if (quoting && (c == QLatin1Char('"') || c == QLatin1Char('\\')))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString quoted(const QString &value)
{
    // Escaping happens before wrapping, so a quote inside the value cannot end the quoted field
    // early.
    return QLatin1Char('"') + escaped(value, true) + QLatin1Char('"');
}

QByteArray contentTypeForFile(const QString &path)
{
    // Only the last suffix is matched, lower-cased: "logo.PNG" is image/png, and "a.tar.gz" falls
    // through to application/octet-stream.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("svg"))
        return "image/svg+xml";
    if (suffix == QLatin1String("json"))
        return "application/json; charset=utf-8";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

// Builds the request the actions see: parameters from the query of a GET, or from the form
// body of a POST (url-encoded or multipart).
bool readRequest(const QHttpServerRequest &request, SandboxRequest *out, QString *error)
{
    out->method = methodName(request.method());
    out->path = request.url().path();
    out->body = request.body();
    if (request.method() == QHttpServerRequest::Method::Post) {
        const QByteArray contentType = headerValue(request, "content-type");
        // The media type is lower-cased, so "Multipart/Form-Data" matches as well. Only a
        // multipart body can make this function fail, and answerAction turns that failure into a
        // 400.
        const QByteArray mediaType = headerParameters(contentType).value(QByteArray()).toLower();
        if (mediaType == "multipart/form-data")
            return parseMultipart(out->body, contentType, &out->params, &out->files, error);
        // Any other POST, including one with no content type, is decoded as url-encoded. The raw
        // body stays in out->body either way.
        out->params = decodeForm(out->body);
    } else {
        // Every method other than POST takes its parameters from the still-encoded query, leaving
        // decoding to decodeForm; the body is not read for parameters.
        out->params = decodeForm(request.url().query(QUrl::FullyEncoded).toLatin1());
    }
    return true;
}

} // namespace

SandboxServer::SandboxServer(SandboxState &state, const ActionRegistry &registry,
                             const QString &staticDir)
    : m_state(state), m_registry(registry), m_staticDir(staticDir)
{
    using Method = QHttpServerRequest::Method;

    // Main-server actions. Their names have no dot, so a dotted name is never looked up here
    // (those belong to the second server).
    m_server.route(QStringLiteral("/index.php/App/Api/<arg>.html"),
                   QHttpServerRequest::Methods(Method::Get | Method::Post),
                   [this](const QString &action, const QHttpServerRequest &request) {
                       // A dotted name is passed with rejectName set. So "user.login" under this
                       // route answers as unknown instead of reaching a second-server handler.
                       return answerAction(action, request, action.contains(QLatin1Char('.')));
                   });

    // Pages of the main server beside its actions (the captcha picture), registered as
    // "Web/<page>"; a slash never occurs in an action name, so the two cannot clash.
    m_server.route(QStringLiteral("/index.php/App/Web/<arg>.html"), Method::Get,
                   [this](const QString &page, const QHttpServerRequest &request) {
                       return answerAction(QStringLiteral("Web/") + page, request,
                                           page.contains(QLatin1Char('.')) || page.contains(QLatin1Char('/')));
                   });

    // Second-server requests: the file names the script, the query's "method" the request.
    m_server.route(QStringLiteral("/API2/<arg>.php"), QHttpServerRequest::Methods(Method::Get | Method::Post),
                   [this](const QString &file, const QHttpServerRequest &request) {
                       // Example: /API2/user.php?method=login becomes action "user.login". The
                       // method is read from the query even for a POST, because readRequest takes
                       // a POST's parameters from the body.
                       const QString method = decodeForm(request.url().query(QUrl::FullyEncoded).toLatin1())
                                                  .value(QStringLiteral("method"));
                       // An empty method would give "user.", and a dotted file "a.b" with method
                       // "c" would give "a.b.c", which could equal another file/method pair. Both
                       // are therefore rejected.
                       return answerAction(file + QLatin1Char('.') + method, request,
                                           method.isEmpty() || file.contains(QLatin1Char('.')));
                   });

    // Forum requests, registered as "forum/<name>"; a slash never occurs in an action name.
    m_server.route(QStringLiteral("/forum/<arg>.php"), Method::Post,
                   [this](const QString &name, const QHttpServerRequest &request) {
                       return answerAction(QStringLiteral("forum/") + name, request,
                                           name.contains(QLatin1Char('.')) || name.contains(QLatin1Char('/')));
                   });

    // Pages of the second server's shop (the mall page), registered as "Weixin/shop/<page>".
    m_server.route(QStringLiteral("/index.php/Weixin/shop/<arg>.html"), Method::Get,
                   [this](const QString &page, const QHttpServerRequest &request) {
                       return answerAction(QStringLiteral("Weixin/shop/") + page, request,
                                           page.contains(QLatin1Char('.')) || page.contains(QLatin1Char('/')));
                   });

    // Files under the static folder (pictures, pages), any depth.
    m_server.route(QStringLiteral("/static/<arg>"), Method::Get,
                   [this](const QUrl &, const QHttpServerRequest &request) {
                       // The captured path is ignored and the whole URL is reread, so answerStatic
                       // can check the still-encoded form.
                       return answerStatic(request);
                   });

    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        answerNotFound(request).write(std::move(responder));
    });
}

quint16 SandboxServer::listen(const QHostAddress &address, const QString &host, quint16 port)
{
    // The port actually bound is used, which differs from `port` when 0 lets the system choose
    // one.
    const quint16 bound = m_server.listen(address, port);
    if (bound == 0)
        return 0;
    const QString hostPart = address.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QLatin1Char('[') + host + QLatin1Char(']')
                                 : host;
    m_baseUrl = QStringLiteral("http://%1:%2").arg(hostPart).arg(bound);
    return bound;
}

void SandboxServer::printLine(const QString &line)
{
    // The newline is appended first so the whole line goes out in one fwrite. The flush makes it
    // visible at once to a reader on the other end of a pipe.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void SandboxServer::printError(const QString &message)
{
    // Uses the same single write and flush as printLine, but on stderr and with the program
    // prefix.
    const QByteArray bytes = QStringLiteral("velmora-sandbox: %1\n").arg(message).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

QHttpServerResponse SandboxServer::answerAction(const QString &name, const QHttpServerRequest &request,
                                                bool rejectName)
{
    // The action name and base URL are set first, so even a request rejected below is logged with
    // its action.
    SandboxRequest req;
    req.action = name;
    req.baseUrl = m_baseUrl;
    QString error;
    // A malformed multipart body is answered with 400 before any lookup, so no handler ever sees
    // it.
    if (!readRequest(request, &req, &error)) {
        logRequest(req, QStringLiteral("-> 400 ") + error);
        return toResponse(SandboxReply::raw(fail(400, error).body(), "application/json; charset=utf-8", 400));
    }

    // A rejected name is treated exactly like an unregistered one, so the two cases give identical
    // answers.
    const ActionHandler *handler = rejectName ? nullptr : m_registry.find(name);
    if (!handler) {
        logRequest(req, QStringLiteral("-> unknown"));
        // Unknown actions answer through fail() with code 1 and the name appended, not with the
        // 404 of answerNotFound.
        return toResponse(fail(1, QStringLiteral("未知的请求: ") + name));
    }
    // The request is logged before the handler runs, so any line a handler prints comes after its
    // request line.
    logRequest(req, QString());
    const SandboxReply reply = (*handler)(req, m_state);
    // Runs after every handled action, whether or not the state changed. Unknown and malformed
    // requests skip it.
    if (m_afterAction)
        m_afterAction();
    return toResponse(reply);
}

QHttpServerResponse SandboxServer::answerStatic(const QHttpServerRequest &request)
{
    // Only the method and path are filled: static requests carry no action or parameters, so their
    // log line shows just those and the outcome.
    SandboxRequest req;
    req.method = methodName(request.method());
    req.path = request.url().path();

    // Work on the path as sent, segment by segment, so that an encoded "%2e%2e" or "%2f" is
    // judged after decoding. Empty, "." and ".." segments and backslashes are refused: the
    // path must name a file below the static folder and nothing else.
    const QString encoded = request.url().path(QUrl::FullyEncoded);
    const QString prefix = QStringLiteral("/static/");
    // A path that does not start with "/static/" in its encoded form is refused at once.
    bool safe = encoded.startsWith(prefix);
    QStringList segments;
    if (safe) {
        const QStringList raw = encoded.mid(prefix.size()).split(QLatin1Char('/'));
        for (const QString &segment : raw) {
            // Example: "a%2F..%2Fb.png" is one raw segment but decodes to "a/../b.png", which
            // contains a slash and is refused. "img%20one.png" decodes to "img one.png" and is
            // kept. A trailing slash leaves an empty last segment, so "/static/dir/" is refused
            // too.
            const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(segment.toUtf8()));
            if (decoded.isEmpty() || decoded == QLatin1String(".") || decoded == QLatin1String("..")
                || decoded.contains(QLatin1Char('/')) || decoded.contains(QLatin1Char('\\'))
                || decoded.contains(QChar(0))) {
                safe = false;
                break;
            }
            segments.append(decoded);
        }
    }
    if (safe) {
        // The static folder is made canonical as well, so links in its own path are resolved
        // before the comparison. A missing folder gives an empty root, which refuses every file.
        const QString root = QFileInfo(m_staticDir).canonicalFilePath();
        const QFileInfo info(QDir(m_staticDir).filePath(segments.join(QLatin1Char('/'))));
        // The canonical path is empty for a missing file, which then fails the prefix test.
        // Appending '/' to root stops a sibling folder such as "static2" from passing as inside
        // "static".
        const QString canonical = info.canonicalFilePath();
        // A link inside the folder must not lead outside it either.
        if (!root.isEmpty() && info.isFile() && canonical.startsWith(root + QLatin1Char('/'))) {
            QFile file(canonical);
            // A file that exists but cannot be opened falls through to the same 404 as a missing
            // one.
            if (file.open(QIODevice::ReadOnly)) {
                logRequest(req, QStringLiteral("-> static"));
                return toResponse(SandboxReply::raw(file.readAll(), contentTypeForFile(canonical)));
            }
        }
    }
    // Every refusal ends here and is logged once, by answerNotFound, as "-> 404".
    return answerNotFound(request);
}

QHttpServerResponse SandboxServer::answerNotFound(const QHttpServerRequest &request)
{
    SandboxRequest req;
    req.method = methodName(request.method());
    req.path = request.url().path();
    logRequest(req, QStringLiteral("-> 404"));
    // fail() supplies the JSON body and content type; raw() rebuilds the reply so that the HTTP
    // status is 404.
    const SandboxReply body = fail(404, QStringLiteral("Not found: ") + req.path);
    return toResponse(SandboxReply::raw(body.body(), body.contentType(), 404));
}

void SandboxServer::logRequest(const SandboxRequest &request, const QString &outcome) const
{
    // Example line: POST /index.php/App/Api/login.html action=login params={pwd=***, phone="138"}
    // with any outcome text appended last.
    QString line = request.method + QLatin1Char(' ') + escaped(request.path, false);
    if (!request.action.isEmpty())
        line += QStringLiteral(" action=") + escaped(request.action, false);
    QStringList fields;
    for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it)
        fields << escaped(it.key(), false) + QLatin1Char('=') + (isMasked(it.key()) ? QStringLiteral("***") : quoted(it.value()));
    // A request with an action always shows a params block, even an empty "params={}", while
    // static and 404 lines omit it.
    if (!fields.isEmpty() || !request.action.isEmpty())
        line += QStringLiteral(" params={") + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
    QStringList files;
    for (const SandboxFile &file : request.files) {
        // Each file logs as field="file name" type size, e.g. photo="a.png" image/png 2048 bytes,
        // with "-" for a missing type. File contents never reach the log.
        files << QStringLiteral("%1=%2 %3 %4 bytes")
                     .arg(escaped(file.name, false), quoted(file.fileName),
                          file.contentType.isEmpty() ? QStringLiteral("-") : escaped(file.contentType, false))
                     .arg(file.data.size());
    }
    if (!files.isEmpty())
        line += QStringLiteral(" files=[") + files.join(QStringLiteral(", ")) + QLatin1Char(']');
    if (!outcome.isEmpty())
        line += QLatin1Char(' ') + outcome;
    printLine(line);
}
