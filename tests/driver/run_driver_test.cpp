// The run driver end to end: header, control and wall echo, end of the run, what a call
// and a problem reset, the entry point and the run-time errors that end the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/phases.h"
#include "kerlan.h"
#include "shared/workvec.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

const std::string kEq = std::string(5, ' ') + std::string(73, '=');
const std::string kDash = std::string(5, ' ') + std::string(73, '-');

// The output file of a first problem up to the end of its control parameters (the title
// is "Test wall title", the version "TEST", the files case.dat/.out/.plt in dir).
std::vector<std::string> header_lines(const std::string& dir, const std::vector<int>& counts) {
  std::vector<std::string> l = {
      kEq,
      "",
      std::string(20, ' ') + "  KERLAN for Windows, Version TEST        ",
      "",
      std::string(20, ' ') + "   A Program for the Analysis of ",
      std::string(20, ' ') + "   Flexible Retaining Walls ",
      "",
      kEq,
      "",
      "",
      "     Path to file locations      : " + dir + "/",
      "     Name of input data file     : case.dat",
      "     Name of output file         : case.out",
      "     Name of plot output file    : case.plt",
      "",
      kDash,
      std::string(26, ' ') + "Time and Date of Analysis",
      kDash,
      "",
      "               Date:  December 16, 2026     Time:  09:05:03",
      "",
      "",
      "      " + pad("Test wall title", 70),
      "",
      "",
      kStars,
      "      *        PROGRAM CONTROL PARAMETERS              *",
      kStars,
      "",
  };
  const char* names[] = {"NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ",
                         "NO OF WALL SECTIONS                                = ",
                         "NO OF CROSS SECTIONS                               = ",
                         "GENERATE EARTH PRESSURE INTERNALLY                 = ",
                         "GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ",
                         "NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ",
                         "NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ",
                         "NO OF TIE BACKS                                    = "};
  for (int i = 0; i < 8; ++i) {
    char v[8];
    std::snprintf(v, sizeof v, "%2d", counts[static_cast<std::size_t>(i)]);
    l.push_back(std::string("      ") + names[i] + v);
  }
  return l;
}

TEST(RunDriver, RunEndedByNegativeIterationLimitWritesHeaderAndEchoExactly) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k,
              "Test wall title\n"
              "1 0 0 3 0 0 0 0 1 0 0 0\n"
              "10 12.0 10.0 0.001 60.0 12.0 120.0 -1 0 0\n");
  std::vector<std::string> want = header_lines(run.dir.path(), {0, 0, 3, 0, 0, 0, 0, 0});
  for (const char* s :
       {"",  // NTIEB = 0: an empty line
        "", "      HEIGHT OF WALL                                     =     10.000 FT",
        "      NUMBER OF INCREMENTS                               =         10",
        "      INCREMENT LENGTH                                   =     12.000 IN", "", ""})
    want.push_back(s);
  want.push_back(kEnd);
  EXPECT_EQ(crlf_lines(run.out()), want);
  EXPECT_EQ(
      crlf_lines(run.mon()),
      (std::vector<std::string>{"", "", "      " + pad("Test wall title", 70), "", "", kEnd}));
}

