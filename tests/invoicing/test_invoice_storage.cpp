// The invoice window's numbering, its save command and loading an invoice
// back, driven through the window's controls.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include "invoicing/registers/issued_invoices.h"
#include "invoicing/rules/invoice_store.h"
#include "storage_fixture.h"
#include "support/typing.h"

using tvtest::StorageFixture;

namespace {

// What the operator set on the window: the codes of the header.
struct ShownInvoice {
    const char* number;
    const char* seller;
    const char* customer;
    // Pointer to the kind radio button that show() checks and that loading must check again,
    // compared through Form_fa1->*kind.
    QRadioButton* TForm_fa1::*kind;
    // Same for the print-form group: show() checks this button, and after loading it must be the
    // checked one.
    QRadioButton* TForm_fa1::*printForm;
    // Drives CheckBox1; the stored header keeps it as 1 for true and 0 for false.
    bool saleMonth;
    // Typed into ComboBox4; after loading, DateTimePicker2 is visible only when this text is
    // "Inne".
    const char* paymentTerm;
    const char* shipping;
    // as stored
    int rodzaj;
    // With rodzaj, the documentType, documentKind and printForm codes that loadHeader must return
    // for the buttons this case checks.
    int rodzFa;
    int rodzWy;
};

// Sets every header control from c. The payment form and the three dates are the same for each
// case, so the load loop can compare them with constants. The order text is derived from the
// number (case 1 gives "ZAM 1/03/2009"), so it still differs per case.
void show(const ShownInvoice& c) {
    Form_fa1->Edit5->setText(QString::fromUtf8(c.number));
    Form_fa1->ComboBox2->setEditText(QString::fromUtf8(c.seller));
    Form_fa1->ComboBox3->setEditText(QString::fromUtf8(c.customer));
    (Form_fa1->*c.kind)->setChecked(true);
    (Form_fa1->*c.printForm)->setChecked(true);
    Form_fa1->CheckBox1->setChecked(c.saleMonth);
    Form_fa1->ComboBox1->setEditText(QStringLiteral("przelewem"));
    Form_fa1->ComboBox4->setEditText(QString::fromUtf8(c.paymentTerm));
    Form_fa1->ComboBox7->setEditText(QString::fromUtf8(c.shipping));
    Form_fa1->Edit11->setText(QStringLiteral("ZAM %1").arg(QString::fromUtf8(c.number)));
    Form_fa1->DateTimePicker1->setDate(QDate(2009, 3, 5));
    Form_fa1->DateTimePicker2->setDate(QDate(2009, 3, 25));
    Form_fa1->DateTimePicker3->setDate(QDate(2009, 3, 4));
}

// Every control loading sets, changed to something else.
void scramble() {
    // Every value differs from what show() or loading would set, so a control that loading leaves
    // untouched fails its comparison.
    Form_fa1->Edit5->setText("?");
    Form_fa1->ComboBox1->setEditText("?");
    // "DRUGA" and "ZERO" are names the cases use, so this seller and customer stay wrong only for
    // cases that name other parties or none.
    Form_fa1->ComboBox2->setEditText("DRUGA");
    Form_fa1->ComboBox3->setEditText("ZERO");
    Form_fa1->ComboBox4->setEditText("?");
    Form_fa1->ComboBox7->setEditText("?");
    Form_fa1->Edit9->setText("?");
    Form_fa1->Edit11->setText("?");
    Form_fa1->CheckBox1->setChecked(false);
    // RadioButton4 and RadioButton2 are the kind and print form of the third case. Every other
    // case has to switch both groups away from them.
    Form_fa1->RadioButton4->setChecked(true);
    Form_fa1->RadioButton2->setChecked(true);
    for (QDateEdit* picker :
         {Form_fa1->DateTimePicker1, Form_fa1->DateTimePicker2, Form_fa1->DateTimePicker3})
        picker->setDate(QDate(2000, 1, 1));
    // Emptied so shownLines() after loading sees only the lines that were read back.
    Form_fa1->pozycje->emptyTable();
    // With no stored number, save() treats the window as a new invoice instead of asking to
    // renumber the one saved before it. Loading must set the number again.
    Form_fa1->storedNumber.clear();
}

} // namespace

