// The layout engine: lines, continuation, reversion and the parsed-layout cache. The
// expected lines were counted out column by column.
#include "textio/layout.h"

#include <gtest/gtest.h>

#include <string>

namespace kerlan {
namespace {

class Layout : public ::testing::Test {
 protected:
  void SetUp() override { out.open_memory(); }
  // Everything written so far; a line still open is shown without its line end.
  std::string text() const { return out.text(); }

  TextOut out;
};

TEST_F(Layout, EveryDescriptorOnOneLine) {
  write_layout(out, R"(I3,I4.3,F6.2,E10.3,E12.3E3,D10.3,A,A4,L2,2X,"|")",
               {7, 8, 3.14159, 1.5, 1.5, 1.5, "ab", "cd", Val::logical(true)});
  EXPECT_EQ(text(),
            "  7"
            " 008"
            "  3.14"
            " 0.150E+01"
            "  0.150E+001"
            " 0.150D+01"
            "ab"
            "  cd"
            " T"
            "  |\r\n");
}

TEST_F(Layout, QuotedTextsAndBlanks) {
  write_layout(out, R"('IT''S', "SAY ""HI""", ' A B ')");
  write_layout(out, "TR 5 , I 3", {7});
  write_layout(out, "E 1 0 . 3", {1.5});
  EXPECT_EQ(text(),
            "IT'SSAY \"HI\" A B \r\n"
            "       7\r\n"
            " 0.150E+01\r\n");
}

TEST_F(Layout, SlashesEndLines) {
  write_layout(out, R"(//TR6,"X")");
  write_layout(out, R"("A"/"B")");
  write_layout(out, R"("C"/)");  // a trailing slash leaves an empty line
  write_layout(out, "/");
  EXPECT_EQ(text(),
            "\r\n\r\n      X\r\n"
            "A\r\nB\r\n"
            "C\r\n\r\n"
            "\r\n\r\n");
}

TEST_F(Layout, DollarLeavesTheLineOpenForTheNextWrite) {
  write_layout(out, R"(TR5,"AB",$)");
  EXPECT_EQ(text(), "");
  write_layout(out, "TR3,I2", {7});  // three columns right of "AB"
  write_layout(out, R"("C",TR4,$)");
  write_layout(out, R"("D")");  // the pending skip becomes blanks
  write_layout(out, R"("E",$)");
  write_layout(out, R"(/"F")");  // a leading slash ends the open line
  write_layout(out, R"("G")");
  write_layout(out, R"("H")");  // no line open: a line of its own
  EXPECT_EQ(text(),
            "     AB    7\r\n"
            "C    D\r\n"
            "E\r\nF\r\n"
            "G\r\nH\r\n");
}

TEST_F(Layout, TrailingSkipsAddNothing) {
  write_layout(out, R"("AB",TR5)");
  write_layout(out, R"("AB",3X/TR2)");
  EXPECT_EQ(text(), "AB\r\nAB\r\n\r\n");
}

TEST_F(Layout, RepeatCounts) {
  write_layout(out, "3I2", {1, 2, 3});
  write_layout(out, R"(2(TR1,"x",I1))", {1, 2});
  write_layout(out, "2A3", {"AB", "CDEF"});
  write_layout(out, "2(I1,2(I1,1X))", {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(text(),
            " 1 2 3\r\n"
            " x1 x2\r\n"
            " ABCDE\r\n"
            "12 3 45 6\r\n");
}

TEST_F(Layout, OutputStopsAtTheFirstFieldWithoutAValue) {
  write_layout(out, R"("A=",I2," B=",I2," C")", {5});
  write_layout(out, R"("A=",I2," B=",I2," C")");
  write_layout(out, R"(I2,"END")", {1});
  // Ten fields, eight values: the line ends after the eighth.
  write_layout(out, "10(TR1,F3.0)", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0});
  EXPECT_EQ(text(),
            "A= 5 B=\r\n"
            "A=\r\n"
            " 1END\r\n"
            "  1.  2.  3.  4.  5.  6.  7.  8.\r\n");
}

TEST_F(Layout, ValuesLeftRestartAtTheLastTopLevelGroup) {
  write_layout(out, "TR5,2I4,I3,TR5,2E14.3,(TR8,I4)", {1, 2, 3, 1.5, -2.5, 10, 20, 30});
  EXPECT_EQ(text(),
            "        1   2  3          0.150E+01    -0.250E+01          10\r\n"
            "          20\r\n"
            "          30\r\n");
}

TEST_F(Layout, ReversionKeepsTheGroupRepeatCount) {
  // Second line: the group twice; third line: stops at the second I2.
  write_layout(out, "I2,2(TR1,I2)", {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(text(),
            " 1  2  3\r\n"
            "  4  5\r\n"
            "  6\r\n");
}

TEST_F(Layout, ReversionGoesToTheOuterGroupNotANestedOne) {
  write_layout(out, R"(I1,(I1,(I1,"-")))", {1, 2, 3, 4, 5});
  EXPECT_EQ(text(), "123-\r\n45-\r\n");
}

TEST_F(Layout, ReversionWithoutGroupsRestartsAtTheBeginning) {
  write_layout(out, R"("X",I2)", {1, 2});
  EXPECT_EQ(text(), "X 1\r\nX 2\r\n");
}

TEST_F(Layout, ScaleFactorPersistsWithinOneWrite) {
  write_layout(out, "1PE10.3/E10.3", {1.5, 2.5});               // across a slash
  write_layout(out, "E10.3", {1.5});                            // a new write starts at 0P
  write_layout(out, "F6.1,1P,(E10.3)", {1.5, 2.5, 3.5});        // across reversion
  write_layout(out, "1P,E10.3,F6.1,0P,F6.1", {1.5, 1.5, 1.5});  // also on F
  write_layout(out, "-1PE10.3", {1234.5});
  EXPECT_EQ(text(),
            " 1.500E+00\r\n"
            " 2.500E+00\r\n"
            " 0.150E+01\r\n"
            "   1.5 2.500E+00\r\n"
            " 3.500E+00\r\n"
            " 1.500E+00  15.0   1.5\r\n"
            " 0.012E+05\r\n");
}

TEST_F(Layout, AsterisksAndShortTexts) {
  write_layout(out, R"(TR6,"NO OF WALL SECTIONS = ",I2)", {100});
  write_layout(out, "TR5,A3,A5", {" FT     ", "AB"});
  EXPECT_EQ(text(),
            "      NO OF WALL SECTIONS = **\r\n"
            "      FT   AB\r\n");
}

TEST_F(Layout, EachTextIsParsedOnceAndFoundByItsContent) {
  const std::size_t before = layout_cache_size();
  write_layout(out, R"("CACHE-A",I3)", {1});
  write_layout(out, R"("CACHE-A",I3)", {2});
  const std::string copy = R"("CACHE-A",I3)";  // same text, another buffer
  write_layout(out, copy, {3});
  EXPECT_EQ(layout_cache_size(), before + 1);

  // One buffer holding one layout after another: each text gives its own form.
  std::string buf = "F6.2";
  write_layout(out, buf, {1.5});
  buf = "F6.3";
  write_layout(out, buf, {1.5});
  EXPECT_EQ(layout_cache_size(), before + 3);
  EXPECT_EQ(text(),
            "CACHE-A  1\r\n"
            "CACHE-A  2\r\n"
            "CACHE-A  3\r\n"
            "  1.50\r\n"
            " 1.500\r\n");
}

}  // namespace
}  // namespace kerlan
