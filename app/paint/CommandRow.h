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

// What a row's command asks of the window's state: whether it is enabled,
// or whether its keys act, for the id that chose it (a member of a family;
// a key hands its row's own id).
template <class State>
using CommandCondition = bool (*)(const State& state, std::string_view id);

// A key as it was pressed: its virtual-key code, and whether Ctrl and Shift
// were held at that moment.
struct KeyPress {
    std::int32_t code = 0;
    bool ctrl = false;
    bool shift = false;
};

// What a key asks of a modifier.
enum class Held { either, down, up };

// A key of a row: the virtual-key code, or every key, with Ctrl and Shift
// as it asks them. A window passes every key with the modifiers as they
// are; a key that does not care about one says so here, with either.
struct CommandKey {
    static constexpr std::int32_t everyKey = -1;

    std::int32_t code = 0;
    Held ctrl = Held::either;
    Held shift = Held::either;

    bool matches(const KeyPress& press) const {
        const auto fits = [](Held held, bool down) { return held == Held::either || (held == Held::down) == down; };
        return (code == everyKey || code == press.code) && fits(ctrl, press.ctrl) && fits(shift, press.shift);
    }
};

// The key with Ctrl held (Shift either way).
constexpr CommandKey ctrlKey(char letter) {
    return {letter, Held::down, Held::either};
}
// Every key, Ctrl and Shift either way: a row that takes what the rows
// below it would otherwise take.
constexpr CommandKey anyKey() {
    return {CommandKey::everyKey};
}

// What follows a row's command once a key or a press has run it.
enum class CommandThen {
    repaint,
    nothing,  // the window is gone, or nothing it shows has changed
};

// The first row of a table that answers the id, or null.
template <class Rows>
auto rowAnswering(const Rows& rows, std::string_view id) -> decltype(&*rows.begin()) {
    for (const auto& row : rows)
        if (row.id.matches(id)) return &row;
    return nullptr;
}

// The first row of a table with a key that the press fits, and whose key
// condition holds where the row has one (`keyEnabled`, asked with the row's
// own id); a row whose condition fails leaves the key to the rows below it.
// So the table's order is the order in which its keys are tried.
template <class Rows, class State>
auto rowForKey(const Rows& rows, const KeyPress& press, const State& state) -> decltype(&*rows.begin()) {
    for (const auto& row : rows)
        for (const CommandKey& key : row.keys)
            if (key.matches(press) && (!row.keyEnabled || row.keyEnabled(state, row.id.text))) return &row;
    return nullptr;
}

// Whether the row, found for the id, has a condition and it holds.
template <class Row, class State>
bool rowEnabled(const Row* row, std::string_view id, const State& state) {
    return row && row->enabled && row->enabled(state, id);
}

// Whether a press of the id runs the row: while its condition holds, and
// always for a row without one (a menu-bar entry, a family whose members the
// hit test has asked already).
template <class Row, class State>
bool pressRunsRow(const Row& row, std::string_view id, const State& state) {
    return !row.enabled || row.enabled(state, id);
}
