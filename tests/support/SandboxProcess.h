#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the built velmora-sandbox on a free loopback port for end-to-end tests and stops it
// at the end. Its console output is kept so tests can read what it logged.
class SandboxProcess
{
public:
    SandboxProcess();
    ~SandboxProcess();

    // Starts the sandbox with `arguments` after "--port 0" (e.g. "--state", FILE).
    bool start(const QStringList &arguments = {});
    // Stops it as run.sh does at the end of a run.
    void stop();
    QString baseUrl() const { return m_baseUrl; }
    QString output();
    // The last word the sandbox printed after "prefix: " (a captcha, an SMS code), waiting up to
    // 30 s for one; empty when none came.
    QString printedCode(const QString &prefix);

private:
    QProcess m_process;
    QString m_baseUrl;
    QByteArray m_output;
};
