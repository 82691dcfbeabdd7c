#include "host/statuses.h"

#include <string_view>

namespace kerlan::host {

namespace {

constexpr std::size_t kWidth = 79;   // the last column a line of the help text takes
constexpr std::size_t kIndent = 12;  // where a meaning begins
constexpr std::string_view kStatusIndent = "  ";

// The words of text from column `at` on, wrapped: each further line begins at kIndent.
void wrap(std::string& out, std::string_view text, std::size_t at) {
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    if (at > kIndent && at + 1 + word.size() > kWidth) {
      out += '\n';
      out.append(kIndent, ' ');
      at = kIndent;
    } else if (at > kIndent) {
      out += ' ';
      ++at;
    }
    out += word;
    at += word.size();
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  out += '\n';
}

}  // namespace

std::string exit_status_help() {
  std::string out = "exit status:\n";
  for (const ExitStatus& s : kExitStatuses) {
    const std::string_view status = s.status;
    out += kStatusIndent;
    out += status;
    std::size_t at = kStatusIndent.size() + status.size();
    if (at + 1 > kIndent) {  // a status too wide for its column has a line of its own
      out += '\n';
      at = 0;
    }
    out.append(kIndent - at, ' ');
    wrap(out, s.meaning, kIndent);
  }
  return out;
}

}  // namespace kerlan::host
