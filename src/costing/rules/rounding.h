#pragma once

#include <QString>

// Rounds a money amount to two decimals, half away from zero, by way of the
// decimal text of the amount x 1000 (the third decimal alone decides).
double Zaokraglij(double x);

namespace costing::detail {
// Zaokraglij worked wholly through the texts, as it is defined; Zaokraglij
// itself reads the digits it needs without them wherever that gives the same
// double, and the tests hold the two together.
double zaokraglijViaText(double x);
} // namespace costing::detail

// True when the text converts with StrToFloat / StrToCurr; never raises.
bool CzyLiczba(QString text);
bool CzyKwota(QString text);
