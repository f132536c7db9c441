/*
 * Lays out six printable payment forms as fixed reports, one form per report class, each built
 * once in its constructor on that class's QuickRep1. Each form is a list of Items in millimetres,
 * relative to the corner of one form part. FormSheet puts every Item on a single band as tall as
 * the printable page: it adds the part's origin, converts to report units and picks a font or
 * frame by kind. The loops repeat a part's list at shifted origins, and the part number passed
 * along becomes the suffix of every data label's name, so each copy's fields can be told apart.
 */
#include "invoicing/payment_forms.h"

#include <initializer_list>

TQuickReport1* QuickReport1 = nullptr;
TQuickReport2* QuickReport2 = nullptr;
TQuickReport3* QuickReport3 = nullptr;
TQuickReport4* QuickReport4 = nullptr;
TQuickReport5* QuickReport5 = nullptr;
TQuickReport6* QuickReport6 = nullptr;

namespace {

using namespace tv::report;

// One printed thing of a form part, in millimetres from the part's top-left
// corner. A data item is an empty label named "<name>_<part>", the place a
// filling would write into.
struct Item {
    // The kind alone decides what is drawn: Caption is 6.5 pt Tahoma, Bold is 7.5 pt bold, Title
    // is 10 pt bold, Box is a frame of w by h, and Data is a 9 pt label of fixed width.
    enum Kind { Caption, Bold, Title, Box, Data };
    Kind kind;
    double x;
    double y;
    // Only Box reads both w and h, and Data reads only w; the other kinds leave them at zero.
    double w = 0;
    double h = 0;
    // Holds the label's words for the text kinds, the field name for Data, and stays empty for
    // Box.
    const char* text = "";
};

Item caption(double x, double y, const char* text) {
    return {Item::Caption, x, y, 0, 0, text};
}
Item bold(double x, double y, const char* text) {
    return {Item::Bold, x, y, 0, 0, text};
}
Item title(double x, double y, const char* text) {
    return {Item::Title, x, y, 0, 0, text};
}
Item box(double x, double y, double w, double h) {
    return {Item::Box, x, y, w, h, ""};
}
// No height is taken; add() never reads h for Data.
Item data(double x, double y, double w, const char* name) {
    return {Item::Data, x, y, w, 0, name};
}

// A form laid out on one band as tall as the page's printable area.
class FormSheet {
public:
    FormSheet(Report& report, const QString& name) {
        // The band takes the printable height minus one unit, so the whole form lies on this one
        // band. report.title receives the form's name.
        const double height = report.page.contentHeight() - 1;
        m_band = &report.addBand(BandType::Title, height, QStringLiteral("FormBand"));
        report.title = name;
    }

