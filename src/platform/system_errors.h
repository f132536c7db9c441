#pragma once

#include <QString>

namespace tv {

// A system error (an errno value) as a Polish sentence fragment the operator
// can act on: "brak miejsca na dysku", "plik jest zajęty przez inny program".
// An error without a sentence of its own is named by its number.
QString systemErrorText(int error);

} // namespace tv
