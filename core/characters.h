// Typewriters type whole characters: a UTF-8 text split into its characters, so that a label
// never holds half of one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

// Each element is one character (one code point's bytes); a stray byte that starts no valid
// sequence is a character of its own.
std::vector<std::string> split_characters(std::string_view s);

}  // namespace text
