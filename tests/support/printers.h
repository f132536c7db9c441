#pragma once

#include <ostream>

#include <QString>

#include "support/printers.h"

QT_BEGIN_NAMESPACE
// QString values in failure messages as quoted text: GoogleTest finds this
// printer beside QString, so every test that includes it shows the same.
QT_END_NAMESPACE
