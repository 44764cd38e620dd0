#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// One file part of a multipart/form-data request (the photo uploads).
struct SandboxFile
{
    QString name;          // the part's name ("image", ...)
    QString fileName;      // the file name the client gave
    QString contentType;   // e.g. "image/jpeg"; empty when the part had none
    QByteArray data;
};

// A request as the actions see it, whatever its form on the wire.
struct SandboxRequest
{
    QString method;                  // "GET" or "POST"
    QString path;                    // URL path, without the query
    QString action;                  // "login_user", or "<file>.<method>" for the second server
    QMap<QString, QString> params;   // form fields (POST body) or query items (GET), decoded
    QList<SandboxFile> files;        // file parts of a multipart body
    QByteArray body;                 // the body exactly as received
    QString baseUrl;                 // "http://127.0.0.1:PORT": the sandbox itself, for picture URLs

    // The value of a parameter, or an empty text when it is absent.
    QString param(const QString &key) const { return params.value(key); }
    bool has(const QString &key) const { return params.contains(key); }
    // The first file part with the given name, or nullptr.
    const SandboxFile *file(const QString &name) const;
};

// Decodes application/x-www-form-urlencoded text (a POST body or a URL query): pairs split at
// "&", key and value at the first "=", "+" read as a space, then percent-decoded as UTF-8.
// A later duplicate key replaces an earlier one.
QMap<QString, QString> decodeForm(const QByteArray &encoded);

// Splits a multipart/form-data body. Parts without a file name become parameters (UTF-8
// text); parts with one are kept as files. Returns false, with a reason, when the body does
// not follow the boundary given in the Content-Type header.
bool parseMultipart(const QByteArray &body, const QByteArray &contentType,
                    QMap<QString, QString> *params, QList<SandboxFile> *files, QString *error);

// Parameters of a header value such as `form-data; name="a"; filename="b.jpg"`, keyed by
// lower-case name; quoted values are unquoted. The leading token is stored under "".
QMap<QByteArray, QByteArray> headerParameters(const QByteArray &value);
