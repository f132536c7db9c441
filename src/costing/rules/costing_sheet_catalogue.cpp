/*
 * Builds, once and on first use, the layout of the costing sheet: tabs, made of groups, made of
 * rows of cells. It also supplies the fixed item lists for the sheet's choice boxes. Edit fields
 * take their kind, hint and design value from a table expanded from TV_SHEET_FIELDS and looked up
 * by number. Other controls get their facts from field, and static captions come from fixed. The
 * four tabs name the same Edit and ComboBox numbers that CalculationDocument stores and the
 * printout reads, so a number changed here must match in both.
 */
#include "costing/rules/costing_sheet_catalogue.h"

#include <utility>

namespace costing {

namespace {

// The facts of each edit field from the sheet's list, by number.
struct EditFacts {
    Kind kind;
    const char* hint;
    const char* design;
};

// The list macro takes two callbacks and is given this one for both, so every entry it lists
// becomes a number-and-facts pair; any further arguments fall into the ignored variadic tail.
#define TV_EDIT_FACTS(n, kind, hint, design, ...) {n, {Kind::kind, hint, design}},
constexpr std::pair<int, EditFacts> kEdits[] = {TV_SHEET_FIELDS(TV_EDIT_FACTS, TV_EDIT_FACTS)};
#undef TV_EDIT_FACTS

// An edit field of the sheet as its list gives it: a figure a fixed nine
// characters wide, a free text stretching over the rest of the row.
Cell edit(int number) {
    // The search is linear over the pairs. A number the list does not hold falls through to an
    // empty Cell, which has no name.
    for (const auto& [n, facts] : kEdits) {
        if (n != number) continue;
        // Free text gets no design value and width 0, which lets it stretch over the rest of the
        // row; every other kind is nine characters wide and shows its design value.
        const bool text = facts.kind == Kind::Text;
        return Cell{QStringLiteral("Edit%1").arg(number),
                    facts.kind,
                    QString::fromUtf8(facts.hint),
                    text ? QString() : QString::fromUtf8(facts.design),
                    text ? 0 : 9,
                    {}};
    }
    return Cell{};
}
// A control of the sheet other than an edit field, with its facts.
Cell field(const char* name, Kind kind, const char* hint = "", const char* design = "0", int width = 9) {
    return Cell{QString::fromLatin1(name), kind,  QString::fromUtf8(hint),
                QString::fromUtf8(design), width, {}};
}
// A fixed caption is a nameless Text cell of width 0 that carries only its caption, such as the
// "zł" after an amount or the "x" between factors.
Cell fixed(const char* caption) {
    return Cell{QString(), Kind::Text, {}, {}, 0, QString::fromUtf8(caption)};
}
Row row(const char* caption, QVector<Cell> cells) {
    return Row{QString::fromUtf8(caption), std::move(cells)};
}

QVector<Tab> buildCatalogue() {
    const Kind In = Kind::In, Rate = Kind::Rate;
    QVector<Tab> tabs;

    // The first tab holds the job header: customer, print name, run, the lookup format box and the
    // paper total Edit5. Section 1 follows, whose rows pair each description edit with its amount;
    // Skład komput. multiplies two pairs, Edit10 × Edit11 + Edit12 × Edit13, into Edit14.
    tabs.append(Tab{
        QStringLiteral("TabSheet1"),
        QStringLiteral("Przygotowanie do druku"),
        {
            Group{QStringLiteral("GroupBox1"),
                  QString(),
                  {
                      row("Kontrahent:", {field("ComboBox7", In, "", "", 24), field("SpeedButton10", In)}),
                      row("Nazwa druku:", {edit(1)}),
                      row("Nakład:", {edit(2), fixed("Format:"), field("DBLookupComboBox1", In, "", "", 8),
                                      field("SpeedButton12", In)}),
                      row("Dostarczone materiały:", {edit(3)}),
                      row("Dodatkowo:", {edit(4)}),
                      row("Papier/Kolor:", {edit(5), fixed("zł"), field("SpeedButton11", In)}),
                  }},
            Group{QStringLiteral("GroupBox2"),
                  QStringLiteral("1. Przygotowanie do druku"),
                  {
                      row("Teksty i fotografie:", {edit(6), edit(7), fixed("zł")}),
                      row("Projekt:", {edit(8), edit(9), fixed("zł")}),
                      row("Skład komput.:", {edit(10), fixed("x"), edit(11), fixed("+"), edit(12), fixed("x"),
                                             edit(13), fixed("="), edit(14), fixed("zł")}),
                      row("Skanowanie:",
                          {edit(15), fixed("MB x"), edit(16), fixed("="), edit(17), fixed("zł")}),
                      row("Fotonaświetlarka:",
                          {edit(18), fixed("m x"), edit(19), fixed("="), edit(20), fixed("zł")}),
                      row("Razem:", {edit(21), fixed("zł")}),
                  }},
        }});

    // Dodatki spans two rows, Edit25/26 and Edit27/28. The printout joins the two descriptions and
    // sums the two amounts into a single line, treating an empty amount as 0.
    tabs.append(
        Tab{QStringLiteral("TabSheet2"),
            QStringLiteral("Materiał"),
            {
                Group{QStringLiteral("GroupBox3"),
                      QStringLiteral("2. Materiał"),
                      {
                          row("Papier:", {edit(22), fixed("x"), edit(23), fixed("="), edit(24), fixed("zł")}),
                          row("Dodatki:", {edit(25), edit(26), fixed("zł")}),
                          row("", {edit(27), edit(28), fixed("zł")}),
                          row("Dodatki specjalne:", {edit(29), edit(30), fixed("zł")}),
                          row("Płyty do druku tekstu:",
                              {edit(31), fixed("x"), edit(32), fixed("="), edit(33), fixed("zł")}),
                          row("Płyty do druku kolor.:",
                              {edit(34), fixed("x"), edit(35), fixed("="), edit(36), fixed("zł")}),
                          row("Materiał razem:", {edit(37), fixed("zł")}),
                          row("Narzut do materiału:",
                              {field("ComboBox4", Rate, "", "0", 5), fixed("%"), edit(38), fixed("zł")}),
                          row("Razem:", {edit(39), fixed("zł")}),
                      }},
            }});

    // The edit numbers here follow no numeric order. Lakierowanie is Edit41, Pakowanie Edit71 and
    // Klejenie Edit70, and Falcowanie multiplies Edit40 by Edit78 into Edit79, the last edit
    // CalculationDocument holds. Section 4's Szycie row starts with ComboBox5 instead of an edit.
    tabs.append(Tab{
        QStringLiteral("TabSheet3"),
        QStringLiteral("Robocizna"),
        {
            Group{QStringLiteral("GroupBox4"),
                  QStringLiteral("3. Robocizna"),
                  {
                      row("Lakierowanie:", {edit(41), fixed("zł")}),
                      row("Sztancowanie:", {edit(43), fixed("zł")}),
                      row("Pakowanie:", {edit(71), fixed("zł")}),
                      row("Klejenie:", {edit(70), fixed("zł")}),
                      row("Falcowanie:", {edit(40), fixed("x"), edit(78), fixed("="), edit(79), fixed("zł")}),
                      row("Transport (ilość km):",
                          {edit(72), fixed("x"), edit(73), fixed("="), edit(74), fixed("zł")}),
                      row("Razem:", {edit(44), fixed("zł")}),
                  }},
            Group{QStringLiteral("GroupBox5"),
                  QStringLiteral("4. Robocizna bezpośrednia"),
                  {
                      row("Druk czarno-biały:", {edit(45), fixed("x"), edit(46), fixed("x"), edit(47),
                                                 fixed("="), edit(48), fixed("zł")}),
                      row("Druk kolorowy:", {edit(49), fixed("x"), edit(50), fixed("x"), edit(51), fixed("="),
                                             edit(52), fixed("zł")}),
                      row("Szycie:", {field("ComboBox5", In, "", "Bez szycia", 14), fixed("x"), edit(75),
                                      fixed("x"), edit(77), fixed("="), edit(76), fixed("zł")}),
                      row("Cięcie (ilość godzin):",
                          {edit(53), fixed("x"), edit(54), fixed("="), edit(55), fixed("zł")}),
                      row("Inne (ilość godzin):",
                          {edit(56), fixed("x"), edit(57), fixed("="), edit(58), fixed("zł")}),
                      row("Razem:", {edit(59), fixed("zł")}),
                  }},
        }});

    // The summary tab groups the discount ComboBox3 with Edit60, the completion date picker, the
    // remarks Edit69, the ISSN Edit42 and the VAT scope ComboBox6, then the totals Edit61 to
    // Edit68. Its rate boxes default to 0, and the tax box ComboBox1 to 22.
    tabs.append(Tab{
        QStringLiteral("TabSheet4"),
        QStringLiteral("Podsumowanie"),
        {
            Group{QStringLiteral("GroupBoxRabat"),
                  QStringLiteral("Rabat"),
                  {row("", {field("ComboBox3", In, "", "0", 5), fixed("% od ceny netto"), edit(60)})}},
            Group{QStringLiteral("GroupBoxTermin"),
                  QStringLiteral("Termin wykonania"),
                  {row("", {field("DateTimePicker1", In, "", "", 15)})}},
            Group{QStringLiteral("GroupBoxUwagi"), QStringLiteral("Uwagi"), {row("", {edit(69)})}},
            Group{QString(),
                  QString(),
                  {row("ISSN:", {edit(42)}), row("VAT:", {field("ComboBox6", In, "", "do całości", 15)})}},
            Group{QStringLiteral("GroupBoxPodsumowanie"),
                  QStringLiteral("Podsumowanie"),
                  {
                      row("Robocizna razem:", {edit(61), fixed("zł")}),
                      row("Zysk od robocizny bezp.:",
                          {field("ComboBox2", Rate, "", "0", 5), fixed("%"), edit(62), fixed("zł")}),
                      row("Robocizna bezp.:", {edit(63), fixed("zł")}),
                      row("Pozycje 1-4 razem netto:", {edit(64), fixed("zł")}),
                      row("Zaokrąglenie:", {edit(65), fixed("zł")}),
                      row("Podatek:",
                          {field("ComboBox1", Rate, "", "22", 5), fixed("%"), edit(66), fixed("zł")}),
                      row("Cena brutto:", {edit(67), fixed("zł")}),
                      row("Cena jednostkowa:", {edit(68), fixed("zł")}),
                  }},
        }});
    return tabs;
}

} // namespace

const QVector<Tab>& sheetCatalogue() {
    // The function-local static is built on the first call, and every later call returns a
    // reference to that same vector without rebuilding it.
    static const QVector<Tab> catalogue = buildCatalogue();
    return catalogue;
}

// Yields the texts "0" to "100" inclusive, 101 items in all, so each item's index equals its
// percentage.
QStringList percentItems() {
    QStringList items;
    for (int i = 0; i <= 100; ++i)
        items << QString::number(i);
    return items;
}

QStringList vatCodeItems() {
    // The last item, "zw.", is a word rather than a number, so this list cannot be read as
    // percentages alone.
    return {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("22"), QStringLiteral("zw.")};
}

QStringList stitchingItems() {
    // The first item, "Bez szycia", is the design value that ComboBox5 starts with in the
    // catalogue.
    return {QStringLiteral("Bez szycia"), QStringLiteral("1 zszywka"), QStringLiteral("2 zszywki")};
}

QStringList vatScopeItems() {
    // The first item, "do całości", is ComboBox6's design value in the catalogue.
    return {QStringLiteral("do całości"), QStringLiteral("do części I")};
}

} // namespace costing
