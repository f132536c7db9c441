#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Every edit field of the sheet, once, by number (there is no Edit80): its
// kind, hint and design text, and for a field the operator types into,
//   check:    how the typed text is checked (Liczba, a number; Kwota, an amount),
//   section:  the cost section its handlers recompute (0: none of its own),
//   atOnce:   whether an accepted change recomputes at once (otherwise only
//             leaving the field does),
//   handlers: Plain, alike but for the field; Own, handlers of its own (the
//             print run, copied into its mirrors, and the paper cost, copied
//             into Edit22 on leaving); NoKey, no key-down handler (the folds,
//             where Enter does nothing).
// The two kinds of row are Field(number, kind, hint, design) and
// Input(number, kind, hint, design, check, section, atOnce, handlers). The
// sheet's members and handlers, its catalogue cells and its handler table
// are all made from this one list.
// clang-format off
#define TV_SHEET_FIELDS(Field, Input) \
    Field(1,  Text,  "",                                         "")                           \
    Input(2,  In,    "",                                         "1", Liczba, 0, false, Own)   \
    Field(3,  Text,  "",                                         "")                           \
    Field(4,  Text,  "",                                         "")                           \
    Input(5,  Paper, "",                                         "0", Kwota,  0, false, Own)   \
    Field(6,  Text,  "",                                         "")                           \
    Input(7,  In,    "Koszt przygotowania tekstów i fotografii", "0", Kwota,  1, false, Plain) \
    Field(8,  Text,  "",                                         "")                           \
    Input(9,  In,    "Koszt projektu",                           "0", Kwota,  1, false, Plain) \
    Input(10, Paper, "Ilość stron czarno-białych",               "0", Kwota,  1, true,  Plain) \
    Input(11, Rate,  "Koszt składu strony czarno-białej",        "0", Kwota,  1, false, Plain) \
    Input(12, Paper, "Ilość stron kolorowych",                   "0", Kwota,  1, true,  Plain) \
    Input(13, Rate,  "Koszt składu strony kolorowej",            "0", Kwota,  1, true,  Plain) \
    Input(14, Out,   "Koszt składu",                             "0", Kwota,  1, true,  Plain) \
    Input(15, In,    "Ilość megabajtów",                         "0", Liczba, 1, false, Plain) \
    Input(16, Rate,  "Koszt skanowania 1 megabajta",             "0", Kwota,  1, false, Plain) \
    Input(17, Out,   "Koszt skanowania",                         "0", Kwota,  1, true,  Plain) \
    Input(18, In,    "Ilość metrów",                             "0", Liczba, 1, false, Plain) \
    Input(19, Rate,  "Koszt naświetlania 1 metra",               "0", Kwota,  1, false, Plain) \
    Input(20, Out,   "Koszt naświetlania",                       "0", Kwota,  1, true,  Plain) \
    Field(21, Total, "Koszt przygotowania do druku",             "0")                          \
    Input(22, Paper, "Koszt papieru",                            "0", Kwota,  2, true,  Plain) \
    Input(23, Copy,  "Nakład",                                   "1", Kwota,  2, true,  Plain) \
    Input(24, Out,   "",                                         "0", Kwota,  2, false, Plain) \
    Field(25, Text,  "",                                         "")                           \
    Input(26, In,    "",                                         "0", Kwota,  2, false, Plain) \
    Field(27, Text,  "",                                         "")                           \
    Input(28, In,    "",                                         "0", Kwota,  2, false, Plain) \
    Field(29, Text,  "",                                         "")                           \
    Input(30, In,    "",                                         "0", Kwota,  2, false, Plain) \
    Input(31, Paper, "Ilość płyt czarno-białych",                "0", Kwota,  2, true,  Plain) \
    Input(32, Rate,  "Koszt płyty czarno-białej",                "0", Kwota,  2, false, Plain) \
    Input(33, Out,   "Koszt płyt do druku tekstu",               "0", Kwota,  2, true,  Plain) \
    Input(34, Paper, "Ilość płyt do druku kolorowego",           "0", Kwota,  2, true,  Plain) \
    Input(35, Rate,  "Koszt płyty kolorowej",                    "0", Kwota,  2, false, Plain) \
    Input(36, Out,   "Koszt płyt do druku kolorowego",           "0", Kwota,  2, true,  Plain) \
    Field(37, Total, "",                                         "0")                          \
    Field(38, Total, "",                                         "0")                          \
    Field(39, Total, "",                                         "0")                          \
    Input(40, Paper, "",                                         "0", Kwota,  3, false, NoKey) \
    Input(41, In,    "",                                         "0", Kwota,  3, false, Plain) \
    Field(42, Text,  "",                                         "")                           \
    Input(43, In,    "",                                         "0", Kwota,  3, false, Plain) \
    Field(44, Total, "",                                         "0")                          \
    Input(45, Paper, "Ilość płyt czarno-białych",                "0", Kwota,  4, true,  Plain) \
    Input(46, Copy,  "Nakład",                                   "1", Kwota,  4, true,  Plain) \
    Input(47, Rate,  "Cena przelotu 1 arkusza czarno-białego",   "0", Kwota,  4, false, Plain) \
    Input(48, Out,   "",                                         "0", Kwota,  4, false, Plain) \
    Input(49, Paper, "Ilość płyt kolorowych",                    "0", Kwota,  4, true,  Plain) \
    Input(50, Copy,  "Nakład",                                   "1", Kwota,  4, true,  Plain) \
    Input(51, Rate,  "Koszt przelotu 1 arkusza kolorowego",      "0", Kwota,  4, false, Plain) \
    Input(52, Out,   "",                                         "0", Kwota,  4, true,  Plain) \
    Input(53, In,    "",                                         "0", Liczba, 4, false, Plain) \
    Input(54, Rate,  "Koszt 1 godziny cięcia",                   "0", Kwota,  4, false, Plain) \
    Input(55, Out,   "Koszt cięcia",                             "0", Kwota,  4, false, Plain) \
    Input(56, In,    "",                                         "0", Liczba, 4, false, Plain) \
    Input(57, Rate,  "Stawka godzinowa",                         "0", Kwota,  4, false, Plain) \
    Input(58, Out,   "",                                         "0", Kwota,  4, false, Plain) \
    Field(59, Total, "Koszt robocizny bezpośredniej",            "0")                          \
    Field(60, Out,   "",                                         "0")                          \
    Field(61, Out,   "",                                         "0")                          \
    Field(62, Out,   "",                                         "0")                          \
    Field(63, Out,   "",                                         "0")                          \
    Field(64, Out,   "",                                         "0")                          \
    Field(65, Out,   "",                                         "0")                          \
    Field(66, Out,   "",                                         "0")                          \
    Field(67, Out,   "",                                         "0")                          \
    Field(68, Out,   "",                                         "0")                          \
    Field(69, Text,  "",                                         "")                           \
    Input(70, In,    "",                                         "0", Kwota,  3, false, Plain) \
    Input(71, In,    "",                                         "0", Kwota,  3, false, Plain) \
    Input(72, In,    "",                                         "0", Kwota,  3, false, Plain) \
    Input(73, Rate,  "Koszt 1 km",                               "0", Kwota,  3, false, Plain) \
    Input(74, Out,   "Koszt transportu",                         "0", Kwota,  3, false, Plain) \
    Input(75, Copy,  "Nakład",                                   "1", Kwota,  4, true,  Plain) \
    Input(76, Out,   "",                                         "0", Kwota,  4, false, Plain) \
    Input(77, Rate,  "Koszt 1 zszywki",                          "0", Kwota,  4, false, Plain) \
    Input(78, Rate,  "Koszt 1 zgięcia",                          "0", Kwota,  3, false, Plain) \
    Input(79, Out,   "Całkowity koszt falcowania",               "0", Kwota,  3, false, Plain)
