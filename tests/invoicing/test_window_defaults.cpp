/*
 * Tests how the invoice window remembers its choices in ustmain.txt. WczytajUstawienia reads six
 * lines: three texts for ComboBox1, ComboBox4 and ComboBox7, then the sale-month flag, the
 * document kind and the print form. If the file is missing, it first writes the file from the
 * window. ZapiszUstawienia writes the same lines back. The tests also cover a path that cannot be
 * opened and the administration window's Memo1, which holds each settings file in turn.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>

#include "invoicing/admin_support.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "support/printers.h"

using admintest::cp1250Lines;
using admintest::readBytes;
using admintest::writeBytes;

namespace {

// The two texts reported when ustmain.txt can be neither written nor read.
const QString kNotFound = QStringLiteral("Nie znaleziono pliku 'ustmain.txt'");
const QString kCannotWrite = QStringLiteral("Nie można zaktualizowac pliku 'ustmain.txt'");

// Radio buttons for document-kind codes 0, 1 and 2 of the fifth line, in code order.
QRadioButton* documentKindButton(int code) {
    QRadioButton* kinds[] = {Form_fa1->RadioButton1, Form_fa1->RadioButton3, Form_fa1->RadioButton4};
    return kinds[code];
}

// Radio buttons for print-form codes 0 to 3 of the sixth line: RadioButton6, 5, 2 and 7, in that
// order.
QRadioButton* printFormButton(int code) {
    QRadioButton* forms[] = {Form_fa1->RadioButton6, Form_fa1->RadioButton5, Form_fa1->RadioButton2,
                             Form_fa1->RadioButton7};
    return forms[code];
}

class WindowDefaults : public admintest::InvoicingFixture {};

} // namespace

TEST_F(WindowDefaults, WithoutAFileTheReaderWritesOneFromTheWindowAndShowsIt) {
    // With no ustmain.txt, the reader writes the file from what the window shows, including the
    // term typed here. It then loads that file back.
    Form_fa1->ComboBox4->setEditText("9/05/2024");
    Form_fa1->WczytajUstawienia();
    // The third line is empty and the three choices are written as zeros.
    EXPECT_EQ(readBytes(file("ustmain.txt")),
              QByteArray("got\xF3wk\xB9\r\n9/05/2024\r\n\r\n0\r\n0\r\n0\r\n"));
    EXPECT_EQ(Form_fa1->ComboBox1->currentText(), QString("gotówką"));
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), QString("9/05/2024"));
    EXPECT_FALSE(Form_fa1->CheckBox1->isChecked());
    EXPECT_TRUE(Form_fa1->RadioButton1->isChecked());
    EXPECT_TRUE(Form_fa1->RadioButton6->isChecked());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowDefaults, TheSixLinesGoToTheirControls) {
    struct Case {
        QStringList lines;
        bool saleMonth;
        int kind;
        int form;
    };
    // Reading the cases together: the box is checked for any fourth line but "0", including "tak"
    // and a missing line. A fifth line of 0 or 1 picks that kind, while "2", "3", "x" and a
    // missing line pick kind 2. A sixth line of 0 to 2 picks that form, while "3", "7" and a
    // missing line pick form 3.
    const Case cases[] = {
        {{"czekiem", "7 dni", "Poczta", "0", "0", "0"}, false, 0, 0},
        {{"przelewem ", "Inne", "Servisco", "1", "1", "1"}, true, 1, 1},
        {{"zapłacono przelewem", "30 dni", "", "tak", "2", "2"}, true, 2, 2},
        {{"za pobraniem", "14 dni", "Przesyłka kurierska", "0", "3", "3"}, false, 2, 3},
        {{"wekslem", "Zgodnie z umową", "", "0", "x", "7"}, false, 2, 3},
        // Three lines: the sale month checked, a bill, two copies.
        {{"kartą płatniczą", "5/03/2009", "Poczta"}, true, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        writeBytes(file("ustmain.txt"), cp1250Lines(c.lines));
        Form_fa1->WczytajUstawienia();
        // The texts come through unchanged, a trailing blank included.
        EXPECT_EQ(Form_fa1->ComboBox1->currentText(), c.lines[0]);
        EXPECT_EQ(Form_fa1->ComboBox4->currentText(), c.lines[1]);
        EXPECT_EQ(Form_fa1->ComboBox7->currentText(), c.lines[2]);
        EXPECT_EQ(Form_fa1->CheckBox1->isChecked(), c.saleMonth);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(documentKindButton(k)->isChecked(), k == c.kind) << k;
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(printFormButton(f)->isChecked(), f == c.form) << f;
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(WindowDefaults, TheChoicesSurviveClosingAndReopeningByteForByte) {
    // Three files of CP1250 bytes with CRLF line ends. Each must come out of ZapiszUstawienia
    // unchanged after being read.
    const QByteArray files[] = {
        "wpisana r\xEA\x63znie\r\n30 dni\r\nPrzesy\xB3ka kurierska\r\n1\r\n2\r\n3\r\n",
        "przelewem \r\n5/03/2009\r\n\r\n0\r\n1\r\n2\r\n",
        "got\xF3wk\xB9\r\nZgodnie z umow\xB9\r\nPoczta\r\n1\r\n0\r\n1\r\n",
    };
    for (const QByteArray& bytes : files) {
        writeBytes(file("ustmain.txt"), bytes);
        Form_fa1->WczytajUstawienia();
        // Other choices in between, then the remembered ones back.
        Form_fa1->ComboBox1->setEditText("czekiem");
        Form_fa1->RadioButton3->setChecked(true);
        Form_fa1->RadioButton5->setChecked(true);
        Form_fa1->WczytajUstawienia();
        // Removing the file means the bytes compared next come from ZapiszUstawienia alone.
        QFile::remove(file("ustmain.txt"));
        Form_fa1->ZapiszUstawienia();
        EXPECT_EQ(readBytes(file("ustmain.txt")), bytes);
    }
    // Across a restart too.
    restart();
    Form_fa1->WczytajUstawienia();
    EXPECT_EQ(Form_fa1->ComboBox1->currentText(), QString("gotówką"));
    EXPECT_EQ(Form_fa1->ComboBox7->currentText(), QString("Poczta"));
    EXPECT_TRUE(Form_fa1->RadioButton5->isChecked());
}

TEST_F(WindowDefaults, AFileThatCanBeNeitherReadNorWrittenIsReportedAndTheWindowGoesOn) {
    // A folder with the file's name can be neither written nor read. The failed write is reported
    // first, with an empty caption, then the missing file, and the window keeps the text it
    // showed.
    QDir(workingFolder()).mkdir("ustmain.txt");
    Form_fa1->ComboBox1->setEditText("czekiem");
    Form_fa1->WczytajUstawienia();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].text, kCannotWrite);
    EXPECT_EQ(messages()[0].caption, QString());
    EXPECT_EQ(messages()[1].text, kNotFound);
    EXPECT_EQ(Form_fa1->ComboBox1->currentText(), QString("czekiem"));
}

TEST_F(WindowDefaults, TheMemoCarriesBothSideFilesOneAfterTheOther) {
    Form_fa1->WczytajUstawienia();
    // After the invoice window reads, Memo1 holds six lines. The administration save leaves the
    // ten lines of ustaw.txt in it, and the invoice window's save puts six back. ustaw.txt keeps
    // its ten CRLF lines throughout.
    EXPECT_EQ(Form_fa10->Memo1.count(), 6);
    Form_fa10->ZapiszUstawienia();
    EXPECT_EQ(Form_fa10->Memo1.count(), 10);
    Form_fa1->ZapiszUstawienia();
    EXPECT_EQ(Form_fa10->Memo1.count(), 6);
    EXPECT_EQ(readBytes(file("ustaw.txt")).count("\r\n"), 10);
}
