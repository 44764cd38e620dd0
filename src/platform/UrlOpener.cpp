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

// The most digits a number can have, judged by the digits it starts with: 400 and 800
// numbers have ten, mobile numbers (a 1 and ten more) eleven, numbers with a three-digit area
// code (010, 020 to 029) eleven, with a four-digit one eleven or twelve, and local numbers
// seven or eight. Before the area code is known ("0" alone) the longer holds.
int longestNationalNumber(QStringView digits)
{
    if (digits.startsWith(u"400") || digits.startsWith(u"800"))
        return 10;
    if (digits.startsWith(u'1'))
        return 11;
    if (digits.startsWith(u'0'))
        return digits.size() >= 2 && (digits.at(1) == u'1' || digits.at(1) == u'2') ? 11 : 12;
    return 8;
}

// The same for a number written after a "+": in China's form (+86) the country code comes
// first and an area code usually loses its 0 ("+86 10 8888 6666", "+86 531 8888 6666"); other
// countries' numbers have at most fifteen digits in all.
int longestInternationalNumber(QStringView digits)
{
    if (!digits.startsWith(u"86") || digits.size() == 2)
        return 15;
    const QStringView national = digits.mid(2);
    const bool keepsItsForm = (national.startsWith(u'1') && !national.startsWith(u"10"))
                              || national.startsWith(u"400") || national.startsWith(u"800")
                              || national.startsWith(u'0');
    if (keepsItsForm)
        return 2 + longestNationalNumber(national);
    // A fixed line whose area code dropped its 0: one digit fewer than written at home.
    return 2 + longestNationalNumber(QString(u'0' + national.toString())) - 1;
}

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
    // The digits so far tell what kind of number it is, and so how long it can be.
    const bool international = !dialled.isEmpty();
    const auto longest = [&dialled, international] {
        return international ? longestInternationalNumber(QStringView(dialled).mid(1))
                             : longestNationalNumber(dialled);
    };
    for (; i < number.size(); ++i) {
        const QChar digit = asciiDigit(number.at(i));
        if (!digit.isNull()) {
            dialled.append(digit);
            ++digits;
        } else if (!groupsDigits(number.at(i))) {
            break;
        } else if (digits + nextGroupDigits(number, i) > longest()) {
            // The next group does not fit the number: it starts another ("8888 6666 139 1234
            // 5678", "400-865-7766 13800000000") or is an extension ("88886666-801").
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
