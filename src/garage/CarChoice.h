#pragma once

#include <QMap>
#include <QString>
#include <functional>

// What the car model pickers hand back, as text values: the displacement list answers
// {"text", "id"}, the series list {"text", "id"} with the series name in front, and the brand
// list {"brand", "type", "id"}.
using CarChoice = QMap<QString, QString>;
using CarChoiceBlock = std::function<void(const CarChoice &choice)>;
