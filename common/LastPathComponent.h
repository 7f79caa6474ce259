#pragma once

#include <string_view>

// The last component of a Windows or POSIX path ('\' and '/' both separate):
// the name a user reads in a title, a card or a proposed file name. Trailing
// separators belong to no component, so "C:\data\run.rvq\" ends in "run.rvq";
// a path of separators alone, or an empty one, has no component and gives "".
// The result views the given text.
std::string_view lastPathComponent(std::string_view path);
