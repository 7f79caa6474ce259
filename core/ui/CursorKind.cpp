#include "core/ui/CursorKind.h"

// The enum has a fixed underlying type, so any number casts to it. Only the listed enumerators
// return, and every other number reaches nullopt.
std::optional<CursorKind> cursorKindFromRaw(std::int32_t raw) {
    switch (static_cast<CursorKind>(raw)) {
    case CursorKind::arrow:
    case CursorKind::ibeam:
    case CursorKind::cross:
    case CursorKind::sizeWE:
    case CursorKind::sizeNS:
    case CursorKind::sizeNESW:
    case CursorKind::sizeAll:
    case CursorKind::hand:
        return static_cast<CursorKind>(raw);
    }
    return std::nullopt;
}
