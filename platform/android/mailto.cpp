/*
 * Builds a mailto: address by escaping each part separately, so the ',', '?' and '&' that join the
 * parts can't be confused with the same characters inside them.
 */
#include "platform/android/mailto.h"

namespace android {

std::string percent_encode(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // "a\r\nb" becomes "a%0D%0Ab", with one break; a lone '\r' gives one too.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // the \n writes it
    if (c == '\n' || c == '\r') {
      out += "%0D%0A";
      continue;
    }
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || (c != 0 && keep.find(static_cast<char>(c)) != std::string_view::npos)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The unsigned byte keeps both indexes within 0 to 15: a space, 0x20, gives "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string mailto_address(const std::vector<std::string>& recipients, std::string_view subject,
                           std::string_view body) {
  std::string out = "mailto:";
  for (std::size_t i = 0; i < recipients.size(); ++i) {
    if (i) out += ',';
    out += percent_encode(recipients[i], "@");
  }
  // The first part present takes '?', so a body without a subject starts "?body=".
  char sep = '?';
  if (!subject.empty()) {
    out += sep;
    out += "subject=" + percent_encode(subject);
    sep = '&';
  }
  if (!body.empty()) {
    out += sep;
    out += "body=" + percent_encode(body);
  }
  return out;
}

}  // namespace android
