/*
 * Starts the program and shuts it down in a fixed order: tables are registered and an interrupted
 * restore is finished before the database opens, and the forms are created after it. Shutdown
 * posts pending rows, then destroys the forms, then closes the database.
 */
#include "app/program.h"

#include "app/forms.h"
#include "app/start_screen.h"
#include "invoicing/archive.h"
#include "platform/table.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

void startProgram(const QString& workingFolder, const QString& dataDir) {
    tv::ui::setApplicationTitle(QStringLiteral("Tarvelino"));
    tv::ui::setHelpFile(QStringLiteral("KM550HELP.HLP"));
    tv::ui::setDataDir(dataDir);
    registerTables();
    finishInterruptedRestore(workingFolder);
    tv::Database::open(workingFolder, dataDir);
    createForms();
    Form_start->show();
}

void endProgram() {
    tv::ui::guard([] {
        // The shutdown also runs after a start that failed, when the database may never have
        // opened.
        if (tv::Database::isOpen())
            tv::Database::instance().postPendingRows(
                [](const tv::Error& e) { tv::ui::showErrorBox(e.message()); });
    });
    // Each step has its own guard, so a failure in one still lets the later steps run.
    tv::ui::guard([] { destroyForms(); });
    tv::ui::guard([] { tv::Database::close(); });
}
