#pragma once

#include <QObject>
#include <QString>

#include "costing/rules/calculation_document.h"
#include "platform/report/report.h"

// The calculation printout: the priced job of the costing sheet on one or two
// A4 pages. The design is built once; WypelnijKalkulacje copies a calculation
// document (the sheet's texts, its customer, dates and paper lines) into the
// value labels and the paper-line band just before each preview or print.
class TForm7 : public QObject {
    Q_OBJECT
public:
    explicit TForm7(QObject* parent = nullptr);
    ~TForm7() override;

    // Raises the conversion error when an extras amount holds a text that is
    // not a number; the labels written before that point keep their new text.
    void WypelnijKalkulacje(const costing::CalculationDocument& calculation);

    tv::report::Report QuickRep1;
};

extern TForm7* Form7;