TEST(RunDriver, WallEchoByUnitsAndIterationLimit) {
  struct Case {
    const char* control;
    const char* wall;
    std::vector<std::string> tail;  // the lines after the control parameters
  } cases[] = {
      // SI: the height as read in metres; ITMAX > 0 adds three lines.
      {"2 0 0 0 0 0 0 0 1 0 0 0",
       "20 0.5 0.05 1.0E-4 3.0 1.0 10.0 50 0 0",
       {"", "", "      HEIGHT OF WALL                                     =     10.000  M",
        "      NUMBER OF INCREMENTS                               =         20",
        "      INCREMENT LENGTH                                   =      0.500  M",
        "      MAXIMUM ALLOWABLE DEFLECTION                       =      0.050  M",
        "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-04  M",
        "      MAXIMUM NUMBER OF ITERATIONS                       =         50"}},
      // Tie backs with the hinge option: the note and an empty line, no other empty line.
      {"1 0 0 0 0 0 0 0 1 0 2 1",
       "10 12.0 10.0 0.001 60.0 12.0 120.0 0 0 0",
       {"      CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL",
        "      AT TIE BACK LOCATIONS EXCEPT TOP ONE", "", "",
        "      HEIGHT OF WALL                                     =     10.000 FT",
        "      NUMBER OF INCREMENTS                               =         10",
        "      INCREMENT LENGTH                                   =     12.000 IN"}},
      // Tie backs without the hinge option: neither note nor empty line; a unit code other
      // than 1 and 2 takes the generic labels and the non-English echo.
      {"3 0 0 0 0 0 0 0 1 0 2 0",
       "10 12.0 10.0 0.001 60.0 12.0 120.0 0 0 0",
       {"", "      HEIGHT OF WALL                                     =    120.000  L",
        "      NUMBER OF INCREMENTS                               =         10",
        "      INCREMENT LENGTH                                   =     12.000  L"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    auto k = fresh_state();
    TestRun run;
    // Without wall sections and with a continuation code of 0 the run ends after the
    // problem; only the lines after the control parameters are compared.
    run.analyse(*k, std::string("Test wall title\n") + c.control + "\n" + c.wall + "\n0\n");
    const std::vector<std::string> lines = crlf_lines(run.out());
    const std::size_t head = header_lines(run.dir.path(), {0, 0, 0, 0, 0, 0, 0, 0}).size();
    ASSERT_GT(lines.size(), head + c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(head),
                                       lines.begin() + static_cast<long>(head + c.tail.size())),
              c.tail);
  }
}

// Two problems, each ended by the continuation code of the first: the second starts with
// two empty lines and the banner, and its title lines show the first title.
TEST(RunDriver, LaterProblemsShowTheFirstTitle) {
  struct Case {
    int kstage;
    const char* want;
  } cases[] = {{1, "      Long Term :  First title"}, {3, "      Stage No : 2  First title"}};
  for (const Case& c : cases) {
    auto k = fresh_state();
    TestRun run;
    const std::string ctl = "1 0 0 0 0 0 0 0 " + std::to_string(c.kstage) + " 0 0 0\n";
    const std::string wall = "10 12.0 10.0 0.001 60.0 12.0 120.0 0 0 0\n";
    run.analyse(*k, "First title\n" + ctl + wall + "5\nSecond title\n" + ctl + wall +
                        std::to_string(c.kstage) + "\n");
    const std::vector<std::string> mon = crlf_lines(run.mon());
    const std::string title2 = pad(c.want, 6 + (c.kstage > 1 ? 14 : 13) + 70);
    EXPECT_NE(std::find(mon.begin(), mon.end(), title2), mon.end()) << title2;
    const std::vector<std::string> out = crlf_lines(run.out());
    int banners = 0;
    const std::string version = std::string(20, ' ') + "  KERLAN for Windows, Version ";
    for (std::size_t i = 2; i < out.size(); ++i) {
      if (out[i].rfind(version, 0) != 0) continue;
      EXPECT_EQ(out[i - 2], kEq);
      if (banners++ == 1) {  // the second problem's banner: two empty lines before it
        ASSERT_GE(i, 4u);
        EXPECT_EQ(out[i - 3], "");
        EXPECT_EQ(out[i - 4], "");
      }
    }
    EXPECT_EQ(banners, 2);
    EXPECT_EQ(k->call.NPROB, 2);
    EXPECT_EQ(out.back(), kEnd);
  }
}

TEST(RunDriver, SecondCallNumbersProblemsFromOneAgain) {
  auto k = fresh_state();
  const std::string body = "1 0 0 0 0 0 0 0 3 0 0 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 0 0 0\n";
  TestRun first;
  first.analyse(*k, "Call one\n" + body + "5\nCall one again\n" + body + "3\n");
  EXPECT_EQ(k->call.NPROB, 2);
  TestRun second;
  second.analyse(*k, "Call two\n" + body + "0\n");
  EXPECT_EQ(k->call.NPROB, 1);
  const std::string mon = second.mon();
  EXPECT_NE(mon.find("      Stage No : 1  Call two"), std::string::npos);
}

TEST(RunDriver, VersionTextShowsTwelveCharacters) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 -1 0 0\n",
              "VERSION-123456789");
  EXPECT_EQ(crlf_lines(run.out())[2],
            std::string(20, ' ') + "  KERLAN for Windows, Version VERSION-1234");
}

TEST(RunDriver, ClockWithoutValidMonthWritesNoDateLine) {
  auto k = fresh_state();
  k->clock = [](DateTime& t) {
    t = DateTime{2026, 13, 1, 0, 0, 0};
    return true;
  };
  TestRun run;
  run.analyse(*k, "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 -1 0 0\n");
  const std::vector<std::string> l = crlf_lines(run.out());
  EXPECT_EQ(l[18], "");
  EXPECT_EQ(l[19], "");  // the empty line of TITLES follows the box at once
  EXPECT_EQ(l[21], "      " + pad("T", 70));
}

