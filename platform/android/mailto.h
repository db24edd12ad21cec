// Building a mailto: address (RFC 6068) from an e-mail intent's parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace android {

// Every byte outside the unreserved set (letters, digits, "-._~") and `keep` as %XX; a line
// break ("\n" or "\r\n") as %0D%0A, as mail bodies want it.
std::string percent_encode(std::string_view text, std::string_view keep = "");

// "mailto:" + the recipients (comma-separated) + "?subject=" + … + "&body=" + …; empty parts
// are left out.
std::string mailto_address(const std::vector<std::string>& recipients, std::string_view subject,
                           std::string_view body);

}  // namespace android
