/*
 * Gives a failed write's own description as its in-window text, unchanged.
 */
#include "app/record/WriteFailureText.h"

std::string writeFailureText(const AtomicFile::WriteError& error) {
    return error.description();
}