// The file lines: each part of a path without its trailing blanks, the extension cut to
// its dot and four more characters, a name without extension alone.
TEST(RunDriver, FileLinesShowThePartsOfEachPath) {
  auto k = fresh_state();
  k->files.FNINP = "/data/walls/my case .dat";
  k->files.FNOUT = "/data/walls/report.output";
  k->files.FNPLT = "/data/plots/plot";
  k->files.out.open_memory();
  BANNER(*k);
  const std::vector<std::string> l = crlf_lines(k->files.out.text());
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(l.begin() + 10, l.end()),
            (std::vector<std::string>{"     Path to file locations      : /data/walls/",
                                      "     Name of input data file     : my case.dat",
                                      "     Name of output file         : report.outp",
                                      "     Name of plot output file    : plot", ""}));
}

// NINC beyond the 416 node arrays ends the run after the first part of the wall echo.
TEST(RunDriver, TooManyIncrementsEndTheRun) {
  for (int ninc : {410, -1}) {
    auto k = fresh_state();
    TestRun run;
    run.analyse(*k, "T\n1 0 0 0 0 0 0 0 1 0 0 0\n" + std::to_string(ninc) +
                        " 12.0 10.0 0.001 60.0 12.0 120.0 10 0 0\n");
    std::vector<std::string> l = crlf_lines(run.out());
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(l.end() - 9, l.end()),
              (std::vector<std::string>{
                  "      INCREMENT LENGTH                                   =     12.000 IN", "",
                  "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", "", "", "", kEnd}));
  }
}

// A tie-back count outside the tables ends the run where the control record is read, also
// in a problem without wall sections (which reads no tie-back records), and the results
// block announces no more tie-back rows than it writes.
TEST(RunDriver, TieBackCountOutsideTheTablesEndsTheRun) {
  for (const char* ntieb : {"21", "-1"}) {
    SCOPED_TRACE(ntieb);
    auto k = fresh_state();
    TestRun run;
    run.analyse(*k, std::string("T\n1 0 0 0 0 0 3 0 1 0 ") + ntieb +
                        " 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 20 0 0\n0\n");
    EXPECT_EQ(crlf_lines(run.out()),
              (std::vector<std::string>{"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", "",
                                        "", "", kEnd}));
    const std::string count = std::string(ntieb) == "21" ? "            0" : "           -1";
    EXPECT_EQ(crlf_lines(run.plt()),
              (std::vector<std::string>{"            1           0           0", count}));
  }
}

// When the station work vectors cannot be taken for a pressure table, the storage message
// ends the run: the end line in the output and monitoring files, the files closed and the
// vectors released.
TEST(RunDriver, FailedTableAllocationEndsTheRunWithTheStorageMessage) {
  auto k = fresh_state();
  i32 status = -1;
  STALOC(k->epdiag, 10, status);  // vectors still taken
  ASSERT_EQ(status, 0);
  TestRun run;
  run.analyse(*k, example_deck("pressure_table"));
  EXPECT_FALSE(k->files.out.is_open());
  EXPECT_FALSE(stavec_allocated(k->epdiag));
  const std::string out = run.out();
  EXPECT_NE(out.find("STIFFNESS AND LOAD DATA"), std::string::npos);
  EXPECT_EQ(out.find("SPECIFIED ACTIVE EARTH PRESSURE"), std::string::npos);
  const std::vector<std::string> l = crlf_lines(out);
  ASSERT_GE(l.size(), 8u);
  EXPECT_EQ(
      std::vector<std::string>(l.end() - 6, l.end()),
      (std::vector<std::string>{"     TOO MUCH DATA FOR AVAILABLE STORAGE", "", "", "", "", kEnd}));
  EXPECT_EQ(crlf_lines(run.mon()).back(), kEnd);
  EXPECT_NE(run.mon().find("Sheet pile pinned"), std::string::npos);
}

TEST(EntryPoint, WrongPairReturnsOneAndTouchesNoFile) {
  TempDir dir;
  int32_t r = -1;
  in_dir(dir.path(), [&] { r = IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B + 1); });
  EXPECT_EQ(r, 1);
  in_dir(dir.path(), [&] { r = IKERLAN(0, 0); });
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EntryPoint, AgreedPairRunsAndReturnsZero) {
  TestRun run;
  write_file(run.input, "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 -1 0 0\n");
  write_file(run.dir.file("NAMES.dat"), "V\n\n\n\n" + run.input + "\n" + run.output + "\n" +
                                            run.plot + "\n" + run.monitor + "\n" + run.pycurves +
                                            "\n" + run.pressure + "\n");
  int32_t r = -1;
  in_dir(run.dir.path(), [&] { r = IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B); });
  EXPECT_EQ(r, 0);
  EXPECT_NE(run.out().find(kEnd), std::string::npos);
}

