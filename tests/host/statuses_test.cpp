// The exit statuses live in one table of the command: its help text prints them, and the
// README's table says the same, row for row.
#include "host/statuses.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The rows of the README's table under "Exit status:" (its heading and rule left out).
Rows readme_rows() {
  std::istringstream in(read_file(std::string(KERLAN_SOURCE_DIR) + "/README.md"));
  Rows rows;
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "Exit status:") in_table = true;
    if (line.rfind("|---", 0) == 0) continue;  // the rule under the heading
    if (!in_table || line.rfind("| ", 0) != 0) {
      if (in_table && !rows.empty()) break;
      continue;
    }
    const std::size_t bar = line.find(" | ");
    if (bar == std::string::npos || line.size() < 2 || line.substr(line.size() - 2) != " |")
      continue;
    rows.emplace_back(line.substr(2, bar - 2), line.substr(bar + 3, line.size() - bar - 5));
  }
  if (!rows.empty()) rows.erase(rows.begin());  // the heading
  return rows;
}

// Runs of blanks and line breaks as one blank.
std::string one_line(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\n')
      s += c;
    else if (!s.empty() && s.back() != ' ')
      s += ' ';
  return s;
}

TEST(HostStatuses, TheHelpAndTheReadmeShowTheOneTable) {
  Rows table;
  for (const host::ExitStatus& s : host::kExitStatuses) table.emplace_back(s.status, s.meaning);
  EXPECT_EQ(readme_rows(), table);

  TempDir dir;
  const Result help = run_host(dir, {"--help"});
  ASSERT_EQ(help.status, 0);
  const std::string shown = one_line(help.out.substr(help.out.find("exit status:\n")));
  std::string want = "exit status: ";
  for (const host::ExitStatus& s : host::kExitStatuses)
    want += std::string(s.status) + " " + s.meaning + " ";
  EXPECT_EQ(shown, want);
  // Wrapped to the width of a terminal.
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace
}  // namespace kerlan::test
