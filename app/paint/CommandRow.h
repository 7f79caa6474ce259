#pragma once

#include <cstdint>
#include <string_view>

// The parts every window's command table is made of. A window writes each
// command once, as a row: the ids it answers, when it is enabled, what it
// runs and how, and its keys. Clicks, keys and menu rows only find the row;
// the window's one run does the rest.

// When a row's command runs once one of its ids is pressed.
enum class CommandRun {
    atOnce,  // inside the press
    // The mouse capture given up, then run on a later turn of the message
    // loop: the command opens a dialog with its own loop, which must never
    // run inside the press that still holds the capture.
    deferred,
};

// Whether a press of a row's button shows it pressed for a moment. Its keys
// and its menu rows never do.
enum class CommandFlash { none, pressed };

// The ids a row answers: one id, or a family, every id that begins with the
// row's prefix ("group:" answers "group:3"). Empty for a command that only
// keys reach.
struct CommandId {
    std::string_view text;
    bool family = false;

    bool matches(std::string_view id) const {
        if (text.empty()) return false;
        return family ? id.starts_with(text) : id == text;
    }
};

// One id.
constexpr CommandId commandId(std::string_view id) {
    return {id, false};
}
// The ids that begin with the prefix.
constexpr CommandId commandFamily(std::string_view prefix) {
    return {prefix, true};
}

// What a key asks of a modifier.
enum class Held { either, down, up };

// A key of a row: the virtual-key code with Ctrl and Shift as it asks them.
struct CommandKey {
    std::int32_t code = 0;
    Held ctrl = Held::either;
    Held shift = Held::either;

    bool matches(std::int32_t pressed, bool ctrlDown, bool shiftDown) const {
        const auto fits = [](Held held, bool down) { return held == Held::either || (held == Held::down) == down; };
        return code == pressed && fits(ctrl, ctrlDown) && fits(shift, shiftDown);
    }
};

// The key with Ctrl held (Shift either way).
constexpr CommandKey ctrlKey(char letter) {
    return {letter, Held::down, Held::either};
}

// The first row of a table that answers the id, or null.
template <class Rows>
auto rowAnswering(const Rows& rows, std::string_view id) -> decltype(&*rows.begin()) {
    for (const auto& row : rows)
        if (row.id.matches(id)) return &row;
    return nullptr;
}
