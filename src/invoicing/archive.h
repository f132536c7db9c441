#pragma once

#include <QString>

// At start, before the tables are opened: a restore that a killed program
// left half-done is finished or undone, and the operator is told which;
// what a killed archive or restore left in the working folder goes.
void finishInterruptedRestore(const QString& workingFolder);
