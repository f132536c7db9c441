/*
 * Drives the invoice window's preview and print commands the way the operator gives them, and
 * checks what reaches the preview hook, the recording printer, the message log and the invoice
 * tables. SetUp sends previews into the previewed and previewPages vectors and print jobs into
 * printer. TearDown detaches both before the base fixture goes. The kinds and forms tables let the
 * first two tests loop over every printable kind with every print form. The remaining tests cover
 * refusals and failures: an unprintable kind, a missing buyer, a failed save, the stock question,
 * a missing printer and a copy the printer refuses.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "invoicing/reports/printout_fixture.h"
#include "invoicing/rules/invoice_store.h"
#include "platform/clock.h"
#include "platform/ui/report_preview.h"
#include "support/rows.h"

using namespace tv::report;
using tvtest::textOf;

namespace {

// Warning that both commands show when the chosen kind is neither entry of kinds. It is compared
// through fromUtf8 because it holds non-ASCII characters.
const char* const noPrintoutMessage =
    "Wydruk jest dostępny tylko dla dokumentów „faktura VAT” i „rachunek”. Wybierz rodzaj dokumentu.";
// Yes/no question that printing asks when no buyer is set. The preview never shows it.
const char* const noBuyerQuestion = "Nie wybrano nabywcy. Czy wydrukować dokument bez danych nabywcy?";
// Question asked before stock is deducted in the stock version. The tests compare it exactly,
// spacing included, so it must match the window's text character for character.
const char* const stockQuestion = "Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?";

// A document kind, the report it prints on and the label of its copy caption.
struct Kind {
    const char* name;
    // Pointer to member, applied to the live window as Form_fa1->*button, so the table can be
    // built before any window exists.
    QRadioButton* TForm_fa1::*button;
    // A function rather than a pointer value, so the global form is read when a test calls it, not
    // when the array is initialized.
    Report* (*report)();
    // Name of the page item that carries the copy caption. textOf reads it from a laid-out page.
    const char* captionLabel;
    // Expected name of every print job for this kind, the same for each copy.
    const char* jobTitle;
};

// The two printable kinds. The kind behind RadioButton3 has no printout and is covered by its own
// test.
const Kind kinds[] = {
    {"faktura VAT", &TForm_fa1::RadioButton1, [] { return &Form_fa6->QuickRep1; }, "QRLabel25",
     "Faktura VAT 7/03/2024"},
    {"rachunek", &TForm_fa1::RadioButton4, [] { return &Form_fa7->QuickRep1; }, "QRLabel48",
     "Rachunek 7/03/2024"},
};

// A print form, the preview's caption and the caption of every copy.
struct Form {
    const char* name;
    QRadioButton* TForm_fa1::*button;
    // Caption of the single preview page. The preview shows one page even for forms that print
    // several copies.
    QString preview;
    // One entry per print job, in job order, so its size is the expected job count. For example,
    // "Oryginał i 2 kopie" gives three jobs captioned Oryginał, Kopia, Kopia.
    QStringList copies;
};

// The uncaptioned form expects an empty caption in the preview and on its one copy. The doubled
// backslashes are C escapes for a single backslash.
const Form forms[] = {
    {"Oryginał i kopia", &TForm_fa1::RadioButton6, "Oryginał", {"Oryginał", "Kopia"}},
    {"Oryginał i 2 kopie", &TForm_fa1::RadioButton7, "Oryginał", {"Oryginał", "Kopia", "Kopia"}},
    {"Bez napisu (1x)", &TForm_fa1::RadioButton5, "", {""}},
    {"Oryginał\\kopia (2x)",
     &TForm_fa1::RadioButton2,
     "Oryginał \\ Kopia",
     {"Oryginał \\ Kopia", "Oryginał \\ Kopia"}},
};

using tvtest::rowCount;

// Scans towary.DB row by row and returns the Magazyn of the first row whose Nazwa matches. It
// returns -1 when no row matches, which keeps missing goods apart from zero stock.
double stockOf(const QString& goods) {
    tv::Table t(QStringLiteral("towary.DB"));
    t.open();
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName("Nazwa").asString() == goods) return t.fieldByName("Magazyn").asFloat();
    return -1;
}

} // namespace

// The window's two commands as the operator gives them: previews land in the
// hook instead of a window, print jobs in a recording printer.
class InvoicePrintCommands : public tvtest::PrintedInvoiceFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first so the window and tables exist before the hooks are attached.
        PrintedInvoiceFixture::SetUp();
        tv::ui::setPreviewHook([this](Report& report, const QVector<LaidOutPage>& pages) {
            previewed.append(&report);
            previewPages.append(pages);
        });
        setPrintSink(&printer);
        // Messages shown while setting up are dropped, so the tests' messages().isEmpty() checks
        // see only what the command under test showed.
        tv::ui::clearShownMessages();
    }
    // The hook captures this and the sink points at a member, so both are detached before the
    // fixture is destroyed. Otherwise later tests would reach a dead object.
    void TearDown() override {
        setPrintSink(nullptr);
        tv::ui::setPreviewHook({});
        PrintedInvoiceFixture::TearDown();
    }

    // Every yes/no question gets the given answer and every other message gets Ok, so plain
    // warnings never block a command.
    static void answerEveryQuestion(tv::ui::Answer answer) {
        tv::ui::setAnswerer([answer](const tv::ui::ShownMessage& m) {
            return m.buttons == tv::ui::Buttons::YesNo ? answer : tv::ui::Answer::Ok;
        });
    }

    // What the window shows, to see that a refused command changed nothing.
    struct WindowState {
        QString number;
        int counter;
        bool printed;
        bool saved;
        int lines;
        // Defaulted comparison, member by member over all five fields, so a single == tells
        // whether anything visible changed.
        friend bool operator==(const WindowState&, const WindowState&) = default;
    };
    // Snapshot of the number field, the invoice counter, the printed and saved flags, and the line
    // count.
    static WindowState windowState() {
        return {Form_fa1->Edit5->text(), Form_fa1->LicznikFaktur, Form_fa1->Wydrukowana, Form_fa1->Zapisana,
                Form_fa1->pozycje->recordCount()};
    }

    QVector<Report*> previewed;
    // One entry per preview, each holding that preview's laid-out pages, in the same order as
    // previewed.
    QVector<QVector<LaidOutPage>> previewPages;
    // Records each job's pages and name. An empty name acts as no printer, and failFromJob makes
    // jobs from that zero-based index on fail, with -1 meaning none fail.
    tvtest::RecordingPrinter printer;
};

TEST_F(InvoicePrintCommands, PreviewShowsTheChosenDocumentUnderThePreviewCaption) {
    for (const Kind& kind : kinds)
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(kind.name) + " / " + form.name);
            chooseKind(Form_fa1->*kind.button);
            choosePrintForm(Form_fa1->*form.button);
            // Both vectors are cleared for each combination, so index 0 is always this
            // combination's preview.
            previewed.clear();
            previewPages.clear();
            Form_fa1->SpeedButton3Click(Form_fa1);
            ASSERT_EQ(previewed.size(), 1);
            // Compares report pointers, which proves the kind picked the right form's report and
            // not just similar text.
            EXPECT_EQ(previewed[0], kind.report());
            ASSERT_EQ(previewPages[0].size(), 1);
            const LaidOutPage& page = previewPages[0][0];
            EXPECT_EQ(textOf(page, kind.captionLabel), form.preview);
            EXPECT_EQ(textOf(page, "issuerName"), "Jan Kowalski");
            EXPECT_EQ(textOf(page, "numberValue"), "7/03/2024");
        }
    // A preview prints nothing, saves nothing and leaves the invoice as it was.
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(rowCount("wyst_faktury.db"), 0);
    EXPECT_FALSE(Form_fa1->Wydrukowana);
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 3);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(InvoicePrintCommands, EachPrintFormGoesOutInItsCopiesOneJobEachWithItsCaption) {
    for (const Kind& kind : kinds)
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(kind.name) + " / " + form.name);
            chooseKind(Form_fa1->*kind.button);
            choosePrintForm(Form_fa1->*form.button);
            printer.jobs.clear();
            printer.jobNames.clear();
            // jobs and jobNames are cleared above for each combination, so job index copy lines up
            // with form.copies[copy].
            EXPECT_TRUE(Form_fa1->printDocument());
            // ASSERT rather than EXPECT stops this combination before the loop indexes into
            // form.copies out of range.
            ASSERT_EQ(printer.jobs.size(), form.copies.size());
            for (int copy = 0; copy < printer.jobs.size(); ++copy) {
                ASSERT_EQ(printer.jobs[copy].size(), 1);
                const LaidOutPage& page = printer.jobs[copy][0];
                EXPECT_EQ(textOf(page, kind.captionLabel), form.copies[copy]) << copy;
                EXPECT_EQ(textOf(page, "issuerName"), "Jan Kowalski");
                EXPECT_EQ(printer.jobNames[copy], kind.jobTitle);
            }
        }
    EXPECT_TRUE(previewed.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(InvoicePrintCommands, WithoutAPrintableKindBothCommandsSaySoAndDoNothingElse) {
    // RadioButton3 is the kind without a printout, and nullptr means no kind is chosen at all.
    // Both must be refused in the same way.
    for (QRadioButton* kind : {Form_fa1->RadioButton3, static_cast<QRadioButton*>(nullptr)}) {
        SCOPED_TRACE(kind ? "faktura VAT RR" : "no kind");
        chooseKind(kind);
        const WindowState before = windowState();
        // SpeedButton3Click is the preview and SpeedButton4Click is the print. Messages are
        // cleared before each command so each one is seen to show exactly one warning.
        for (auto command : {&TForm_fa1::SpeedButton3Click, &TForm_fa1::SpeedButton4Click}) {
            tv::ui::clearShownMessages();
            (Form_fa1->*command)(Form_fa1);
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(messages()[0].text, QString::fromUtf8(noPrintoutMessage));
            EXPECT_EQ(messages()[0].caption, "Uwaga");
        }
        EXPECT_TRUE(previewed.isEmpty());
        EXPECT_TRUE(printer.jobs.isEmpty());
        EXPECT_EQ(rowCount("wyst_faktury.db"), 0);
        // The snapshot is taken before both commands, so neither of them may change the window.
        EXPECT_TRUE(windowState() == before);
    }
}

TEST_F(InvoicePrintCommands, WithoutABuyerPrintingAsksFirstAndNoStopsIt) {
    Form_fa1->chosenCustomer.reset();
    setText(Form_fa1->ComboBox3, "");
    // Every yes/no question is answered No, so the buyer question below stops the print.
    answerEveryQuestion(tv::ui::Answer::No);
    const WindowState before = windowState();
    Form_fa1->SpeedButton4Click(Form_fa1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(noBuyerQuestion));
    EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::YesNo);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(rowCount("wyst_faktury.db"), 0);
    EXPECT_TRUE(windowState() == before);
    // A customer who has since left the register counts as none.
    Form_fa1->chosenCustomer = 99;
    tv::ui::clearShownMessages();
    Form_fa1->SpeedButton4Click(Form_fa1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(noBuyerQuestion));
    // The preview shows the empty buyer block without asking.
    tv::ui::clearShownMessages();
    Form_fa1->SpeedButton3Click(Form_fa1);
    EXPECT_TRUE(messages().isEmpty());
    // One preview in total confirms that the refused prints above produced none.
    ASSERT_EQ(previewPages.size(), 1);
    // No QRMemo2 item on the page means the buyer block is laid out empty.
    EXPECT_TRUE(previewPages[0][0].itemsNamed("QRMemo2").isEmpty());
}

TEST_F(InvoicePrintCommands, AnInvoiceThatIsNotSavedIsNeverPrinted) {
    // A customer picker whose text names no customer: the save refuses the
    // invoice, and the command ends there with the invoice still on screen.
    Form_fa1->chosenCustomer.reset();
    // The customer picker's text matches no customer, so the save refuses before printing.
    setText(Form_fa1->ComboBox3, "NIEMA");
    const WindowState before = windowState();
    Form_fa1->SpeedButton4Click(Form_fa1);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(rowCount("wyst_faktury.db"), 0);
    EXPECT_TRUE(windowState() == before);
    // No buyer question may appear, which shows the refusal came from the save and not from the
    // missing-buyer path.
    for (const tv::ui::ShownMessage& m : messages())
        EXPECT_NE(m.text, QString::fromUtf8(noBuyerQuestion));
}

TEST_F(InvoicePrintCommands, WithoutAPrinterTheCopiesAreOfferedAsOnePdf) {
    // An empty printer name means no printer, which turns printing into the PDF offer. The file
    // dialog is answered with path.
    printer.name.clear();
    const QString path = workingFolder() + "/faktura.pdf";
    tv::ui::setFileAnswerer([&](const tv::ui::FileDialogRequest&) { return path; });
    // RadioButton7 prints three copies, so the PDF must have three pages.
    choosePrintForm(Form_fa1->RadioButton7);
    EXPECT_TRUE(Form_fa1->printDocument());
    EXPECT_TRUE(printer.jobs.isEmpty());
    // The offer is the only message shown, so no buyer or stock question intervened.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(tv::ui::noPrinterMessage));
    ASSERT_TRUE(QFileInfo::exists(path));

    // One page per copy, each under its caption, with every text of the invoice.
    auto page = [&](int n) {
        // -f and -l with the same number extract just page n, and "-" sends the text to standard
        // output.
        return tvtest::runTool("pdftotext", {"-enc", "UTF-8", "-layout", "-f", QString::number(n), "-l",
                                             QString::number(n), path, "-"});
    };
    EXPECT_TRUE(tvtest::runTool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+3")));
    EXPECT_TRUE(page(1).contains("Oryginał"));
    for (int n : {2, 3}) {
        EXPECT_TRUE(page(n).contains("Kopia")) << n;
        // Copy pages must not carry the original's caption, so each page was laid out with its own
        // caption.
        EXPECT_FALSE(page(n).contains("Oryginał")) << n;
    }
    const QString first = page(1);
    for (const char* text :
         {"Faktura VAT", "NR 7/03/2024", "Drukarnia Tarvelino Sp. z o.o.", "Agencja Reklamowa „Aga”",
          "NIP: 676-10-20-300 \u2022 REGON: 350123456", "Ulotki A5 kolorowe", "Ogółem wg. stawek VAT:",
          "trzy tysiące pięćset dwa zł 00\\100", "do odbioru faktury VAT:", "Dziękujemy"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    // Bold and bold italic texts print in the bold faces, embedded.
    const QString fonts = tvtest::runTool("pdffonts", {path});
    // The trailing spaces in two names stop indexOf from matching a longer face that begins with
    // the same text, such as Bold inside BoldItalic.
    for (const char* face : {"LiberationSerif-Bold ", "LiberationSerif-BoldItalic", "LiberationSerif-Italic",
                             "LiberationSerif "}) {
        const qsizetype at = fonts.indexOf(QString::fromLatin1(face));
        ASSERT_GE(at, 0) << face << "\n" << fonts.toStdString();
        // Keeps only the pdffonts row from the match to the end of that line and looks for a yes
        // column in it.
        EXPECT_TRUE(fonts.mid(at).section('\n', 0, 0).contains(" yes ")) << face;
    }
}

TEST_F(InvoicePrintCommands, ADeclinedPdfOrARefusedCopyReportsThePrintAsNotDone) {
    printer.name.clear();
    // With no printer, answering No to the PDF offer declines it. printDocument then returns false
    // after showing just the offer.
    answerEveryQuestion(tv::ui::Answer::No);
    EXPECT_FALSE(Form_fa1->printDocument());
    EXPECT_EQ(messages().size(), 1);

    printer.name = "HP LaserJet";
    // With failFromJob at 1, job 0 is recorded and job 1 fails, hence exactly one recorded job
    // below.
    printer.failFromJob = 1;
    tv::ui::clearShownMessages();
    EXPECT_FALSE(Form_fa1->printDocument());
    EXPECT_EQ(printer.jobs.size(), 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(tv::ui::printFailedMessage));
}

TEST_F(InvoicePrintCommands, NoToTheStockQuestionCancelsTheWholePrint) {
    tv::Table goods(QStringLiteral("towary.DB"));
    goods.open();
    tvtest::addRow(goods,
                   {{"Nazwa", "Ulotki A5 kolorowe"}, {"Nr", "1"}, {"Id", "ULOTKI"}, {"Magazyn", "5000"}});
    setChecked(Form_fa10->CheckBox1, true); // "wersja magazynowa"
    answerEveryQuestion(tv::ui::Answer::No);
    const WindowState before = windowState();
    Form_fa1->SpeedButton4Click(Form_fa1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(stockQuestion));
    EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::YesNo);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(rowCount("wyst_faktury.db"), 0);
    EXPECT_EQ(rowCount("rozchody.db"), 0);
    EXPECT_EQ(stockOf("Ulotki A5 kolorowe"), 5000);
    EXPECT_TRUE(Form_fa1->storedNumber.isEmpty());
    // The same invoice stays on screen: no "Nowa faktura".
    EXPECT_TRUE(windowState() == before);
    EXPECT_EQ(Form_fa1->ComboBox3->currentText(), "AGA");
}

TEST_F(InvoicePrintCommands, ACopyThatFailsLeavesTheInvoiceSavedOnScreenForAnotherTry) {
    setChecked(Form_fa10->CheckBox1, false); // no stock question
    // RadioButton6 prints two copies, so with failFromJob at 1 the original goes out and the copy
    // fails.
    choosePrintForm(Form_fa1->RadioButton6);
    const WindowState before = windowState();
    printer.failFromJob = 1;
    Form_fa1->SpeedButton4Click(Form_fa1);
    EXPECT_EQ(printer.jobs.size(), 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(tv::ui::printFailedMessage));
    // Saved, not printed, and still on screen: no "Nowa faktura".
    EXPECT_TRUE(invoicing::invoiceStored("7/03/2024"));
    EXPECT_EQ(rowCount("wyst_faktury.db"), 1);
    EXPECT_FALSE(Form_fa1->Wydrukowana);
    EXPECT_TRUE(Form_fa1->Zapisana);
    EXPECT_EQ(Form_fa1->storedNumber, "7/03/2024");
    EXPECT_EQ(Form_fa1->Edit5->text(), before.number);
    EXPECT_EQ(Form_fa1->LicznikFaktur, before.counter);
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 3);
    EXPECT_EQ(Form_fa1->ComboBox3->currentText(), "AGA");

    // Once the printer works again, the same invoice prints whole, is kept
    // once under its number, and the next invoice follows.
    printer.failFromJob = -1;
    printer.jobs.clear();
    tv::ui::clearShownMessages();
    Form_fa1->SpeedButton4Click(Form_fa1);
    EXPECT_TRUE(messages().isEmpty());
    // The retry sends every copy again, not just the copy that failed.
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_EQ(textOf(printer.jobs[0][0], "QRLabel25"), "Oryginał");
    EXPECT_EQ(textOf(printer.jobs[1][0], "QRLabel25"), "Kopia");
    // Still one row, so printing an already saved invoice does not store it twice.
    EXPECT_EQ(rowCount("wyst_faktury.db"), 1);
    // Only a full print moves on to a new invoice. The counter advances by one, the number is
    // reformatted for today, the lines are emptied and the saved-invoice marker is cleared.
    EXPECT_EQ(Form_fa1->LicznikFaktur, before.counter + 1);
    EXPECT_EQ(Form_fa1->Edit5->text(), Form_fa1->FormatujNumer(before.counter + 1, tv::today()));
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 0);
    EXPECT_FALSE(Form_fa1->Wydrukowana);
    EXPECT_TRUE(Form_fa1->storedNumber.isEmpty());
}

// Without a printer, "Tak" to the PDF and then a cancelled or unwritable file
// is no print: the invoice stays saved on screen and no new one starts.
TEST_F(InvoicePrintCommands, APdfNotWrittenInsteadOfPrintingLeavesTheInvoiceOnScreen) {
    setChecked(Form_fa10->CheckBox1, false); // no stock question
    printer.name.clear();
    answerEveryQuestion(tv::ui::Answer::Yes);
    // The folder "brak" does not exist, so writing the PDF there must fail.
    const QString unwritable = workingFolder() + "/brak/faktura.pdf";
    for (const QString& chosen : {QString(), unwritable}) {
        SCOPED_TRACE(chosen.toStdString());
        // The answerer captures chosen by reference, and it is only called inside this iteration.
        tv::ui::setFileAnswerer([&](const tv::ui::FileDialogRequest&) { return chosen; });
        tv::ui::clearShownMessages();
        const WindowState before = windowState();
        Form_fa1->SpeedButton4Click(Form_fa1);
        // On the second pass the invoice is already stored from the first, and it stays stored.
        EXPECT_TRUE(invoicing::invoiceStored("7/03/2024"));
        EXPECT_FALSE(Form_fa1->Wydrukowana);
        EXPECT_EQ(Form_fa1->Edit5->text(), before.number);
        EXPECT_EQ(Form_fa1->LicznikFaktur, before.counter);
        EXPECT_EQ(Form_fa1->pozycje->recordCount(), 3);
        EXPECT_EQ(messages().first().text, QString::fromUtf8(tv::ui::noPrinterMessage));
        // A cancelled dialog ends with a warning, while a file that cannot be written ends with an
        // error.
        EXPECT_EQ(messages().last().icon, chosen.isEmpty() ? tv::ui::Icon::Warning : tv::ui::Icon::Error);
    }
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    // Resetting the answerer drops the lambda that refers to the loop's variable, which no longer
    // exists after the loop.
    tv::ui::setFileAnswerer(nullptr);
}
