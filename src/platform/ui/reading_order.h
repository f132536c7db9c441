#pragma once

class QWidget;

namespace tv::ui {

// Tab and Shift+Tab move through the window's controls in the order a reader
// takes them: rows from top to bottom, each row from left to right, and from
// the last control back to the first. The order is read from where the
// controls stand when the key is pressed, so a control shown, hidden,
// enabled or disabled since, or the page of a tab brought to the front,
// takes its place at once. A grid keeps Tab for its cells: Tab after its
// last cell and Shift+Tab before its first leave it, and Ctrl+Tab and
// Ctrl+Shift+Tab leave it from any cell.
void tabInReadingOrder(QWidget* window);

} // namespace tv::ui