// The pattern in Form_fa10's Edit1 drives the numbering. From the expectations, #N gives the
// sequence number, #MMMM the month name, #MM a two-digit month, #YY and #YYYY the year, and a lone
// trailing # is copied as is. For example, 12 on 2009-03-05 gives "FV/12/marzec/09#".
TEST_F(StorageFixture, NumbersByTheAdministrationsPattern) {
    Form_fa10->Edit1->setText(QStringLiteral("FV/#N/#MMMM/#YY#"));
    EXPECT_EQ(Form_fa1->FormatujNumer(12, QDate(2009, 3, 5)), QStringLiteral("FV/12/marzec/09#"));
    Form_fa10->Edit1->setText(QStringLiteral("#N/#MM/#YYYY"));
    EXPECT_EQ(Form_fa1->FormatujNumer(7, QDate(2009, 12, 9)), QStringLiteral("7/12/2009"));
}

TEST_F(StorageFixture, NextNumberSeesEveryStoredInvoiceAndLeavesTheRegisterAlone) {
    // Four headers with no lines, one of them from the previous year, are stored directly through
    // the rule, not through the window.
    for (const auto& [number, date] : {std::pair{"3/01/2009", QDate(2009, 1, 3)},
                                       {"10/02/2009", QDate(2009, 2, 10)},
                                       {"15/12/2008", QDate(2008, 12, 15)},
                                       {"4/03/2009", QDate(2009, 3, 4)}}) {
        invoicing::InvoiceHeader header;
        header.number = QString::fromLatin1(number);
        header.issueDate = date;
        invoicing::saveInvoice(header, {}, QString());
    }
    tv::Table& register_ = *Form_fa2->wyst_faktury;
    // The filter leaves only the March invoice visible, so NastepnyNumer's result can only reflect
    // the other invoices if it reads past the register's filter.
    register_.setFilter({{QStringLiteral("Data_wyst"), QStringLiteral(">="), QStringLiteral("01.03.2009")}});
    register_.setFiltered(true);
    register_.first();
    ASSERT_EQ(register_.recordCount(), 1);
    EXPECT_EQ(Form_fa1->NastepnyNumer(), 10);
    // Checked again after the call: the filter is still applied and the register still stands on
    // the same record.
    EXPECT_EQ(register_.recordCount(), 1);
    EXPECT_EQ(register_.fieldByName("Nr").asString(), QStringLiteral("4/03/2009"));
}

