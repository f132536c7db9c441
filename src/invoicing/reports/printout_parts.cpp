/*
 * Builds and fills the parts the VAT invoice and the bill share. Design tables of Text, Column and
 * Rule become labels, data texts and rules on a band. The fill functions copy an invoice document
 * into labels looked up by name, and give the item and per-rate bands row sources. BelowBlocks is
 * given its elements once, while the design is built. Its place is called on each fill, only after
 * the wrapping text above has its caption. It measures that text and moves the elements under it,
 * always starting from their stored design y, so repeated fills never add up shifts.
 */
#include "invoicing/reports/printout_parts.h"

#include <algorithm>

#include <QDir>

#include "platform/errors.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "platform/table.h"

namespace invoicing::printout {

using namespace tv::report;

Font times(double pointSize, int style) {
    return timesNewRoman(pointSize, style);
}

namespace {

// Right, Wrap and CentreWrap size the element from width, but RightWrap and CentreWrap only get a
// height through the final line. Columns pass 0 for height, so their band-given height stays.
void shape(Element& e, Box box, double width, double height) {
    switch (box) {
    case Box::Auto:
        break;
    case Box::Right:
        e.alignedRight(width);
        break;
    case Box::Wrap:
        e.wrapped(width, height);
        break;
    case Box::RightWrap:
        e.alignedRight(width);
        e.wordWrap = true;
        break;
    case Box::CentreWrap:
        e.centred(width);
        e.wordWrap = true;
        break;
    }
    if (height > 0) e.height = height;
}

// Each data band asks for a field by name. A name that matches nothing yields an empty value, so a
// misspelt column prints blank instead of failing. Money goes through amount, which gives it the
// currency format; lp is a whole number.
FieldValue lineField(const InvoiceLine& line, const QString& field) {
    if (field == u"Lp") return FieldValue::whole(line.lp);
    if (field == u"Nazwa") return line.name;
    if (field == u"Ilosc") return FieldValue::number(line.quantity);
    if (field == u"VAT") return line.vat;
    if (field == u"Jm") return line.unit;
    if (field == u"Netto") return FieldValue::amount(line.net);
    if (field == u"KwotaVAT") return FieldValue::amount(line.vatAmount);
    if (field == u"Brutto") return FieldValue::amount(line.gross);
    if (field == u"Netto_jedn") return FieldValue::amount(line.unitNet);
    if (field == u"PKWiU") return line.pkwiu;
    return {};
}

FieldValue rateField(const RateRow& row, const QString& field) {
    if (field == u"VAT") return row.rate;
    if (field == u"Netto") return FieldValue::amount(row.net);
    if (field == u"KwotaVAT") return FieldValue::amount(row.vatAmount);
    if (field == u"Brutto") return FieldValue::amount(row.gross);
    return {};
}

// Where a block's or a label's text ends: its lines as the layout wraps them.
double blockBottom(const Report& report, const Element& block) {
    // Example: a memo at y 90 whose text wraps into three lines of height 12 ends at 126. Empty
    // text still counts as one line.
    const Font font = block.font.value_or(report.baseFont);
    const QString text = block.kind == Element::Kind::Memo ? block.lines.join(u'\n') : block.caption;
    const int lines = int(wrapText(font, text, block.width).size());
    return block.y + std::max(lines, 1) * lineHeight(font);
}

} // namespace

void addTexts(Band& band, std::span<const Text> texts) {
    for (const Text& t : texts) {
        // A null name gives an unnamed label, a fixed caption that no fill can look up.
        Element& e = band.add(label(t.name ? QString::fromLatin1(t.name) : QString(),
                                    QString::fromUtf8(t.caption), t.x, t.y))
                         .withFont(times(t.pointSize, t.style));
        shape(e, t.box, t.width, t.height);
    }
}

void addColumns(Band& band, std::span<const Column> columns, double y, double pointSize,
                const QString& namePrefix) {
    for (const Column& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        // The element name and the field are the same string apart from the prefix. With prefix
        // "rate", the per-rate Netto column is "rateNetto" and does not clash with the item band's
        // "Netto".
        Element& e = band.add(dataText(namePrefix + field, field, c.x, y)).withFont(times(pointSize));
        shape(e, c.box, c.width, 0);
    }
}

void addRules(Band& band, std::span<const Rule> rules) {
    for (const Rule& r : rules)
        band.add(hRule(r.x, r.y, r.length));
}

void placeTitle(Report& report, const QString& titleBand, const QString& copyCaption,
                const TitlePlaces& places) {
    // The caller passes its own band and copy-label names, since these differ between the
    // printouts.
    report.band(titleBand).height = places.bandHeight;
    report.element(stampCaption).y = places.stampY;
    report.element(titleCaption).y = places.titleY;
    report.element(nrCaption).y = places.nrY;
    report.element(numberValue).y = places.numberY;
    report.element(copyCaption).y = places.copyCaptionY;
}

void fillHeaderRow(Report& report, const InvoiceDocument& invoice) {
    report.label(numberValue).caption = invoice.number;
    report.label(issueDate).caption = printoutDate(invoice.issueDate);
    report.label(placeOfIssue).caption = invoice.placeOfIssue;
    report.label(paymentForm).caption = invoice.paymentForm;
    report.label(paymentTerm).caption = paymentTermText(invoice.paymentTerm, invoice.paymentDate);
    const QDate sale = invoice.saleDate;
    // With saleMonth set, both the heading and the date format switch to the month form.
    if (invoice.saleMonth) {
        report.label(saleHeading).caption = QStringLiteral("Miesiąc sprzedaży");
        report.label(saleValue).caption = saleMonthText(sale);
    } else {
        report.label(saleHeading).caption = QStringLiteral("Data sprzedaży");
        report.label(saleValue).caption = printoutDate(sale);
    }
}

std::shared_ptr<DataSource> lineSource(const QVector<InvoiceLine>& lines) {
    return rowSource(lines, lineField);
}

std::shared_ptr<DataSource> rateSource(const QVector<RateRow>& rates) {
    return rowSource(rates, rateField);
}

void fillParty(Report& report, const QString& memo, const QStringList& block, const QStringList& bankLabels,
               const QStringList& bank) {
    report.element(memo).lines = block;
    // bank.value(i) gives an empty string past the end of bank, so any label without a line is
    // cleared rather than keeping the last invoice's text.
    for (int i = 0; i < bankLabels.size(); ++i)
        report.label(bankLabels.at(i)).caption = bank.value(i);
}

void BelowBlocks::add(Element& element) {
    // m_top is the highest (smallest y) design position among the added elements; the first add
    // sets it outright.
    m_top = m_elements.empty() ? element.y : std::min(m_top, element.y);
    m_elements.push_back({&element, element.y});
}

void BelowBlocks::place(const Report& report, const Element& seller, const Element& customer) {
    placeUnder(std::max(blockBottom(report, seller), blockBottom(report, customer)));
}

void BelowBlocks::place(const Report& report, const Element& above) {
    placeUnder(blockBottom(report, above));
}

void BelowBlocks::placeUnder(double bottom) {
    // The whole group moves by one shift. Example: elements whose top is 167 under a block ending
    // at 180 all move down 13. A block ending at 150 gives 0, which puts them back at their design
    // places even after an earlier long invoice moved them.
    const double shift = std::max(0.0, bottom - m_top);
    for (const Placed& p : m_elements)
        p.element->y = p.designY + shift;
}

void addUnderWords(Band& totals, BelowBlocks& below) {
    double wordsY = 0;
    for (const Element& e : totals.elements)
        if (e.name == inWords) wordsY = e.y;
    for (Element& e : totals.elements)
        if (e.y > wordsY) below.add(e);
}

void fillOrderShippingDiscount(Report& report, const InvoiceDocument& invoice) {
    const QString& order = invoice.order;
    // The caption is blanked together with an empty value, so no heading prints without its text.
    report.label(orderCaption).caption = order.isEmpty() ? QString() : QStringLiteral("Zamówienie:");
    report.label(orderValue).caption = order;
    const QString& shipping = invoice.shipping;
    report.label(shippingCaption).caption =
        shipping.isEmpty() ? QString() : QStringLiteral("Sposób wysyłki:");
    report.label(shippingValue).caption = shipping;
    const std::optional<QString>& discount = invoice.discount;
    report.label(discountCaption).caption = discount ? QStringLiteral("Udzielono rabatu:") : QString();
    report.label(discountValue).caption = discount ? *discount + QStringLiteral(" %") : QString();
}

QImage headerPicture(bool logo) {
    const QString name = logo ? QStringLiteral("logo.bmp") : QStringLiteral("tło.bmp");
    // With a database open, the picture comes from the database's folder; otherwise it comes from
    // the process's current folder.
    const QString path =
        tv::Database::isOpen() ? tv::Database::instance().pathFor(name) : QDir::current().filePath(name);
    try {
        return loadPicture(path);
    } catch (const tv::EFileError&) {
        return QImage();
    }
}

} // namespace invoicing::printout
