/*
 * Measures each piece by its lead byte, then checks the bytes behind it; the pieces joined in
 * order give back the input.
 */
#include "core/characters.h"

namespace text {

namespace {
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}
bool continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}
}  // namespace

std::vector<std::string> split_characters(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = sequence_length(static_cast<unsigned char>(s[i]));
    // Must come before the loop below, which would otherwise read past the end: E2 82 alone gives
    // two one-byte pieces.
    if (i + n > s.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k) {
      if (!continuation(static_cast<unsigned char>(s[i + k]))) {
        n = 1;
        break;
      }
    }
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace text