    // Every item of the list gets the same origin and part number. With part 3, a data item
    // "Kwota" becomes the label "Kwota_3".
    void place(std::initializer_list<Item> items, double originX, double originY, int part) {
        for (const Item& item : items)
            add(item, originX, originY, part);
    }
    void add(const Item& item, double originX, double originY, int part) {
        // The origin is added before the conversion, so a position such as 142 + 3 = 145 mm is
        // converted once as a whole.
        const double x = mmToUnits(originX + item.x);
        const double y = mmToUnits(originY + item.y);
        const QString text = QString::fromUtf8(item.text);
        switch (item.kind) {
        case Item::Caption:
            m_band->add(label(QString(), text, x, y).withFont(tahoma(6.5)));
            break;
        case Item::Bold:
            m_band->add(label(QString(), text, x, y).withFont(tahoma(7.5, Bold)));
            break;
        case Item::Title:
            m_band->add(label(QString(), text, x, y).withFont(tahoma(10, Bold)));
            break;
        case Item::Box:
            m_band->add(frame(QString(), x, y, mmToUnits(item.w), mmToUnits(item.h)));
            break;
        case Item::Data: {
            // The label is created empty, with the field's name as its name. autoSize is turned
            // off so that the width set from the item holds.
            Element e = label(QStringLiteral("%1_%2").arg(text, QString::number(part)), QString(), x, y);
            e.autoSize = false;
            e.width = mmToUnits(item.w);
            m_band->add(e.withFont(tahoma(9)));
            break;
        }
        }
    }

private:
    // Points into a band owned by the report passed to the constructor, so the report must outlive
    // the sheet. In this file every sheet lives only inside the function that holds its report.
    Band* m_band;
};

void landscape(Report& report) {
    // A4 turned on its side: 297 mm wide, 210 mm high.
    report.page.widthMm = 297;
    report.page.heightMm = 210;
}

// Combined forms: 10 mm at the left and the foot, 5.5 mm at the top and right.
void combinedFormPage(Report& report) {
    // Sets only the margins. The page size stays whatever the report already has, since this form
    // is not turned to landscape.
    report.page.leftMm = 10;
    report.page.bottomMm = 10;
    report.page.topMm = 5.5;
    report.page.rightMm = 5.5;
}

// ---- "POLECENIE PRZELEWU": four parts, two by two ----------------------------------

void transferOrder(Report& report) {
    landscape(report);
    FormSheet sheet(report, QStringLiteral("Polecenie przelewu"));
    // Parts 0 to 3 give origins (0,0), (142,0), (0,98) and (142,98). Each part's frame is 135 by
    // 92 mm, leaving 7 mm between the columns and 6 mm between the rows; the right column ends at
    // 142 + 135 = 277 mm.
    for (int part = 0; part < 4; ++part) {
        const double ox = (part % 2) * 142;
        const double oy = (part / 2) * 98;
        // Passing part + 1 numbers the fields from 1 to 4, for example "Kwota_1" up to "Kwota_4".
        sheet.place({box(0, 0, 135, 92),
                     title(3, 2, "POLECENIE PRZELEWU"),
                     caption(104, 3, "PL. kas.:"),
                     box(117, 2, 16, 5),
                     bold(3, 9, "W ciężar rachunku"),
                     box(2, 14, 64, 31),
                     caption(4, 15, "nazwa dłużnika:"),
                     data(4, 19, 60, "NazwaDluznika"),
                     caption(4, 25, "w (banku):"),
                     data(4, 29, 60, "BankDluznika"),
                     caption(4, 35, "nr rachunku"),
                     box(4, 39, 60, 5),
                     data(5, 39.5, 58, "RachunekDluznika"),
                     bold(70, 9, "Na dobro rachunku"),
                     box(69, 14, 64, 31),
                     caption(71, 15, "nazwa wierzyciela:"),
                     data(71, 19, 60, "NazwaWierzyciela"),
                     caption(71, 25, "w (banku):"),
                     data(71, 29, 60, "BankWierzyciela"),
                     caption(71, 35, "nr rachunku"),
                     box(71, 39, 60, 5),
                     data(72, 39.5, 58, "RachunekWierzyciela"),
                     caption(3, 48, "kwota"),
                     box(2, 52, 50, 7),
                     data(4, 53, 46, "Kwota"),
                     caption(56, 48, "tytułem"),
                     box(55, 52, 78, 7),
                     data(57, 53, 74, "Tytulem"),
                     caption(3, 63, "data:"),
                     box(2, 67, 40, 7),
                     data(4, 68, 36, "Data"),
                     box(46, 63, 40, 27),
                     caption(48, 64, "stempel banku"),
                     box(90, 63, 43, 22),
                     caption(90, 86, "(Pieczęć zleceniobiorcy i podpisy)")},
                    ox, oy, part + 1);
    }
}

// ---- the two four-part pay-in forms: four strips side by side ----------------------

constexpr double kStripWidth = 66;
constexpr double kStripStep = 70.33; // four strips over the 277 mm of the page

void bankPayIn(Report& report) {
    landscape(report);
    FormSheet sheet(report, QStringLiteral("Bankowy dowód wpłaty"));
    // Both arrays have four entries and are indexed by part, matching the loop's four passes.
    const char* const numerals[] = {"I", "II", "III", "IV"};
    const char* const titles[] = {"DOWÓD WPŁATY", "POKWITOWANIE", "ODCINEK DLA BANKU ODBIORCY",
                                  "ZAWIADOMIENIE O KSIĘGOWANIU"};
    for (int part = 0; part < 4; ++part) {
        // Only x moves from strip to strip; each strip is 190 mm tall from the band's top.
        const double ox = part * kStripStep;
        sheet.place({box(0, 0, kStripWidth, 190),
                     bold(2, 2, "BANKOWY DOWÓD WPŁATY"),
                     bold(2, 8, titles[part]),
                     bold(kStripWidth - 9, 2, numerals[part]),
                     caption(2, 16, "Nazwa i adres odbiorcy wpłaty"),
                     box(2, 20, 62, 18),
                     data(3, 21, 60, "Odbiorca"),
                     data(3, 27, 60, "AdresOdbiorcy"),
                     caption(2, 42, "Na dobro rachunku:"),
                     box(2, 46, 62, 6),
                     data(3, 46.5, 60, "Rachunek"),
                     caption(2, 56, "W banku:"),
                     box(2, 60, 62, 6),
                     data(3, 60.5, 60, "Bank"),
                     caption(2, 70, "Nazwa i adres wpłacającego"),
                     box(2, 74, 62, 18),
                     data(3, 75, 60, "Wplacajacy"),
                     data(3, 81, 60, "AdresWplacajacego"),
                     caption(2, 96, "kwota zł"),
                     box(2, 100, 40, 7),
                     data(3, 101, 38, "Kwota"),
                     caption(2, 111, "Słownie złotych:"),
                     box(2, 115, 62, 12),
                     data(3, 116, 60, "Slownie"),
                     caption(2, 131, "tytuł wpłaty"),
                     box(2, 135, 62, 12),
                     data(3, 136, 60, "Tytul"),
                     box(2, 152, 62, 34),
                     caption(4, 153, "stempel banku")},
                    ox, 0, part + 1);
    }
}

void postPayIn(Report& report) {
    landscape(report);
    FormSheet sheet(report, QStringLiteral("Dowód wpłaty"));
    // The strip's title is the only text that differs between the four parts; the remaining items
    // are the same for every strip.
    const char* const titles[] = {"Potwierdzenie dla wpłacającego", "Odcinek dla posiadacza rachunku",
                                  "Odcinek dla poczty", "Odcinek dla banku"};
    for (int part = 0; part < 4; ++part) {
        const double ox = part * kStripStep;
        sheet.place({box(0, 0, kStripWidth, 190),
                     bold(2, 2, titles[part]),
                     caption(2, 10, "Odbiorca"),
                     box(2, 14, 62, 16),
                     data(3, 15, 60, "Odbiorca"),
                     data(3, 21, 60, "AdresOdbiorcy"),
                     caption(2, 34, "Nr konta"),
                     box(2, 38, 62, 6),
                     data(3, 38.5, 60, "NrKonta"),
                     caption(2, 48, "w banku:"),
                     box(2, 52, 62, 6),
                     data(3, 52.5, 60, "Bank"),
                     caption(2, 62, "kwota zł"),
                     box(2, 66, 40, 7),
                     data(3, 67, 38, "Kwota"),
                     caption(2, 77, "słownie"),
                     box(2, 81, 62, 10),
                     data(3, 82, 60, "Slownie"),
                     caption(2, 95, "Wpłacający"),
                     box(2, 99, 62, 16),
                     data(3, 100, 60, "Wplacajacy"),
                     data(3, 106, 60, "AdresWplacajacego"),
                     caption(2, 119, "Tytułem"),
                     box(2, 123, 62, 10),
                     data(3, 124, 60, "Tytulem"),
                     caption(2, 137, "pobrano opłatę"),
                     box(2, 141, 30, 7),
                     data(3, 142, 28, "Oplata"),
                     box(34, 141, 30, 25),
                     caption(36, 142, "stempel"),
                     box(2, 170, 62, 14),
                     caption(2, 185, "podpis przyjmującego")},
                    ox, 0, part + 1);
    }
}

// ---- the combined transfer and pay-in form: two copies, one above the other ---------

void combinedCopy(FormSheet& sheet, double oy, int copy, bool markers) {
    // One copy measures 194 by 138 mm with its top at oy. Its data labels end in the copy number,
    // so they end in _1 for the upper copy and _2 for the lower one.
    sheet.place({box(0, 0, 194, 138),
                 caption(2, 2, "Nazwa odbiorcy"),
                 box(2, 6, 140, 7),
                 data(3, 7, 138, "NazwaOdbiorcy"),
                 caption(2, 15, "Nazwa odbiorcy c.d."),
                 box(2, 19, 140, 7),
                 data(3, 20, 138, "NazwaOdbiorcyCd"),
                 caption(2, 28, "nr rachunku odbiorcy"),
                 box(2, 32, 140, 7),
                 data(3, 33, 138, "RachunekOdbiorcy"),
                 caption(2, 41, "Waluta"),
                 box(2, 45, 16, 7),
                 bold(5, 46, "PLN"),
                 caption(22, 41, "Kwota"),
                 box(22, 45, 50, 7),
                 data(23, 46, 48, "Kwota"),
                 caption(2, 54, "kwota słownie"),
                 box(2, 58, 140, 7),
                 data(3, 59, 138, "KwotaSlownie"),
                 caption(2, 67, "nr rachunku zleceniodawcy (przelew)"),
                 box(2, 71, 140, 7),
                 data(3, 72, 138, "RachunekZleceniodawcy"),
                 caption(2, 80, "nazwa zleceniodawcy"),
                 box(2, 84, 140, 7),
                 data(3, 85, 138, "NazwaZleceniodawcy"),
                 caption(2, 93, "nazwa zleceniodawcy c.d."),
                 box(2, 97, 140, 7),
                 data(3, 98, 138, "NazwaZleceniodawcyCd"),
                 caption(2, 106, "Tytułem"),
                 box(2, 110, 140, 12),
                 data(3, 111, 138, "Tytulem"),
                 box(2, 124, 90, 10),
                 caption(2, 134.5, "data, pieczęć, podpis(y) zleceniodawcy"),
                 caption(146, 2, "Opłata:"),
                 box(146, 6, 46, 7),
                 data(147, 7, 44, "Oplata"),
                 box(146, 16, 46, 60),
                 caption(148, 17, "stempel dzienny"),
                 caption(146, 128, "l.k."),
                 box(154, 127, 38, 7)},
                0, oy, copy);
    // Without markers the copy has no W and P boxes and no "Data" field at all, so nothing named
    // Data_1 or Data_2 exists to fill.
    if (!markers) return;
    sheet.place({box(146, 80, 10, 8), bold(149, 81.5, "W"), box(160, 80, 10, 8), bold(163, 81.5, "P"),
                 caption(96, 124, "data:"), box(96, 128, 46, 7), data(97, 129, 44, "Data")},
                0, oy, copy);
}

void combinedForm(Report& report, bool markers) {
    combinedFormPage(report);
    FormSheet sheet(report, QStringLiteral("Polecenie przelewu / wpłata gotówkowa"));
    combinedCopy(sheet, 0, 1, markers);
    // The lower copy starts at 143 mm, which is 138 mm for the upper copy plus a 5 mm gap, so the
    // pair spans 281 mm.
    combinedCopy(sheet, 143, 2, markers);
}

} // namespace

// Each constructor lays out its form once, on its own QuickRep1, when the object is built.
TQuickReport1::TQuickReport1(QObject* parent) : QObject(parent) {
    transferOrder(QuickRep1);
}
TQuickReport2::TQuickReport2(QObject* parent) : QObject(parent) {
    bankPayIn(QuickRep1);
}
TQuickReport3::TQuickReport3(QObject* parent) : QObject(parent) {
    postPayIn(QuickRep1);
}
TQuickReport4::TQuickReport4(QObject* parent) : QObject(parent) {
    // TQuickReport4 builds the combined form without the W and P markers or the date field; 5 and
    // 6 build it with them.
    combinedForm(QuickRep1, false);
}
TQuickReport5::TQuickReport5(QObject* parent) : QObject(parent) {
    combinedForm(QuickRep1, true);
}
// The layout is the same as TQuickReport5's: the combined form with markers.
TQuickReport6::TQuickReport6(QObject* parent) : QObject(parent) {
    combinedForm(QuickRep1, true);
}