TEST_F(StorageFixture, SavesTheWindowAndLoadsItBackWithEveryCode) {
    const ShownInvoice cases[] = {
        {"1/03/2009", "FIRMA", "KOWAL", &TForm_fa1::RadioButton1, &TForm_fa1::RadioButton6, false, "14 dni",
         "", 1, 1, 1},
        {"2/03/2009", "DRUGA", "", &TForm_fa1::RadioButton3, &TForm_fa1::RadioButton5, true, "Inne", "Poczta",
         2, 2, 2},
        {"3/03/2009", "", "RABAT", &TForm_fa1::RadioButton4, &TForm_fa1::RadioButton2, false, "7 dni",
         "Przesyłka kurierska", 2, 3, 3},
        {"4/03/2009", "FIRMA", "ZERO", &TForm_fa1::RadioButton1, &TForm_fa1::RadioButton7, true,
         "Zgodnie z umową", "Servisco", 1, 1, 4},
    };
    // For each case: scramble, show, add two lines and save. The stored codes are then checked
    // right away, before any case is loaded back.
    for (const ShownInvoice& c : cases) {
        scramble();
        show(c);
        addLine("Papier A4", 2, 10.5, "22");
        addLine("Usługa", 1, 100, "zw.");
        save();
        // Any message during save counts as a failure; the first message's text is printed to say
        // which case failed.
        EXPECT_TRUE(messages().isEmpty()) << c.number << ": " << messages().value(0).text.toStdString();
        EXPECT_TRUE(Form_fa1->Zapisana);
        EXPECT_EQ(Form_fa1->storedNumber, QString::fromUtf8(c.number));
        const std::optional<invoicing::InvoiceHeader> stored = invoicing::loadHeader(c.number);
        ASSERT_TRUE(stored) << c.number;
        EXPECT_EQ(stored->documentType, c.rodzaj) << c.number;
        EXPECT_EQ(stored->documentKind, c.rodzFa) << c.number;
        EXPECT_EQ(stored->printForm, c.rodzWy) << c.number;
        EXPECT_EQ(stored->saleMonth, c.saleMonth ? 1 : 0) << c.number;
        // None of the cases ticks the discount box, so none may store a discount.
        EXPECT_EQ(stored->discount, std::nullopt);
    }
    // Parties are stored by register number: "FIRMA" as seller 1 and "KOWAL" as customer 5, the
    // same numbers the other tests pass to chooseParties.
    EXPECT_EQ(invoicing::loadHeader("1/03/2009")->seller, 1);
    EXPECT_EQ(invoicing::loadHeader("1/03/2009")->customer, 5);
    // An empty picker is no party.
    EXPECT_EQ(invoicing::loadHeader("2/03/2009")->customer, std::nullopt);
    // The third case leaves the seller picker empty, so no seller is stored.
    EXPECT_EQ(invoicing::loadHeader("3/03/2009")->seller, std::nullopt);

    for (const ShownInvoice& c : cases) {
        scramble();
        // Loading follows scramble(), so each comparison below shows that loading set that control
        // itself.
        Form_fa1->WczytajFakture(c.number);
        EXPECT_TRUE(messages().isEmpty()) << c.number;
        EXPECT_EQ(Form_fa1->storedNumber, QString::fromUtf8(c.number));
        EXPECT_EQ(Form_fa1->Edit5->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(Form_fa1->ComboBox2->currentText(), QString::fromUtf8(c.seller));
        EXPECT_EQ(Form_fa1->ComboBox3->currentText(), QString::fromUtf8(c.customer));
        EXPECT_TRUE((Form_fa1->*c.kind)->isChecked()) << c.number;
        EXPECT_TRUE((Form_fa1->*c.printForm)->isChecked()) << c.number;
        EXPECT_EQ(Form_fa1->CheckBox1->isChecked(), c.saleMonth);
        EXPECT_EQ(Form_fa1->ComboBox1->currentText(), QStringLiteral("przelewem"));
        EXPECT_EQ(Form_fa1->ComboBox4->currentText(), QString::fromUtf8(c.paymentTerm));
        // DateTimePicker2 is shown only for the "Inne" payment term, which is the second case. Its
        // date is still compared on the next lines for every case.
        EXPECT_EQ(!Form_fa1->DateTimePicker2->isHidden(), QByteArray(c.paymentTerm) == "Inne") << c.number;
        EXPECT_EQ(Form_fa1->ComboBox7->currentText(), QString::fromUtf8(c.shipping));
        EXPECT_EQ(Form_fa1->Edit11->text(), QStringLiteral("ZAM %1").arg(QString::fromUtf8(c.number)));
        EXPECT_EQ(Form_fa1->DateTimePicker1->date(), QDate(2009, 3, 5));
        EXPECT_EQ(Form_fa1->DateTimePicker2->date(), QDate(2009, 3, 25));
        EXPECT_EQ(Form_fa1->DateTimePicker3->date(), QDate(2009, 3, 4));
        // Each shown line reads "lp name|quantity unit vat unitNet", with a decimal comma. For
        // example, addLine("Papier A4", 2, 10.5, "22") comes back as "1 Papier A4|2 szt 22 10,5".
        EXPECT_EQ(shownLines(), (QStringList{"1 Papier A4|2 szt 22 10,5", "2 Usługa|1 szt zw. 100"}));
    }
    // The customer's name comes with the customer; an invoice without one shows none.
    EXPECT_EQ(Form_fa1->Edit9->text(), QStringLiteral("Ewa Zero"));
    // These values are what remains from the last load, case four with customer "ZERO": its name
    // in Edit9 and register number 7.
    EXPECT_EQ(Form_fa1->chosenCustomer, 7);
    scramble();
    // The second case has a seller and no customer. Loading it must clear the customer's name and
    // choice left over from case four.
    Form_fa1->WczytajFakture("2/03/2009");
    EXPECT_EQ(Form_fa1->Edit9->text(), QString());
    EXPECT_EQ(Form_fa1->chosenCustomer, std::nullopt);
    EXPECT_EQ(Form_fa1->chosenSeller, 2);
    // Besides chosenSeller, the sellers table must be positioned on "DRUGA"'s record.
    EXPECT_EQ(Form_fa1->sprzedawcy->fieldByName("Nr").asInteger(), 2);
}

// The header's typed texts are stored in 20 characters of code page 1250:
// each control takes no other characters, and no more than 20 except the
// number (one too long is refused on saving), so the stored invoice and the
// "ustmain.txt" choices are what the window showed.
TEST_F(StorageFixture, TypedHeaderTextsAreWhatTheirFieldsHold) {
    struct Case {
        QLineEdit* control;
        const char* typed;
        const char* kept;
        // Pointer to the header field that must equal the control's text after saving and loading
        // the header.
        QString invoicing::InvoiceHeader::*stored;
    } cases[] = {
        {Form_fa1->Edit5, "ΩFV/2009/Łódź/1", "FV/2009/Łódź/1", &invoicing::InvoiceHeader::number},
        {Form_fa1->Edit11, "zamówienie ✓ nr 12 z marca", "zamówienie  nr 12 z ",
         &invoicing::InvoiceHeader::order},
        {Form_fa1->ComboBox1->lineEdit(), "ΩMEGA karta", "MEGA karta",
         &invoicing::InvoiceHeader::paymentForm},
        {Form_fa1->ComboBox4->lineEdit(), "płatne w ciągu 21 dni roboczych", "płatne w ciągu 21 dn",
         &invoicing::InvoiceHeader::paymentTerm},
        {Form_fa1->ComboBox7->lineEdit(), "Poczta → Żabka", "Poczta  Żabka",
         &invoicing::InvoiceHeader::shipping},
    };
    // Both parties are chosen, so the only thing that could make the save fail is the header
    // texts.
    chooseParties("FIRMA", 1, "KOWAL", 5);
    for (const Case& c : cases) {
        // Selecting everything first makes the typed text replace the control's contents.
        c.control->selectAll();
        tvtest::typeText(c.control, QString::fromUtf8(c.typed));
        // For example, "zamówienie ✓ nr 12 z marca" loses the check mark and is cut after 20
        // characters, ending with "z " at characters 19 and 20.
        EXPECT_EQ(c.control->text(), QString::fromUtf8(c.kept)) << c.typed;
    }
    addLine("Papier A4", 1, 10, "22");
    save();
    EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
    const std::optional<invoicing::InvoiceHeader> stored = invoicing::loadHeader(Form_fa1->Edit5->text());
    ASSERT_TRUE(stored);
    for (const Case& c : cases)
        EXPECT_EQ((*stored).*c.stored, c.control->text()) << c.typed;
    // storedRows() lists a header as "F number" and each line as "P number lp name"; the accented
    // number survives storing.
    EXPECT_EQ(storedRows(), (QStringList{"F FV/2009/Łódź/1", "P FV/2009/Łódź/1 1 Papier A4"}));
}

TEST_F(StorageFixture, SavingAgainReplacesTheStoredInvoice) {
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->Edit5->setText("1/03/2009");
    addLine("Pierwsza", 1, 1, "22");
    addLine("Druga", 1, 2, "22");
    save();
    // The second save is of the same stored invoice, now with one line in place of two.
    Form_fa1->pozycje->emptyTable();
    addLine("Jedyna", 1, 3, "7");
    save();
    // Only the new line remains: the earlier two lines are deleted, not kept next to it.
    EXPECT_EQ(storedRows(), (QStringList{"F 1/03/2009", "P 1/03/2009 1 Jedyna"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StorageFixture, LoadsTheLinesAsStoredInTheOrderOfTheirNumbers) {
    invoicing::InvoiceHeader header;
    header.number = QStringLiteral("9/03/2009");
    header.issueDate = QDate(2009, 3, 5);
    invoicing::InvoiceLine second;
    second.lp = 2;
    second.name = QStringLiteral("druga");
    second.quantity = 2;
    second.vat = QStringLiteral("22");
    second.unitNet = 1.5;
    second.net = 3;
    second.vatAmount = 0.66;
    second.gross = 3.66;
    invoicing::InvoiceLine first = second;
    first.lp = 1;
    first.name = QStringLiteral("pierwsza");
    // The lines are handed over out of order, second before first, so loading has to sort them by
    // lp.
    invoicing::saveInvoice(header, {second, first}, QString());
    // This line is on screen before the load and must be gone afterwards.
    addLine("na ekranie", 1, 1, "22");
    Form_fa1->WczytajFakture("9/03/2009");
    // No unit was set on these lines, which leaves an empty field between quantity and VAT.
    EXPECT_EQ(shownLines(), (QStringList{"1 pierwsza|2  22 1,5", "2 druga|2  22 1,5"}));
    // Reading the loaded table gives back both lines equal to what was stored, in lp order.
    EXPECT_EQ(invoicing::readLines(*Form_fa1->pozycje), (QVector<invoicing::InvoiceLine>{first, second}));
}

TEST_F(StorageFixture, LoadsTheKindOfOlderInvoicesFromTheirCodes) {
    const struct {
        int rodzFa; // 0 stands for no value
        int rodzaj;
        int rodzWy;                        // 0 stands for no value
        QRadioButton* TForm_fa1::*checked; // none for no kind
        QRadioButton* TForm_fa1::*printForm;
    } cases[] = {
        {-1, 1, 4, &TForm_fa1::RadioButton1, &TForm_fa1::RadioButton7},
        {-1, 2, 2, &TForm_fa1::RadioButton3, &TForm_fa1::RadioButton5},
        {0, 1, 0, nullptr, &TForm_fa1::RadioButton2}, // the print form stays as it was
        {5, 1, 1, nullptr, &TForm_fa1::RadioButton6},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Gives the numbers "1/2009" to "4/2009", one per case.
        const QString number = QStringLiteral("%1/2009").arg(++n);
        // A raw insert, so that columns can be left NULL or hold codes that saving through the
        // window would not write.
        tv::Query::exec(QStringLiteral("insert into wyst_faktury (Nr, Rodzaj, Rodz_fa, Rodz_wy, Data_wyst) "
                                       "values (?, ?, ?, ?, ?)"),
                        {number, c.rodzaj, c.rodzFa ? QVariant(c.rodzFa) : QVariant(),
                         c.rodzWy ? QVariant(c.rodzWy) : QVariant(), QDate(2009, 3, 1)});
        // Preset before each load. A kept print form shows up as RadioButton2 still checked, and a
        // case with no kind has to clear RadioButton4.
        Form_fa1->RadioButton2->setChecked(true);
        Form_fa1->RadioButton4->setChecked(true);
        Form_fa1->WczytajFakture(number);
        // All three kind buttons are checked, so a stray checked button fails as surely as a
        // missing one.
        for (QRadioButton* TForm_fa1::*kind :
             {&TForm_fa1::RadioButton1, &TForm_fa1::RadioButton3, &TForm_fa1::RadioButton4})
            EXPECT_EQ((Form_fa1->*kind)->isChecked(), kind == c.checked) << number.toStdString();
        EXPECT_TRUE((Form_fa1->*c.printForm)->isChecked()) << number.toStdString();
    }
    // The buttons work as a group again afterwards.
    Form_fa1->RadioButton4->setChecked(true);
    Form_fa1->RadioButton1->setChecked(true);
    EXPECT_FALSE(Form_fa1->RadioButton4->isChecked());
}

TEST_F(StorageFixture, TellsOfPartiesNoLongerRegistered) {
    // Seller 99 and customer 98 are numbers that no party in the registers has.
    tv::Query::exec(QStringLiteral("insert into wyst_faktury (Nr, Nr_sprzed, Nr_kontr) values (?, ?, ?)"),
                    {QStringLiteral("1/2009"), 99, 98});
    // Parties are chosen first, so the checks below show that loading clears them rather than
    // never setting them.
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->WczytajFakture("1/2009");
    // One error per missing party, seller first.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Nie znaleziono sprzedawcy wyszczególnionego w fakturze"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("Nie znaleziono kontrahenta wyszczególnionego w fakturze"));
    for (const tv::ui::ShownMessage& m : messages()) {
        EXPECT_EQ(m.caption, QStringLiteral("Błąd"));
        EXPECT_EQ(m.buttons, tv::ui::Buttons::Ok);
    }
    EXPECT_EQ(Form_fa1->ComboBox2->currentText(), QString());
    EXPECT_EQ(Form_fa1->ComboBox3->currentText(), QString());
    EXPECT_EQ(Form_fa1->chosenSeller, std::nullopt);
    EXPECT_EQ(Form_fa1->chosenCustomer, std::nullopt);
}

TEST_F(StorageFixture, LoadingAnUnknownNumberChangesNothing) {
    // Number and line are set by hand and never saved, so the stored number stays empty.
    Form_fa1->Edit5->setText("7/03/2009");
    addLine("Zostaje", 1, 1, "22");
    Form_fa1->WczytajFakture("8/03/2009");
    EXPECT_EQ(Form_fa1->Edit5->text(), QStringLiteral("7/03/2009"));
    EXPECT_EQ(Form_fa1->storedNumber, QString());
    EXPECT_EQ(shownLines().size(), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StorageFixture, RefusesWhatCannotBeStoredWithAMessage) {
    invoicing::InvoiceHeader other;
    other.number = QStringLiteral("5/03/2009");
    // The invoice that the "another invoice's number" case collides with.
    invoicing::saveInvoice(other, {}, QString());
    // Every refused save must leave the register's rows exactly as in this snapshot.
    const QStringList before = storedRows();
    const struct {
        const char* what;
        const char* number;
        const char* seller;
        const char* customer;
        bool discount;
        const char* percentage;
        const char* message; // a part of it
    } cases[] = {
        {"unknown customer", "1/03/2009", "FIRMA", "NIEMA", false, "5", "Kontrahenta „NIEMA” nie ma"},
        {"unknown seller", "1/03/2009", "INNA", "KOWAL", false, "5", "Sprzedawcy „INNA” nie ma"},
        {"fraction of a discount", "1/03/2009", "FIRMA", "KOWAL", true, "7,5", "Rabat „7,5” nie jest liczbą"},
        {"another invoice's number", "5/03/2009", "FIRMA", "KOWAL", false, "5",
         "„5/03/2009” jest już zapisana"},
        {"a number too long", "FV/2009/03/05/0000001", "FIRMA", "KOWAL", false, "5",
         "mieści się najwyżej 20"},
        {"no number", "", "FIRMA", "KOWAL", false, "5", "nie ma numeru"},
    };
    int waitingInTransaction = 0;
    // Counts each message shown while a database transaction is open; a refusal must be shown
    // outside any transaction.
    tv::ui::setAnswerer([&](const tv::ui::ShownMessage&) {
        if (tv::Database::instance().inTransaction()) ++waitingInTransaction;
        return tv::ui::Answer::Ok;
    });
    for (const auto& c : cases) {
        tv::ui::clearShownMessages();
        waitingInTransaction = 0;
        // Reset each round so that the check after save() proves this refusal left it false.
        Form_fa1->Zapisana = false;
        Form_fa1->pozycje->emptyTable();
        addLine("Papier", 1, 1, "22");
        Form_fa1->Edit5->setText(QString::fromUtf8(c.number));
        // Parties are given by name only, with no register number, so save() has to find them and
        // report the unknown ones.
        chooseParties(QString::fromUtf8(c.seller), std::nullopt, QString::fromUtf8(c.customer), std::nullopt);
        // Only the third case ticks the box; its percentage "7,5" is a fraction, which the
        // discount refuses.
        setDiscountBox(c.discount, QString::fromUtf8(c.percentage));
        save();
        ASSERT_EQ(messages().size(), 1) << c.what;
        EXPECT_TRUE(messages()[0].text.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << messages()[0].text.toStdString();
        // Refusals use the "Uwaga" caption with one message each, unlike the "Błąd" caption when a
        // load finds a missing party.
        EXPECT_EQ(messages()[0].caption, QStringLiteral("Uwaga"));
        EXPECT_EQ(waitingInTransaction, 0) << c.what;
        EXPECT_EQ(storedRows(), before) << c.what;
        EXPECT_FALSE(Form_fa1->Zapisana) << c.what;
        EXPECT_EQ(Form_fa1->storedNumber, QString()) << c.what;
    }
}

TEST_F(StorageFixture, ANewNumberForAStoredInvoiceIsAskedFirst) {
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->Edit5->setText("1/03/2009");
    addLine("Papier", 1, 1, "22");
    // The first save sets storedNumber, so a later save under another number counts as
    // renumbering.
    save();
    ASSERT_EQ(Form_fa1->storedNumber, QStringLiteral("1/03/2009"));
    invoicing::InvoiceHeader other;
    other.number = QStringLiteral("5/03/2009");
    invoicing::saveInvoice(other, {}, QString());

    // Onto another invoice's number: refused without a question.
    tv::ui::clearShownMessages();
    Form_fa1->Edit5->setText("5/03/2009");
    // A number already used by another invoice is refused before any question about renumbering.
    save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::Ok);
    EXPECT_TRUE(messages()[0].text.contains("„5/03/2009” jest już zapisana"));

    // "Nie": nothing is saved.
    tv::ui::clearShownMessages();
    Form_fa1->Edit5->setText("2/03/2009");
    // The queued "No" answers the Yes/No renumbering question, which names both the old and the
    // new number.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::YesNo);
    EXPECT_TRUE(messages()[0].text.contains("„1/03/2009”"));
    EXPECT_TRUE(messages()[0].text.contains("„2/03/2009”"));
    // Both the old header and its line are left under "1/03/2009".
    EXPECT_EQ(storedRows(), (QStringList{"F 1/03/2009", "F 5/03/2009", "P 1/03/2009 1 Papier"}));
    EXPECT_EQ(Form_fa1->storedNumber, QStringLiteral("1/03/2009"));

    // "Tak": the stored invoice takes the new number, lines and all.
    tv::ui::clearShownMessages();
    // The number typed before is still in Edit5, so this save asks the same question again.
    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    save();
    // The only message is the question; a successful renumbering shows nothing after it.
    EXPECT_EQ(messages().size(), 1);
    // The header and its line both move to the new number; nothing is left under the old one.
    EXPECT_EQ(storedRows(), (QStringList{"F 2/03/2009", "F 5/03/2009", "P 2/03/2009 1 Papier"}));
    EXPECT_EQ(Form_fa1->storedNumber, QStringLiteral("2/03/2009"));
}

TEST_F(StorageFixture, TheNewInvoicesSaveAsksAndRefusesOutsideItsTransaction) {
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->Edit5->setText("1/03/2009");
    addLine("Papier", 1, 1, "22");
    save();
    ASSERT_EQ(Form_fa1->storedNumber, QStringLiteral("1/03/2009"));
    invoicing::InvoiceHeader other;
    other.number = QStringLiteral("5/03/2009");
    invoicing::saveInvoice(other, {}, QString());
    const QStringList stored = storedRows();

    // The renumbered invoice is a changed one: "Tak" to saving it first.
    const QString saveFirst = QStringLiteral(
        "Faktura na ekranie nie została zapisana. Czy zapisać ją przed rozpoczęciem nowej faktury?");
    int waitingInTransaction = 0;
    // "Yes" only to saving first. The renumbering question gets "No", and a refusal's Ok button
    // ignores the answer.
    tv::ui::setAnswerer([&](const tv::ui::ShownMessage& shown) {
        if (tv::Database::instance().inTransaction()) ++waitingInTransaction;
        return shown.text == saveFirst ? tv::ui::Answer::Yes : tv::ui::Answer::No;
    });
    const auto newInvoice = [] {
        // SpeedButton1Click is the new-invoice button. It runs inside tv::ui::guard.
        tv::ui::guard([] { Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1); });
    };
    const struct {
        const char* what;
        const char* number;
        const char* message; // a part of it
    } cases[] = {
        {"renumbered, and the operator says no", "2/03/2009", "Czy nadać jej nowy numer „2/03/2009”?"},
        {"renumbered onto another invoice", "5/03/2009", "„5/03/2009” jest już zapisana"},
    };
    for (const auto& c : cases) {
        tv::ui::clearShownMessages();
        waitingInTransaction = 0;
        Form_fa1->Edit5->setText(QString::fromUtf8(c.number));
        newInvoice();
        // Two messages: the save-first question, then the renumbering question or the refusal.
        ASSERT_EQ(messages().size(), 2) << c.what;
        EXPECT_EQ(messages()[0].text, saveFirst) << c.what;
        EXPECT_TRUE(messages()[1].text.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << messages()[1].text.toStdString();
        EXPECT_EQ(waitingInTransaction, 0) << c.what;
        // Nothing saved, and the invoice stays on screen.
        EXPECT_EQ(storedRows(), stored) << c.what;
        // A declined or refused save stops the new invoice: the old number and its single line
        // stay on screen.
        EXPECT_EQ(Form_fa1->storedNumber, QStringLiteral("1/03/2009")) << c.what;
        EXPECT_EQ(shownLines().size(), 1) << c.what;
    }
}

TEST_F(StorageFixture, StoresTheRecomputedTotals) {
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->Edit5->setText("1/03/2009");
    addLine("Papier", 2, 10.5, "22");
    addLine("Usługa", 1, 100, "7");
    save();
    const std::optional<invoicing::InvoiceHeader> stored = invoicing::loadHeader("1/03/2009");
    ASSERT_TRUE(stored);
    // Net = 2 × 10.5 + 100 = 121. VAT = 21 × 0.22 + 100 × 0.07 = 4.62 + 7 = 11.62, which in
    // Currency units reads 116200, so one unit is a ten-thousandth. Gross = 132.62.
    EXPECT_EQ(stored->net, tv::Currency::fromInt(121));
    EXPECT_EQ(stored->vat, tv::Currency::fromUnits(116200));
    EXPECT_EQ(stored->gross, tv::Currency::fromUnits(1326200));
}

TEST_F(StorageFixture, TheDiscountIsStoredAndLoadedWithoutRepricing) {
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->Edit5->setText("1/03/2009");
    addLine("Papier", 1, 85, "22");
    // A 15 percent discount on an 85 net line, kept on the header.
    setDiscountBox(true, "15");
    save();
    EXPECT_EQ(invoicing::loadHeader("1/03/2009")->discount, 15);
    setDiscountBox(false, "5");
    Form_fa1->Edit5->setText("2/03/2009");
    // With no stored number, the save under "2/03/2009" stores a second invoice instead of asking
    // to renumber the first.
    Form_fa1->storedNumber.clear();
    save();
    EXPECT_EQ(invoicing::loadHeader("2/03/2009")->discount, std::nullopt);

    Form_fa1->WczytajFakture("1/03/2009");
    EXPECT_TRUE(Form_fa1->CheckBox2->isChecked());
    EXPECT_EQ(Form_fa1->ComboBox6->currentText(), QStringLiteral("15"));
    // Loading ticks the box and shows 15 but leaves the line at 85: the discount is not applied to
    // the prices again.
    EXPECT_EQ(shownLines(), QStringList{"1 Papier|1 szt 22 85"});
    Form_fa1->WczytajFakture("2/03/2009");
    EXPECT_FALSE(Form_fa1->CheckBox2->isChecked());
    EXPECT_EQ(shownLines(), QStringList{"1 Papier|1 szt 22 85"});
}

TEST_F(StorageFixture, TheStockVersionAsksBeforeSaving) {
    // In the stock version a save first asks before taking the products out of stock.
    Form_fa10->CheckBox1->setChecked(true);
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->Edit5->setText("1/03/2009");
    addLine("Papier", 1, 1, "22");
    // "No" to that question: nothing stored and the window stays unsaved.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?"));
    EXPECT_TRUE(storedRows().isEmpty());
    EXPECT_FALSE(Form_fa1->Zapisana);

    // "Tak": stored, and any shortage is told after the invoice is stored.
    tv::ui::clearShownMessages();
    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    save();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::YesNo);
    // After the question, the only messages allowed are shortage notices, one per message.
    for (int i = 1; i < messages().size(); ++i)
        EXPECT_TRUE(messages()[i].text.startsWith("W magazynie brakuje produktu "))
            << messages()[i].text.toStdString();
    EXPECT_EQ(storedRows(), (QStringList{"F 1/03/2009", "P 1/03/2009 1 Papier"}));
    EXPECT_TRUE(Form_fa1->Zapisana);

    // Without lines there is nothing to deduct and nothing to ask.
    tv::ui::clearShownMessages();
    Form_fa1->pozycje->emptyTable();
    // Saving without lines skips the question but still stores the header, and the old line is
    // deleted.
    save();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(storedRows(), QStringList{"F 1/03/2009"});
}
