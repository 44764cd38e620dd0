#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QString>

#include <functional>

class ActionRegistry;
class SandboxReply;
class SandboxState;
struct SandboxRequest;

// The HTTP side of the sandbox. It answers, on one loopback port:
//   GET|POST /index.php/App/Api/<action>.html    main-server actions
//   GET      /index.php/App/Web/<page>.html      main-server pages, named "Web/<page>"
//   GET|POST /API2/<file>.php?method=<method>    second-server requests, named "<file>.<method>"
//   GET      /index.php/Weixin/shop/<page>.html  the second server's shop pages, named "Weixin/shop/<page>"
//   GET      /static/<path>                      files under the static folder
// and 404 with a JSON body for anything else. Each request is logged as one line on stdout.
class SandboxServer
{
public:
    SandboxServer(SandboxState &state, const ActionRegistry &registry, const QString &staticDir);

    // Starts listening; returns the port, or 0 when the address cannot be bound. `host` is the
    // text used in the sandbox's own base URL.
    quint16 listen(const QHostAddress &address, const QString &host, quint16 port);

    // "http://127.0.0.1:PORT", valid after listen().
    QString baseUrl() const { return m_baseUrl; }

    // Called after every action has answered (the state file saves what it changed).
    void setAfterAction(std::function<void()> afterAction) { m_afterAction = std::move(afterAction); }

    // Writes one line to stdout and flushes it at once (scripts read the output as it comes).
    static void printLine(const QString &line);
    // Writes "velmora-sandbox: <message>" to stderr.
    static void printError(const QString &message);

private:
    QHttpServerResponse answerAction(const QString &name, const QHttpServerRequest &request,
                                     bool rejectName);
    QHttpServerResponse answerStatic(const QHttpServerRequest &request);
    QHttpServerResponse answerNotFound(const QHttpServerRequest &request);
    void logRequest(const SandboxRequest &request, const QString &outcome) const;

    QHttpServer m_server;
    SandboxState &m_state;
    const ActionRegistry &m_registry;
    QString m_staticDir;
    QString m_baseUrl;
    std::function<void()> m_afterAction;
};
