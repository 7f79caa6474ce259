#pragma once

// Which editing commands are possible at the moment.
struct ChartEditState {
    bool canUndo = false;
    bool canRedo = false;
    bool canCopy = false;
    bool canPaste = false;

    static const ChartEditState none;

    bool operator==(const ChartEditState&) const = default;
};

inline constexpr ChartEditState ChartEditState::none{};