using RunDriverDeathTest = ::testing::Test;

TEST(RunDriverEnd, TruncatedInputEndsTheProcessNamingTheFile) {
  auto k = fresh_state();
  TestRun run;
  EXPECT_TRUE(
      ends_run([&] { run.analyse(*k, "T\n1 0 0 0 0 0 0 0 1 0 0 0\n"); }, 24,
               "KERLAN run-time error 24: end of file during read, unit 5, file .*/case\\.dat"));
  // What was written before the error is in the output file.
  EXPECT_NE(run.out().find("PROGRAM CONTROL PARAMETERS"), std::string::npos);
}

// In a deck of bare numbers the console line of a read error says where the fault is: the
// line of the input data file the read failed on and the text that is not a number, or the
// last line when the deck ends early. A missing record shows where the reader, a record
// behind, first meets a value that does not fit.
TEST(RunDriverEnd, ReadErrorsNameTheLineOfTheInputDataFile) {
  const std::vector<std::string> deck = {
      "Sheet pile pinned at head and toe under a pressure table",  // 1
      "1 2 1 1 0 1 0 0 1 0 0 0",                                   // 2 control
      "10 12.0 10.0 0.0001 60.0 12.0 120.0 20 0 0",                // 3 wall
      "1 0 0.0 0.0",                                               // 4 specified points
      "1 10 0.0 0.0",                                              // 5
      "0.0 10.0 1",                                                // 6 wall section
      "0 0 6 0",                                                   // 7 cross section
      "'PZ-27'",                                                   // 8
      "15.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375",                    // 9
      "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29000000.0 0.0 0.0 0",    // 10
      "0 0 0.0 0 0",                                               // 11
      "'PZ27'",                                                    // 12
      "0 0",                                                       // 13 moment-curvature
      "0",                                                         // 14 load records
      "0",                                                         // 15 restraint records
      "2",                                                         // 16 pressure table
      "0.0 0.0",                                                   // 17
      "120.0 100.0",                                               // 18
      "1"};                                                        // 19 continuation
  auto text = [&](std::size_t n, std::size_t replaced = 0, const std::string& by = "") {
    std::string t;
    for (std::size_t i = 1; i <= n; ++i)
      if (i != replaced || !by.empty()) t += (i == replaced ? by : deck[i - 1]) + "\n";
    return t;
  };
  struct Case {
    const char* name;
    std::string input;
    int status;
    const char* where;
  } cases[] = {
      {"a letter O in a number", text(19, 3, "10 12.0 1O.0 0.0001 60.0 12.0 120.0 20 0 0"), 64,
       "line 3: '1O\\.0' is not a number"},
      {"a real for a count", text(19, 6, "0.0 10.0 1.0"), 64,
       "line 6: '1\\.0' is not a whole number"},
      {"a missing record", text(19, 12), 64, "line 16: '0\\.0' is not a whole number"},
      {"no continuation code", text(18), 24, "after line 18, the last of the file"},
      {"a row of the table missing", text(17), 24, "after line 17, the last of the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = fresh_state();
    TestRun run;
    EXPECT_TRUE(ends_run([&] { run.analyse(*k, c.input); }, c.status,
                         std::string("KERLAN run-time error ") + std::to_string(c.status) +
                             ": [a-z ]+, unit 5, file .*/case\\.dat, " + c.where + "\n$"));
  }
}

TEST(RunDriverEnd, MissingNamesFileIsCreatedAndItsFirstReadEndsTheProcess) {
  TempDir dir;
  auto k = fresh_state();
  EXPECT_TRUE(ends_run([&] { in_dir(dir.path(), [&] { RWMAIN(*k); }); }, 24,
                       "unit 1, file /.*/NAMES\\.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("NAMES.dat")));
}

TEST(RunDriverEnd, ContinuationCodeMissingEndsTheProcess) {
  auto k = fresh_state();
  TestRun run;
  EXPECT_TRUE(ends_run(
      [&] {
        run.analyse(*k,
                    "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 "
                    "0 0 0\n");
      },
      24, "end of file during read, unit 5"));
}

}  // namespace
}  // namespace kerlan::test
