/*
 * Turns request data from the wire into parameters and files. decodeForm handles urlencoded text.
 * parseMultipart handles form-data bodies and uses headerParameters twice: to read the boundary
 * from Content-Type, and to read each part's name and filename from its Content-Disposition. file
 * then looks up parts after parsing.
 */
#include "SandboxRequest.h"

const SandboxFile *SandboxRequest::file(const QString &name) const
{
    // Parts are searched in body order, so the first one with the name wins.
    for (const SandboxFile &f : files) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

QMap<QString, QString> decodeForm(const QByteArray &encoded)
{
    QMap<QString, QString> result;
    const QList<QByteArray> pairs = encoded.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        // Split at the first "=": "a=b=c" gives key "a" and value "b=c", and "flag" alone gives an
        // empty value.
        const int eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // "+" is a space only before decoding; an encoded "%2B" stays a plus sign.
        key.replace('+', ' ');
        value.replace('+', ' ');
        const QString k = QString::fromUtf8(QByteArray::fromPercentEncoding(key));
        // A pair whose key is empty after decoding, such as "=x", is dropped.
        if (k.isEmpty())
            continue;
        result.insert(k, QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return result;
}

QMap<QByteArray, QByteArray> headerParameters(const QByteArray &value)
{
    QMap<QByteArray, QByteArray> result;
    // A hand-written single pass, because quoted values may contain ";". For `form-data; name="a";
    // filename="b.jpg"` the result is {"": "form-data", "name": "a", "filename": "b.jpg"}.
    int i = 0;
    const int n = value.size();
    bool first = true;
    while (i < n) {
        while (i < n && (value[i] == ' ' || value[i] == '\t' || value[i] == ';'))
            ++i;
        if (i >= n)
            break;
        QByteArray name;
        while (i < n && value[i] != '=' && value[i] != ';')
            name += value[i++];
        name = name.trimmed().toLower();
        QByteArray val;
        if (i < n && value[i] == '=') {
            ++i;
            while (i < n && (value[i] == ' ' || value[i] == '\t'))
                ++i;
            if (i < n && value[i] == '"') {
                ++i;
                while (i < n && value[i] != '"') {
                    // A backslash takes the next byte as it is, so \" stays inside the value.
                    if (value[i] == '\\' && i + 1 < n)
                        ++i;
                    val += value[i++];
                }
                // Anything between the closing quote and the next ";" is dropped.
                ++i;   // closing quote
                while (i < n && value[i] != ';')
                    ++i;
            } else {
                while (i < n && value[i] != ';')
                    val += value[i++];
                val = val.trimmed();
            }
            result.insert(name, val);
        } else if (first) {
            result.insert(QByteArray(), name);
        } else {
            result.insert(name, QByteArray());
        }
        first = false;
    }
    return result;
}

bool parseMultipart(const QByteArray &body, const QByteArray &contentType,
                    QMap<QString, QString> *params, QList<SandboxFile> *files, QString *error)
{
    // `multipart/form-data; boundary=XyZ` gives "XyZ", so the delimiter line is "--XyZ".
    const QByteArray boundary = headerParameters(contentType).value("boundary");
    if (boundary.isEmpty()) {
        *error = QStringLiteral("multipart body without a boundary");
        return false;
    }
    const QByteArray delimiter = "--" + boundary;
    // Later delimiters include the CRLF before them, so the line break that ends a part's content
    // is not part of the content.
    const QByteArray nextDelimiter = "\r\n" + delimiter;

    // Any preamble before the first delimiter is skipped.
    int pos = body.indexOf(delimiter);
    if (pos < 0) {
        *error = QStringLiteral("multipart body without its boundary");
        return false;
    }
    pos += delimiter.size();
    for (;;) {
        // "--" right after a delimiter closes the body; anything after it is ignored.
        if (body.mid(pos, 2) == "--")
            return true;   // closing delimiter
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.mid(pos, 2) != "\r\n") {
            *error = QStringLiteral("malformed multipart delimiter line");
            return false;
        }
        pos += 2;
        // A part ends at the next delimiter. Without one the whole parse fails, but the parameters
        // and files already added stay.
        const int end = body.indexOf(nextDelimiter, pos);
        if (end < 0) {
            *error = QStringLiteral("multipart body ends inside a part");
            return false;
        }
        const QByteArray part = body.mid(pos, end - pos);
        pos = end + nextDelimiter.size();

        QByteArray headerBlock;
        QByteArray content;
        // A part without headers starts straight with its blank line.
        if (part.startsWith("\r\n")) {
            content = part.mid(2);
        } else {
            const int split = part.indexOf("\r\n\r\n");
            if (split < 0) {
                *error = QStringLiteral("multipart part without a header end");
                return false;
            }
            headerBlock = part.left(split);
            content = part.mid(split + 4);
        }

        QByteArray disposition;
        QByteArray partType;
        // Lines are split at LF, and trimmed() removes the CR left at their end.
        for (const QByteArray &line : headerBlock.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition")
                disposition = value;
            else if (name == "content-type")
                partType = value;
        }
        const QMap<QByteArray, QByteArray> dispo = headerParameters(disposition);
        const QString name = QString::fromUtf8(dispo.value("name"));
        // pos is already past this part's delimiter, so skipping it moves to the next part.
        if (name.isEmpty())
            continue;   // a part without a name cannot be a form field
        // A filename parameter, even an empty one, makes the part a file.
        if (dispo.contains("filename")) {
            SandboxFile file;
            file.name = name;
            file.fileName = QString::fromUtf8(dispo.value("filename"));
            file.contentType = QString::fromLatin1(partType);
            file.data = content;
            files->append(file);
        } else {
            // A later field with the same name replaces an earlier one.
            params->insert(name, QString::fromUtf8(content));
        }
    }
}
