// The print preview's presses and keys through its command table, and the
// one run of a row.
#include "app/print/PrintPreviewController.h"

#include "app/print/PrintPreviewCommands.h"

bool PrintPreviewController::isEnabled(const std::string& id) const {
    return PrintPreviewCommands::isEnabled(id, *this);
}

void PrintPreviewController::mouseDown(double x, double y) {
    // Without a host, the hit test runs on a 0 × 0 client area.
    const auto [W, H] = host_ != nullptr ? host_->windowSize() : std::pair<double, double>{0, 0};
    const std::optional<std::string> id = hitTest(x, y, W, H);
    if (!id) return;
    // An id that has no command row does nothing.
    if (const PrintPreviewCommands::Row* row = PrintPreviewCommands::rowFor(*id)) run(*row, *id);
}

void PrintPreviewController::run(const PrintPreviewCommands::Row& row, std::string_view id) {
    row.run(*this, id);
    // The repaint comes after the row's action has run, and only for rows marked repaint.
    if (row.then == CommandThen::repaint) repaint();
}

void PrintPreviewController::keyDown(const KeyPress& press) {
    // A key press carries no point, so the row runs with its own id.
    if (const PrintPreviewCommands::Row* row = PrintPreviewCommands::rowForKey(press, *this)) run(*row, row->id.text);
}
