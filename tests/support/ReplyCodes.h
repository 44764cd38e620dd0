#pragma once

#include <QByteArray>
#include <QList>

// Values of a reply's "code" as servers have sent them, and whether each one means 0. Only
// the number 0 and the text "0" do; everything else, however close, is a refusal. The screens
// that read "code" run every row.
struct ReplyCode
{
    const char *name;
    QByteArray json;
    bool zero;

    // A reply envelope with this code, a message and data.
    QByteArray reply(const QByteArray &msg, const QByteArray &dataJson) const
    {
        return "{\"code\":" + json + ",\"msg\":\"" + msg + "\",\"data\":" + dataJson + "}";
    }
};

inline QList<ReplyCode> replyCodes()
{
    return {
        {"number 0", "0", true},
        {"text 0", "\"0\"", true},
        {"number 1", "1", false},
        {"negative", "-1", false},
        {"word", "\"error\"", false},
        {"empty text", "\"\"", false},
        {"text 00", "\"00\"", false},
        {"text with a space", "\" 0\"", false},
        {"text 1e30", "\"1e30\"", false},
        {"number 1e30", "1e30", false},
        {"2 to the 32", "4294967296", false},
        {"fraction", "0.5", false},
        {"false", "false", false},
        {"null", "null", false},
        {"object", "{}", false},
        {"array", "[0]", false},
    };
}
