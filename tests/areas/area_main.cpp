#include <gtest/gtest.h>

#include <QApplication>

#include "costing/rules/costing_tables.h"
#include "invoicing/rules/invoicing_tables.h"
#include "platform/table.h"
#include "support/test_env.h"

// One offscreen application for the forms of one area, linked without the
// other area and without the program that joins them: the tables of both
// areas are registered from the rules, which the two areas share.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tv::registerLayouts(costing::costingTables());
    tv::registerLayouts(invoicing::invoicingTables());
    tvtest::usePolishSettings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
