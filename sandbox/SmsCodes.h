#pragma once

#include <QString>

// The SMS codes the sandbox has "texted", by phone number, waiting to be used.
namespace SmsCodes {

// A mainland mobile number: 11 ASCII digits starting with "1".
bool isPhoneNumber(const QString &phone);

void remember(const QString &phone, const QString &code);

// Takes the code of a number if it matches; a code serves once.
bool take(const QString &phone, const QString &code);

} // namespace SmsCodes
