#include "UrlOpener.h"

#include "Configuration.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {
// A digit of any script as its ASCII digit, or a null character.
QChar asciiDigit(QChar c)
{
    return c.isDigit() ? QChar(u'0' + c.digitValue()) : QChar();
}

// What may stand between the groups of one number: "0531-8888 6666", "+86 (10) 1234-5678".
bool groupsDigits(QChar c)
{
    return c.isSpace() || c == u'-' || c == u'(' || c == u')' || c == u'－' || c == u'（' || c == u'）';
}

// A number that long is complete: mobile numbers have eleven digits, fixed lines with their
// area code eleven or twelve.
constexpr int CompleteDigits = 11;

// A group of that many digits can be a number of its own: a local fixed line has seven or
// eight digits. Groups inside one number ("0531 8888 6666", "139 1234 5678") are shorter.
constexpr int NumberOfItsOwnDigits = 7;

// The digits of the group that starts at `from` (spaces before it passed over), up to the
// next space or anything that is not part of a number.
int nextGroupDigits(const QString &text, int from)
{
    while (from < text.size() && text.at(from).isSpace())
        ++from;
    int digits = 0;
    for (; from < text.size(); ++from) {
        const QChar c = text.at(from);
        if (!asciiDigit(c).isNull())
            ++digits;
        else if (c.isSpace() || !groupsDigits(c))
            break;
    }
    return digits;
}
} // namespace

UrlOpener &UrlOpener::shared()
{
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::canOpenURL(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty() || !url.isValid())
        return false;
    static const QStringList alwaysOpen = {QStringLiteral("tel"), QStringLiteral("http"), QStringLiteral("https"),
                                           QStringLiteral("mailto")};
    if (alwaysOpen.contains(scheme))
        return true;
    const QStringList installed =
        Configuration::shared().value(QStringLiteral("apps/schemes")).toLower().split(QLatin1Char(','));
    for (const QString &entry : installed) {
        if (entry.trimmed() == scheme)
            return true;
    }
    return false;
}

bool UrlOpener::openURL(const QUrl &url, QObject *context, std::function<void()> unhandled)
{
    // Told on a later turn of the event loop, as the desktop's answer may come; never to a
    // context that has gone.
    const Answer answer = [guard = QPointer<QObject>(context), guarded = context != nullptr,
                           unhandled = std::move(unhandled)](bool taken) {
        if (taken || !unhandled)
            return;
        QTimer::singleShot(0, QCoreApplication::instance(), [guard, guarded, unhandled] {
            if (!guarded || guard)
                unhandled();
        });
    };
    if (!canOpenURL(url)) {
        answer(false);
        return false;
    }
    m_opened.append(url);
    if (m_desktop)
        m_desktop(url, answer);
    else
        openOnDesktop(url, answer);
    return true;
}

void UrlOpener::openOnDesktop(const QUrl &url, Answer answer)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // xdg-open tells by its exit status whether the desktop had an application for the URL;
    // the desktop services only say whether xdg-open could be started. The URL is one
    // argument of its own, never read by a shell here.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        auto *process = new QProcess(QCoreApplication::instance());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, answer](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             answer(status == QProcess::NormalExit && exitCode == 0);
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            answer(false);
        });
        process->start(xdgOpen, {QString::fromLatin1(url.toEncoded())});
        return;
    }
#endif
    answer(QDesktopServices::openUrl(url));
}

QUrl UrlOpener::telephoneUrl(const QString &number)
{
    QString dialled;
    int digits = 0;
    int i = 0;
    // The number starts at the first digit, or at a "+" right before one (spaces between).
    for (; i < number.size(); ++i) {
        if (!asciiDigit(number.at(i)).isNull())
            break;
        if (number.at(i) == u'+') {
            int next = i + 1;
            while (next < number.size() && number.at(next).isSpace())
                ++next;
            if (next < number.size() && !asciiDigit(number.at(next)).isNull()) {
                dialled = QStringLiteral("+");
                i = next;
                break;
            }
        }
    }
    for (; i < number.size(); ++i) {
        const QChar digit = asciiDigit(number.at(i));
        if (!digit.isNull()) {
            dialled.append(digit);
            ++digits;
        } else if (!groupsDigits(number.at(i)) || digits >= CompleteDigits) {
            break;
        } else if (number.at(i).isSpace() && digits >= NumberOfItsOwnDigits
                   && nextGroupDigits(number, i) >= NumberOfItsOwnDigits) {
            // "88886666 13912345678": two numbers side by side, the second not a group of
            // the first.
            break;
        }
    }
    if (digits == 0)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(dialled);
    return url;
}
