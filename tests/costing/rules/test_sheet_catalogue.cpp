// The costing sheet's field list and the catalogue built from it: every field
// of the list stands in the catalogue once, with the facts the list gives it.

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "costing/rules/costing_sheet_catalogue.h"

namespace {

using costing::Kind;

struct Listed {
    Kind kind;
    QString hint;
    QString design;
    bool input;
};

// The list as it is written, by field name.
QMap<QString, Listed> listedFields() {
    QMap<QString, Listed> fields;
#define TV_LISTED(n, kind, hint, design, ...)                                                                \
    fields.insert(QStringLiteral("Edit" #n),                                                                 \
                  {Kind::kind, QString::fromUtf8(hint), QString::fromUtf8(design), false});
#define TV_LISTED_INPUT(n, kind, hint, design, ...)                                                          \
    fields.insert(QStringLiteral("Edit" #n),                                                                 \
                  {Kind::kind, QString::fromUtf8(hint), QString::fromUtf8(design), true});
    TV_SHEET_FIELDS(TV_LISTED, TV_LISTED_INPUT)
#undef TV_LISTED_INPUT
#undef TV_LISTED
    return fields;
}

TEST(SheetCatalogue, PlacesEveryListedFieldOnceWithItsFacts) {
    const QMap<QString, Listed> listed = listedFields();
    ASSERT_EQ(listed.size(), 79); // Edit1 to Edit79
    QStringList placed;
    for (const costing::Tab& tab : costing::sheetCatalogue())
        for (const costing::Group& group : tab.groups)
            for (const costing::Row& row : group.rows)
                for (const costing::Cell& cell : row.cells) {
                    if (!cell.name.startsWith(QLatin1String("Edit"))) continue;
                    placed << cell.name;
                    ASSERT_TRUE(listed.contains(cell.name)) << cell.name.toStdString();
                    const Listed& facts = listed[cell.name];
                    EXPECT_EQ(cell.kind, facts.kind) << cell.name.toStdString();
                    EXPECT_EQ(cell.hint, facts.hint) << cell.name.toStdString();
                    EXPECT_EQ(cell.design, facts.kind == Kind::Text ? QString() : facts.design)
                        << cell.name.toStdString();
                    // A figure keeps its width so that a section's columns line up.
                    EXPECT_EQ(cell.width, facts.kind == Kind::Text ? 0 : 9) << cell.name.toStdString();
                    // Only a field the operator types into has input handlers: no free text or total.
                    if (facts.input) {
                        EXPECT_TRUE(facts.kind != Kind::Text && facts.kind != Kind::Total)
                            << cell.name.toStdString();
                    }
                }
    placed.sort();
    QStringList expected = listed.keys();
    expected.sort();
    EXPECT_EQ(placed, expected);
}

} // namespace
