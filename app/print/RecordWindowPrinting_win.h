#pragma once

class RecordWindow;

// Gives a record window of the program its printing: the print and preview
// commands and keys through the system's print dialog, which the window
// owns, and the preview in its own system window, opened below and right of
// the record window.
void wireRecordWindowPrinting(RecordWindow& window);