// clang-format on

// The field catalogue of the costing sheet as data: every row of every group
// with its caption and its cells, walked once to build the form.
namespace costing {

// What a field holds, which decides its look and whether it may be typed in.
enum class Kind {
    In,    // typed by the operator
    Rate,  // typed, and also written by the initial settings
    Paper, // written by the paper and colour lines, and editable
    Copy,  // read-only mirror of the print run
    Out,   // written by a section routine or the summary
    Total, // read-only result
    Text,  // free text, never computed with
};

// One cell of a row: a control, or a fixed text between controls ("x", "zł").
struct Cell {
    QString name; // control name ("Edit7", "ComboBox4"); empty for a fixed text
    Kind kind = Kind::In;
    QString hint;
    QString design; // design text
    int width = 0;  // in average characters; 0 stretches
    QString fixed;  // fixed text when name is empty
};

struct Row {
    QString caption;
    QVector<Cell> cells;
};

struct Group {
    QString objectName; // "GroupBox2"; empty for a plain area
    QString title;
    QVector<Row> rows;
};

struct Tab {
    QString objectName; // "TabSheet1"
    QString title;
    QVector<Group> groups;
};

const QVector<Tab>& sheetCatalogue();

// The items of an option list.
QStringList percentItems(); // "0" to "100"
QStringList vatCodeItems(); // "0", "7", "22", "zw."
QStringList stitchingItems();
QStringList vatScopeItems();

} // namespace costing
