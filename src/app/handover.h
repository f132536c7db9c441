#pragma once

class QObject;
class TForm1;
class TForm_fa1;

// The costing sheet's "  Faktura": the job on the sheet becomes the invoice
// window's new invoice, two lines with the sheet's remarks, customer and
// discount. Wired as the sheet's hand-over where the forms are created.
void handOverToInvoice(TForm1& sheet, TForm_fa1& invoice, QObject* Sender);
