#pragma once

#include <QString>

// The SMS codes the sandbox has "texted", by phone number, waiting to be used.
namespace SmsCodes {

// A random code of capital letters and digits, without those easily misread (0/O, 1/I/L).
QString readableCode(int length);

// A mainland mobile number: 11 ASCII digits starting with "1".
bool isPhoneNumber(const QString &phone);

void remember(const QString &phone, const QString &code);

// Takes the code of a number if it matches; a code serves once.
bool take(const QString &phone, const QString &code);

} // namespace SmsCodes
