#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <type_traits>
#include <utility>

// What an action answers. Almost always the JSON envelope {"code": n, "msg": text, "data": any}
// that the app reads from every request; a few replies are not envelopes (bare arrays,
// pictures), and those are sent as a raw body with their own content type.
class SandboxReply
{
public:
    // A bare JSON value (object, array, text, number...) is the data of a successful
    // envelope, so a handler may simply return it.
    SandboxReply(const QJsonValue &data = QJsonValue(QString()));
    template<typename T,
             typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, SandboxReply>
                                         && !std::is_same_v<std::decay_t<T>, QJsonValue>
                                         && std::is_constructible_v<QJsonValue, T>>>
    SandboxReply(T &&data) : SandboxReply(QJsonValue(std::forward<T>(data)))
    {
    }

    static SandboxReply envelope(int code, const QString &msg, const QJsonValue &data);
    static SandboxReply raw(const QByteArray &body, const QByteArray &contentType,
                            int httpStatus = 200);

    int httpStatus() const { return m_httpStatus; }
    QByteArray contentType() const { return m_contentType; }
    QByteArray body() const { return m_body; }

private:
    struct RawTag {};
    explicit SandboxReply(RawTag) {}

    int m_httpStatus = 200;
    QByteArray m_contentType;
    QByteArray m_body;
};

// The envelope of a success: "code" 0.
SandboxReply ok(const QJsonValue &data = QJsonValue(QString()), const QString &msg = QString());
// The envelope of a failure: "code" is the given non-zero number, "data" an empty text
// unless the caller passes something else.
SandboxReply fail(int code, const QString &msg, const QJsonValue &data = QJsonValue(QString()));
