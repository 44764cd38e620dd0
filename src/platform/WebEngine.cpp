/*
 * Sets process-wide state that must exist before the application object: shared OpenGL contexts,
 * the sandbox switch when running as root, and --disable-gpu added to any existing Chromium flags
 * on the offscreen platform.
 */
#include "WebEngine.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

void WebEngine::prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // This check keeps repeated calls or preset flags from adding the switch twice.
        if (!flags.contains("--disable-gpu")) {
            if (!flags.isEmpty())
                flags += ' ';
            flags += "--disable-gpu";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    }
}
