// The program killed while it saves an invoice, after the header is written
// and before the lines are: afterwards the register holds the invoice as it
// was before the save (whole, or not at all for a new one), never a header
// without its lines or with lines of two versions.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include "app/forms.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/rules/invoice_store.h"
#include "platform/table.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "support/test_env.h"

namespace {

// With the folder variable set, this executable runs as the saver child. The way variable chooses
// between the window ("window") and the rule ("rules").
const char* const kFolderVariable = "TV_SAVE_FOLDER";
const char* const kWayVariable = "TV_SAVE_WAY";
const QString kNumber = QStringLiteral("1/03/2009");

// Builds a line with 22 percent VAT and derived amounts. For example, 3 × 20 gives net 60, VAT
// 13.2 and gross 73.2.
invoicing::InvoiceLine line(int lp, const QString& name, double quantity, double unitNet) {
    invoicing::InvoiceLine l;
    l.lp = lp;
    l.name = name;
    l.quantity = quantity;
    l.vat = QStringLiteral("22");
    l.unit = QStringLiteral("szt");
    l.unitNet = unitNet;
    l.net = quantity * unitNet;
    l.vatAmount = *l.net * 0.22;
    l.gross = *l.net + *l.vatAmount;
    return l;
}

// The new version has three lines and the old one two, so a register with lines of both versions
// is easy to tell apart.
const QVector<invoicing::InvoiceLine> kOldLines = {line(1, "Stary papier", 2, 10),
                                                   line(2, "Stara usługa", 1, 5)};
const QVector<invoicing::InvoiceLine> kNewLines = {line(1, "Nowy papier", 3, 20),
                                                   line(2, "Nowa usługa", 1, 7), line(3, "Nowy druk", 5, 1)};

// The old header is stored with net 25 and the new one with 102, so a header from the interrupted
// save shows up in the comparison.
invoicing::InvoiceHeader header(tv::Currency net) {
    invoicing::InvoiceHeader h;
    h.number = kNumber;
    h.issueDate = h.saleDate = h.paymentDate = QDate(2009, 3, 5);
    h.paymentForm = QStringLiteral("gotówką");
    h.net = net;
    return h;
}

// The file layer's view of a kill: the process ends at once, whatever it
// holds in memory, the moment the first line is about to be written.
void dieBeforeTheLines() {
    // The function runs raise(SIGKILL) and is called by a temporary trigger placed before any
    // insert into wyst_pozycje. The kill therefore comes after the header is written and before
    // the first line is.
    sqlite3* db = tv::Database::instance().handle();
    sqlite3_create_function_v2(
        db, "tv_die", 0, SQLITE_UTF8, nullptr, [](sqlite3_context*, int, sqlite3_value**) { raise(SIGKILL); },
        nullptr, nullptr, nullptr);
    char* error = nullptr;
    if (sqlite3_exec(db,
                     "CREATE TEMP TRIGGER tv_die_before_lines BEFORE INSERT ON wyst_pozycje BEGIN SELECT "
                     "tv_die(); END",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        // Exit code 2 without printing "saving"; the parent then fails with the trigger's error
        // text in the output.
        std::printf("no trigger: %s\n", error);
        std::fflush(stdout);
        std::_Exit(2);
    }
}

// The saver: this same executable started again with the folder in the
// environment. It saves the new version of the invoice, through the invoice
// window's "Zapisz fakturę" or through the rule itself, and dies inside.
class Saver : public ::testing::Environment {
public:
    // Runs before any test. If the folder variable is missing, this is the normal test run and
    // nothing happens.
    void SetUp() override {
        const QString folder = qEnvironmentVariable(kFolderVariable);
        if (folder.isEmpty()) return;
        // Every Yes/No question is answered Yes, and every other message with Ok, so the save goes
        // on.
        tv::ui::setAnswerer([](const tv::ui::ShownMessage& m) {
            return m.buttons == tv::ui::Buttons::YesNo ? tv::ui::Answer::Yes : tv::ui::Answer::Ok;
        });
        QDir::setCurrent(folder);
        tv::Database::open(folder, tvtest::sourceDataDir());
        tv::ui::setDataDir(tvtest::sourceDataDir());
        const bool stored = invoicing::invoiceStored(kNumber);
        if (qEnvironmentVariable(kWayVariable) == QLatin1String("window")) {
            createForms();
            // With the stock version off, the window saves without the stock question of the other
            // test file.
            Form_fa10->CheckBox1->setChecked(false);
            // For a changed invoice the window loads the stored one, so the save replaces it
            // rather than adding one.
            if (stored)
                Form_fa1->WczytajFakture(kNumber);
            else
                Form_fa1->Edit5->setText(kNumber);
            tv::Table& lines = *Form_fa1->pozycje;
            lines.emptyTable();
            for (const invoicing::InvoiceLine& l : kNewLines) {
                lines.append();
                lines.fieldByName("Nazwa").setAsString(l.name);
                lines.fieldByName("Ilosc").setAsFloat(*l.quantity);
                lines.fieldByName("VAT").setAsString(l.vat);
                lines.fieldByName("Netto_jedn").setAsFloat(*l.unitNet);
                lines.post();
            }
            dieBeforeTheLines();
            // Printed and flushed just before saving. The parent requires this line and forbids
            // "saved".
            std::printf("saving\n");
            std::fflush(stdout);
            Form_fa1->SpeedButton2Click(Form_fa1->SpeedButton2);
        } else {
            dieBeforeTheLines();
            std::printf("saving\n");
            std::fflush(stdout);
            // The stored number is passed as the third argument when an invoice is being replaced,
            // and an empty string when it is new.
            invoicing::saveInvoice(header(tv::Currency::fromInt(102)), kNewLines,
                                   stored ? kNumber : QString());
        }
        std::printf("saved\n");
        std::fflush(stdout);
        // Reached only if no line insert fired the trigger. _Exit skips the test runner, and the
        // parent catches this by the output and the exit status.
        std::_Exit(0);
    }
};

// Registering at static initialisation makes SetUp run before the test runner starts, both in the
// parent and in the child.
const auto* const saver = ::testing::AddGlobalTestEnvironment(new Saver);

struct SaveCase {
    const char* name;
    const char* way; // "window" or "rules"
    bool storedBefore;
    friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }
};

class SaveKilled : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveKilled, BetweenHeaderAndLinesLeavesTheInvoiceAsItWas) {
    const SaveCase& c = GetParam();
    QTemporaryDir dir;
    tv::Database::open(dir.path(), tvtest::sourceDataDir());
    // The old version, stored before the child starts, for the changed cases.
    if (c.storedBefore) invoicing::saveInvoice(header(tv::Currency::fromInt(25)), kOldLines, QString());
    const std::optional<invoicing::InvoiceHeader> headerBefore = invoicing::loadHeader(kNumber);
    const QVector<invoicing::InvoiceLine> linesBefore = invoicing::loadLines(kNumber);
    ASSERT_EQ(headerBefore.has_value(), c.storedBefore);
    ASSERT_EQ(linesBefore.size(), c.storedBefore ? 2 : 0);
    // Closed so that the child process opens the database folder on its own.
    tv::Database::close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFolderVariable, dir.path());
    environment.insert(kWayVariable, c.way);
    // The window needs a Qt platform; offscreen needs no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    // The child is this same executable; with the folder variable set, Saver turns it into the
    // saver.
    process.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(process.waitForStarted(10000));
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray output = process.readAllStandardOutput();
    ASSERT_TRUE(output.contains("saving\n")) << output.constData();
    ASSERT_FALSE(output.contains("saved\n")) << "the save went through without writing a line";
    // A crash exit: the SIGKILL ended the child, not a normal return.
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit) << output.constData();

    // Reopened after the kill; the open must not throw on what the child left behind.
    ASSERT_NO_THROW(tv::Database::open(dir.path()));
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(tv::Database::instance().handle(), "PRAGMA integrity_check", -1, &check, nullptr),
        SQLITE_OK);
    // Every row of the integrity check must read "ok".
    while (sqlite3_step(check) == SQLITE_ROW)
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    // Header and lines must both equal the snapshot from before: the old version for a changed
    // invoice, nothing for a new one.
    EXPECT_EQ(invoicing::loadHeader(kNumber), headerBefore);
    EXPECT_EQ(invoicing::loadLines(kNumber), linesBefore);
    tv::Database::close();
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveKilled,
                         ::testing::Values(SaveCase{"NewFromTheWindow", "window", false},
                                           SaveCase{"ChangedFromTheWindow", "window", true},
                                           SaveCase{"NewThroughTheRule", "rules", false},
                                           SaveCase{"ChangedThroughTheRule", "rules", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
