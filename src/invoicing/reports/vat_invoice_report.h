#pragma once

#include <QObject>

#include "invoicing/reports/printout_parts.h"
#include "platform/report/report.h"

// The VAT invoice printout. The design is built once; WypelnijFakture copies
// an invoice document (its header, parties, totals, texts and options) into
// its labels just before each preview or print, and hands its lines and
// rate rows to the item and per-rate bands.
class TForm_fa6 : public QObject {
    Q_OBJECT
public:
    explicit TForm_fa6(QObject* parent = nullptr);
    ~TForm_fa6() override;

    void WypelnijFakture(const invoicing::InvoiceDocument& invoice);

    tv::report::Report QuickRep1;

private:
    void fillRemarksAndReceiver(const QString& remarks);

    invoicing::printout::BelowBlocks m_belowBlocks;
    invoicing::printout::BelowBlocks m_belowWords;
};

extern TForm_fa6* Form_fa6;
