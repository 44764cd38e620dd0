/*
 * Starts the sandbox server as a child process and learns the address it serves from the first
 * line it prints. All of its standard output is kept in one byte buffer, which start(), output()
 * and printedCode() extend as they read. baseUrl() is set only once start() succeeds. stop() ends
 * the process and clears both the buffer and the address; the destructor calls stop().
 */
#include "SandboxProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>

SandboxProcess::SandboxProcess() = default;

SandboxProcess::~SandboxProcess()
{
    stop();
}

void SandboxProcess::stop()
{
    // Asks the process to exit and gives it 10 s. Only if it is still running is it killed, and
    // the second wait keeps the child from outliving the QProcess.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    // Clearing the buffer makes a later start() read its own first line, not the last run's.
    m_output.clear();
    m_baseUrl.clear();
}

bool SandboxProcess::start(const QStringList &arguments)
{
    const QString binary = qEnvironmentVariable("VELMORA_SANDBOX_BIN");
    if (binary.isEmpty())
        return false;
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(binary, QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    if (!m_process.waitForStarted(30000))
        return false;
    const QByteArray prefix = "velmora-sandbox listening on ";
    // Polls for up to 60 s until a whole line arrives or the process has exited. An early exit
    // still counts as ready, and the prefix check then rejects the partial output.
    const bool ready = QTest::qWaitFor([&] {
        m_output += m_process.readAllStandardOutput();
        return m_output.contains('\n') || m_process.state() == QProcess::NotRunning;
    }, 60000);
    if (!ready)
        return false;
    const QByteArray firstLine = m_output.left(m_output.indexOf('\n')).trimmed();
    if (!firstLine.startsWith(prefix))
        return false;
    // The text after the prefix, trimmed, becomes the base URL.
    m_baseUrl = QString::fromUtf8(firstLine.mid(prefix.size()));
    return true;
}

QString SandboxProcess::output()
{
    m_output += m_process.readAllStandardOutput();
    return QString::fromUtf8(m_output);
}

QString SandboxProcess::printedCode(const QString &prefix)
{
    const QRegularExpression line(QRegularExpression::escape(prefix) + QStringLiteral(": (\\w+)"));
    QString code;
    QTest::qWaitFor([&] {
        // Each poll rescans all output and keeps the last match, so a code printed twice yields
        // the newer one.
        for (auto matches = line.globalMatch(output()); matches.hasNext();)
            code = matches.next().captured(1);
        return !code.isEmpty();
    }, 30000);
    return code;
}
