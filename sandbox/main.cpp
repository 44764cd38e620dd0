// velmora-sandbox: a local stand-in for the app's main server and second server.
//
//   velmora-sandbox [--host 127.0.0.1] [--port N] [--data-dir DIR] [--state FILE]
//                   [--alipay-public-key FILE] [--photo-delay SECONDS]
//   velmora-sandbox --generate-keys DIR
//
// The first line on stdout is "velmora-sandbox listening on http://HOST:PORT"; scripts and
// tests read the port from it. One line per request follows. With --state the world is kept
// in FILE across runs; without it every start begins from the seed data.

#include "ActionRegistry.h"
#include "SandboxInsurance.h"
#include "SandboxOrders.h"
#include "SandboxPayments.h"
#include "SandboxServer.h"
#include "SandboxState.h"
#include "SandboxStateFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHostInfo>

#include <memory>

namespace {
// Used when --port is not given; "--port 0" instead asks for any free port.
constexpr quint16 kDefaultPort = 8765;

// Prints the message as an error and returns exit status 1, so each failed check can return
// straight out of main.
int failStart(const QString &message)
{
    SandboxServer::printError(message);
    return 1;
}
}

// Parses the options and then checks them one after another, each failure printing an error and
// exiting with 1. --generate-keys exits once its keys are written, before the host, port, data
// folder or state are looked at. Only when every check, the seed load and the optional state file
// succeed does it listen and run the event loop.
int main(int argc, char *argv[])
{
    // Pictures the actions draw need a GUI application, but the sandbox never shows a window:
    // run without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The variable must be set before QGuiApplication is constructed, because the platform plugin
    // is chosen during construction.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Velmora servers."));
    parser.addHelpOption();
    const QCommandLineOption hostOption(QStringLiteral("host"),
                                        QStringLiteral("Loopback address to listen on (default 127.0.0.1)."),
                                        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port (default %1; 0 = any free port).").arg(kDefaultPort),
                                        QStringLiteral("port"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"),
                                        QStringLiteral("Folder with data/ and static/ (default: the sandbox sources)."),
                                        QStringLiteral("dir"), QStringLiteral(VELMORA_SANDBOX_DATA));
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("Keep the world in this JSON file across runs "
                                                        "(default: start from the seed data every time)."),
                                         QStringLiteral("file"));
    parser.addOption(hostOption);
    parser.addOption(portOption);
    parser.addOption(dataOption);
    const QCommandLineOption alipayKeyOption(QStringLiteral("alipay-public-key"),
                                             QStringLiteral("The app's Alipay public key (PEM): payment notifications "
                                                            "must then carry an order the app signed."),
                                             QStringLiteral("file"));
    const QCommandLineOption generateKeysOption(QStringLiteral("generate-keys"),
                                                QStringLiteral("Write a new Alipay key pair for a run "
                                                               "(alipay_private.pem, owner-only, and alipay_public.pem) "
                                                               "into this folder, then exit."),
                                                QStringLiteral("dir"));
    const QCommandLineOption photoDelayOption(QStringLiteral("photo-delay"),
                                              QStringLiteral("Seconds after its payment until a maintenance order's "
                                                             "shop uploads its photos (default %1; 0 = at once).")
                                                  .arg(SandboxOrders::photoDelay()),
                                              QStringLiteral("seconds"));
    const QCommandLineOption quoteDelayOption(QStringLiteral("quote-delay"),
                                              QStringLiteral("Seconds until a submitted insurance form is quoted "
                                                             "(default %1; 0 = at once).")
                                                  .arg(SandboxInsurance::quoteDelay()),
                                              QStringLiteral("seconds"));
    parser.addOption(stateOption);
    parser.addOption(alipayKeyOption);
    parser.addOption(photoDelayOption);
    parser.addOption(generateKeysOption);
    parser.addOption(quoteDelayOption);
    // process() handles --help itself by printing the help and exiting, and an unknown option also
    // ends the process with an error.
    parser.process(app);

    // The quote delay is applied before --generate-keys is handled, so a bad value fails even a
    // key-generation run.
    if (parser.isSet(quoteDelayOption)) {
        bool valid = false;
        const int delay = parser.value(quoteDelayOption).toInt(&valid);
        if (!valid || delay < 0)
            return failStart(QStringLiteral("--quote-delay must be a number of seconds"));
        SandboxInsurance::setQuoteDelay(delay);
    }

    if (parser.isSet(generateKeysOption)) {
        QString keyError;
        if (!SandboxPayments::generateKeys(parser.value(generateKeysOption), &keyError))
            return failStart(keyError);
        return 0;
    }
    // The loaded key stays with the shared payments object for the rest of the run; a file holding
    // no RSA public key stops the start.
    if (parser.isSet(alipayKeyOption)
        && !SandboxPayments::shared().loadAlipayPublicKey(parser.value(alipayKeyOption)))
        return failStart(QStringLiteral("%1 holds no RSA public key").arg(parser.value(alipayKeyOption)));

    if (parser.isSet(photoDelayOption)) {
        bool valid = false;
        const int seconds = parser.value(photoDelayOption).toInt(&valid);
        if (!valid || seconds < 0)
            return failStart(QStringLiteral("--photo-delay must be a number of seconds from 0"));
        SandboxOrders::setPhotoDelay(seconds);
    }

    // Loopback only: the sandbox holds a demo account with a known password and must never
    // be reachable from another machine.
    QString host = parser.value(hostOption);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("127.0.0.1");
    const QHostAddress address(host);
    if (address.isNull() || !address.isLoopback())
        return failStart(QStringLiteral("--host must be a loopback address, not \"%1\"").arg(host));

    quint16 port = kDefaultPort;
    if (parser.isSet(portOption)) {
        bool valid = false;
        // toUInt fails on "-1" and on text that is not a number; "70000" parses but is refused by
        // the range check, so the cast below never truncates.
        const uint value = parser.value(portOption).toUInt(&valid);
        if (!valid || value > 65535)
            return failStart(QStringLiteral("--port must be a number from 0 to 65535"));
        port = static_cast<quint16>(value);
    }

    const QDir dataDir(parser.value(dataOption));
    if (!dataDir.exists())
        return failStart(QStringLiteral("data folder %1 does not exist").arg(dataDir.path()));

    // Each ActionGroup adds its actions to this registry; a name added twice is listed by
    // duplicates() and stops the start.
    ActionRegistry registry;
    ActionGroup::registerAll(registry);
    if (!registry.duplicates().isEmpty())
        return failStart(QStringLiteral("actions registered twice: %1")
                             .arg(registry.duplicates().join(QStringLiteral(", "))));

    SandboxState state;
    QString error;
    // The seed is loaded first from data/ under the data folder; a state file, when given, is then
    // loaded into the same state object.
    if (!state.load(dataDir.filePath(QStringLiteral("data")), &error))
        return failStart(error);

    std::unique_ptr<SandboxStateFile> stateFile;
    if (parser.isSet(stateOption)) {
        if (parser.value(stateOption).isEmpty())
            return failStart(QStringLiteral("--state needs a file name"));
        stateFile = std::make_unique<SandboxStateFile>(parser.value(stateOption));
        if (!stateFile->load(state, &error))
            return failStart(error);
    }

    SandboxServer server(state, registry, dataDir.filePath(QStringLiteral("static")));
    if (stateFile) {
        // After each action the world is written back only if it changed, and a save error is
        // printed without stopping the server. The lambda captures state and stateFile by
        // reference; both live until main returns after the event loop.
        server.setAfterAction([&state, &stateFile] {
            QString saveError;
            if (!stateFile->saveIfChanged(state, &saveError))
                SandboxServer::printError(saveError);
        });
    }
    // A result of 0 is taken as failure; otherwise the server's base URL is printed as the first
    // stdout line, which scripts read.
    if (server.listen(address, address.toString(), port) == 0)
        return failStart(QStringLiteral("cannot listen on %1 port %2").arg(host).arg(port));

    SandboxServer::printLine(QStringLiteral("velmora-sandbox listening on ") + server.baseUrl());
    return app.exec();
}
