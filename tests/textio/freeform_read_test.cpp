/*
 * Tests the free-form record reader, its fixed-column variant and the text-record reader on
 * records held in memory, and checks how bad input ends the run. check_read makes one item for
 * each expected value, of that value's kind and preset to a keep value. It reads one record,
 * compares each item, and then requires the next line to be "NEXT", which shows the read dropped
 * the rest of its last line. Failing reads run under ends_run, which checks the status and the
 * console line naming the unit, the file and the place. Every record checked is also offered to
 * keep_seed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "support/harness.h"
#include "textio/freeform.h"
#include "textio/rterror.h"
#include "textio/textfile.h"

namespace kerlan {
namespace {

// Values that items hold before the read. A null leaves an item alone, so finding one of these
// afterwards shows the item was passed over.
constexpr std::int32_t kKeepI = -7;
constexpr double kKeepR = -7.25;
constexpr char kKeepT = '#';  // a text item starts as len copies of this
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// What an item holds after the read; the type picks the item's kind, and a text's length
// is its field length.
using Want = std::variant<std::int32_t, double, std::string>;

// The expected text of a text item that a null or a slash left untouched.
std::string keep_t(int len) {
  return std::string(static_cast<std::size_t>(len), kKeepT);
}

struct ReadCase {
  const char* name;
  const char* text;  // the record; a line "NEXT" follows it in the file
  std::vector<Want> want;
};

using Reader = void (*)(TextIn&, std::span<const FItem>);

// Reads one record into items shaped like `want`, then the next line as a text record:
// it must be "NEXT", so the read ended on the right line and dropped the rest of it.
void check_read(const ReadCase& c, Reader read = read_free) {
  SCOPED_TRACE(c.name);
  TextIn in;
  // Unit 5, named in.dat; the "NEXT" line is put after the record.
  in.open_text(std::string(c.text) + "\nNEXT\n", 5, "in.dat");
  test::keep_seed("records", c.text);
  // The items refer to these slots, so the vectors are sized once, before any item is made. Only
  // the slot of each item's own kind is used.
  std::vector<std::int32_t> ints(c.want.size(), kKeepI);
  std::vector<double> reals(c.want.size(), kKeepR);
  std::vector<std::string> texts(c.want.size());
  std::vector<FItem> items;
  for (std::size_t k = 0; k < c.want.size(); ++k) {
    if (std::holds_alternative<std::int32_t>(c.want[k])) {
      items.push_back(fi(ints[k]));
    } else if (std::holds_alternative<double>(c.want[k])) {
      items.push_back(fr(reals[k]));
    } else {
      // The expected string's length is the field length; the field starts as that many '#'.
      const int len = static_cast<int>(std::get<std::string>(c.want[k]).size());
      texts[k] = keep_t(len);
      items.push_back(ft(texts[k], len));
    }
  }
  read(in, items);
  for (std::size_t k = 0; k < c.want.size(); ++k) {
    SCOPED_TRACE("item " + std::to_string(k + 1));
    if (const auto* i = std::get_if<std::int32_t>(&c.want[k])) {
      EXPECT_EQ(ints[k], *i);
    } else if (const auto* r = std::get_if<double>(&c.want[k])) {
      // NaN never equals itself, so only NaN-ness is checked, not the sign or payload.
      if (std::isnan(*r)) {
        EXPECT_TRUE(std::isnan(reals[k])) << reals[k];
      } else {
        EXPECT_EQ(reals[k], *r);
        // EXPECT_EQ counts -0.0 equal to 0.0, so the sign is compared on its own; this catches
        // "-0" read as +0.
        EXPECT_EQ(std::signbit(reals[k]), std::signbit(*r));
      }
    } else {
      EXPECT_EQ(texts[k], std::get<std::string>(c.want[k]));
    }
  }
  EXPECT_EQ(read_text_record(in, 4, 4), "NEXT");
}

using I = std::int32_t;
using S = std::string;

TEST(FreeRead, Separators) {
  // "word " expects a field of 5, so the bare word is padded with one blank. A comma on the next
  // line still separates, and blank lines between values are skipped.
  const ReadCase cases[] = {
      {"blanks", "1 2   3", {I(1), I(2), I(3)}},
      {"commas", "1,2,3", {I(1), I(2), I(3)}},
      {"blanks around commas", " 1 ,2 ,  3 ", {I(1), I(2), I(3)}},
      {"tabs", "1\t2\t \t3", {I(1), I(2), I(3)}},
      {"line ends", "1\n2\n3", {I(1), I(2), I(3)}},
      {"comma before line end", "1,\n2,\n3", {I(1), I(2), I(3)}},
      {"comma after line end", "1\n,2 3", {I(1), I(2), I(3)}},
      {"comma after blank lines", "1\n\n  \n,2 3", {I(1), I(2), I(3)}},
      {"blank lines skipped", "\n   \n\t\n1 2\n\n\n3", {I(1), I(2), I(3)}},
      {"CR LF line ends", "1\r\n2\r\n3\r", {I(1), I(2), I(3)}},
      {"mixed kinds", "7, 2.5 word", {I(7), 2.5, S("word ")}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

TEST(FreeRead, NullValues) {
  // A comma with only blanks since the last separator, or at the start of the record, is a null:
  // that item keeps its value. Surplus commas after the last item lie on the dropped rest of the
  // line.
  const ReadCase cases[] = {
      {"two commas", "1,,3", {I(1), I(kKeepI), I(3)}},
      {"comma blank comma", "1, ,3", {I(1), I(kKeepI), I(3)}},
      {"comma first", ",2,3", {I(kKeepI), I(2), I(3)}},
      {"blanks then comma first", "   ,2,3", {I(kKeepI), I(2), I(3)}},
      {"comma first after blank lines", "\n\n,2,3", {I(kKeepI), I(2), I(3)}},
      {"commas across a line end", "1,\n,3", {I(1), I(kKeepI), I(3)}},
      {"comma alone on the next line", "1,2,\n,", {I(1), I(2), I(kKeepI)}},
      {"only commas", ",,,", {I(kKeepI), I(kKeepI), I(kKeepI)}},
      {"real and text nulls", ",,", {kKeepR, S(keep_t(3))}},
      {"extra commas dropped", "1,2,,,,", {I(1), I(2)}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

TEST(FreeRead, Repeats) {
  // r*v gives r copies of v, and r* alone gives r nulls. Copies beyond the last item are dropped
  // with the rest of the line: "5*9 8" fills three items and never reaches 8. One copied value can
  // fill items of different kinds.
  const ReadCase cases[] = {
      {"copies", "3*5", {I(5), I(5), I(5)}},
      {"copies then value", "2*1.5 4", {1.5, 1.5, 4.0}},
      {"nulls then blank", "2* 7", {I(kKeepI), I(kKeepI), I(7)}},
      {"nulls then comma", "2*,7", {I(kKeepI), I(kKeepI), I(7)}},
      {"nulls at line end", "1 2*\n9", {I(1), I(kKeepI), I(kKeepI), I(9)}},
      {"copies of a quoted text", "2*'a b' x", {S("a b"), S("a b"), S("x  ")}},
      {"more copies than items", "5*9 8", {I(9), I(9), I(9)}},
      {"copies across kinds", "2*3", {I(3), 3.0}},
      {"repeat count with leading zero", "02*6", {I(6), I(6)}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

TEST(FreeRead, SlashEndsTheRead) {
  // The items after a slash keep their values, and what follows the slash on its line is never
  // read. Inside quotes a slash is plain text.
  const ReadCase cases[] = {
      {"after values", "1 2 / 3", {I(1), I(2), I(kKeepI)}},
      {"right after a value", "1/", {I(1), I(kKeepI), I(kKeepI)}},
      {"alone", "/", {I(kKeepI), kKeepR, S(keep_t(2))}},
      {"after a comma", "1,/", {I(1), I(kKeepI)}},
      {"on a later line", "1\n\n/ 5 6", {I(1), I(kKeepI), I(kKeepI)}},
      {"after nulls", "1 2*/ 9", {I(1), I(kKeepI), I(kKeepI), I(kKeepI)}},
      {"after copies", "2*4/9", {I(4), I(4), I(kKeepI)}},
      {"ends a bare word", "ab/cd", {S("ab  "), S(keep_t(4))}},
      {"inside a quoted text", "'a/b' /", {S("a/b"), S(keep_t(2))}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

TEST(FreeRead, RestOfLineDropped) {
  // The dropped rest may hold text that would not convert, or an unclosed quote, without ending
  // the run.
  const ReadCase cases[] = {
      {"more values", "1 2 3 4 5", {I(1), I(2), I(3)}},
      {"values that would not convert", "1 2 3 x 'open", {I(1), I(2), I(3)}},
      {"on the last line of a spanning read", "1\n2 3 4", {I(1), I(2), I(3)}},
      {"after an unclosed text's last line", "'ab\ncd' 9 9", {S("abcd")}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

TEST(FreeRead, Texts) {
  // A text is padded with blanks or cut to its field length. A doubled delimiter inside quotes
  // gives one, and the other delimiter is plain text. An unclosed text goes on over the next line,
  // joined with no line end. A field of length 0 gives "".
  const ReadCase cases[] = {
      {"bare word padded", "abc", {S("abc   ")}},
      {"bare word cut", "abcdefghij", {S("abcd")}},
      {"bare words", "ab cd,ef", {S("ab"), S("cd"), S("ef")}},
      {"apostrophes", "'a b,c/d'", {S("a b,c/d ")}},
      {"quotation marks", "\"x y\"", {S("x y")}},
      {"doubled apostrophe", "'it''s'", {S("it's")}},
      {"doubled quotation mark", "\"say \"\"hi\"\"\"", {S("say \"hi\"")}},
      {"the other delimiter inside", "'a\"b' \"c'd\"", {S("a\"b"), S("c'd")}},
      {"quoted text cut", "'abcdefgh'", {S("abc")}},
      {"empty quoted text", "'' x", {S("    "), S("x")}},
      {"unclosed text goes on", "'abc\ndef' 5", {S("abcdef  "), I(5)}},
      {"unclosed over an empty line", "'ab\n\ncd'", {S("abcd")}},
      {"number as text", "12 -3.5", {S("12  "), S("-3.5")}},
      {"delimiter inside a bare word", "ab'c", {S("ab'c")}},
      {"zero length field", "abc 4", {S(""), I(4)}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

TEST(FreeRead, Integers) {
  // The lowest value must be read whole, even though its magnitude alone is beyond the 32-bit
  // range.
  const ReadCase cases[] = {
      {"signs and zeros", "+7 -0 007", {I(7), I(0), I(7)}},
      {"32-bit limits",
       "2147483647 -2147483648",
       {I(2147483647), I(std::numeric_limits<I>::min())}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

TEST(FreeRead, Reals) {
  // D and Q are exponent letters like E, and a sign after the digits starts an exponent: "7-1" is
  // 7e-1 = 0.7. 9007199254740993 lies halfway between 9007199254740992 and 9007199254740994 and
  // rounds to the even one. Values beyond the range give ±infinity, or 0 when too small.
  const ReadCase cases[] = {
      {"point forms", "1.5 +3. .25 -.5", {1.5, 3.0, 0.25, -0.5}},
      {"integer forms", "-2 0 -0", {-2.0, 0.0, -0.0}},
      {"E exponents", "1e3 1E+3 2.5e-2", {1000.0, 1000.0, 0.025}},
      {"D exponents", "2.5d-2 2.5D2 .5d0", {0.025, 250.0, 0.5}},
      {"Q exponents", "1q1 1Q-1", {10.0, 0.1}},
      {"sign-only exponents", "1.5-3 1.5+120 7-1", {1.5e-3, 1.5e120, 0.7}},
      {"long exponent digits", "1D-0005 3.e+010", {1e-5, 3e10}},
      {"infinities", "Infinity -inf +INF iNfInItY", {kInf, -kInf, kInf, kInf}},
      {"NaNs", "NaN nan -NAN NaN(0x1) nan()", {kNaN, kNaN, kNaN, kNaN, kNaN}},
      {"correct rounding", "0.1 9007199254740993", {0.1, 9007199254740992.0}},
      {"halfway rounds to even", "1.00000000000000011102230246251565404236316680908203125", {1.0}},
      {"largest and smallest",
       "1.7976931348623157e308 4.9406564584124654e-324",
       {1.7976931348623157e308, 4.9406564584124654e-324}},
      {"beyond range", "1e999 -1d999 1e-999", {kInf, -kInf, 0.0}},
  };
  for (const ReadCase& c : cases) check_read(c);
}

// Values in fixed columns that touch, as a layout such as 1P,2E10.3 writes them: a value
// ends at a sign after the digits of its exponent or after Infinity or NaN; a sign inside
// the mantissa's exponent stays in it. Everything else is read as in any free-form record.
TEST(FreeColumnsRead, FieldsThatTouch) {
  // In "-1.250-120-3.500+150" the sign after the three exponent digits starts the second field,
  // giving -1.25e-120 and -3.5e150. In the last case, 2*3.5E+00 makes items 3 and 4, the touching
  // -1 makes item 5, and the slash leaves item 6 at its keep value.
  const ReadCase cases[] = {
      {"after E exponent digits", "1.234E+01-5.678E-03", {12.34, -5.678e-3}},
      {"after three-digit exponents", "-1.250-120-3.500+150", {-1.25e-120, -3.5e150}},
      {"after D and Q exponents", "1.5D+02+2.5q-1-1e0", {150.0, 0.25, -1.0}},
      {"after an exponent without its sign", "2.0E3-1.0", {2000.0, -1.0}},
      {"after infinities", "Infinity-1.000E+00 -Infinity+Inf", {kInf, -1.0, -kInf, kInf}},
      {"after NaNs", "NaN-2.5 nan(7)+1", {kNaN, -2.5, kNaN, 1.0}},
      {"an exponent of a sign alone stays", "1.5+3 -7-1", {1.5e3, -0.7}},
      {"integer and blank-separated fields", "   17  1.0E+00 -2.0E-01", {I(17), 1.0, -0.2}},
      {"nulls, repeats and the slash",
       "1.0,,2*3.5E+00-1/ 9",
       {1.0, kKeepR, 3.5, 3.5, -1.0, kKeepR}},
  };
  // The same checks, through the column reader.
  for (const ReadCase& c : cases) check_read(c, read_free_columns);
}

TEST(FreeRead, NoItemsTakesOneLine) {
  TextIn in;
  in.open_text("\n1 2\nNEXT\n", 5, "in.dat");
  // An empty item list must not go past "1 2": the next read still finds 1 there.
  read_free(in, std::span<const FItem>());
  std::int32_t a = 0;
  read_free(in, {fi(a)});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(read_text_record(in, 4, 4), "NEXT");
}

TEST(FreeRead, EachReadStartsOnANewLine) {
  TextIn in;
  // Each read drops the rest of its line, so b is 4 and not 2; the blank line before 6 is skipped.
  in.open_text("1 2 3\n4 5\n\n6\n", 5, "in.dat");
  std::int32_t a = 0, b = 0, c = 0;
  read_free(in, {fi(a)});
  read_free(in, {fi(b)});
  read_free(in, {fi(c)});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(c, 6);
}

TEST(TextRecord, FirstCharactersPadded) {
  TextIn in;
  in.open_text("  Title, with / 'marks'\n\nabcdefgh\r\n1 2\nxy\tz", 5, "in.dat");
  // The first 15 characters, padded with blanks to 18. The comma, slash and quotes stay as text.
  EXPECT_EQ(read_text_record(in, 15, 18), "  Title, with /   ");
  EXPECT_EQ(read_text_record(in, 5, 5), "     ");  // a blank line is a record too
  // Only 3 of the characters are kept, padded to 6.
  EXPECT_EQ(read_text_record(in, 3, 6), "abc   ");
  std::int32_t a = 0, b = 0;
  read_free(in, {fi(a), fi(b)});
  EXPECT_EQ(b, 2);
  // A last line with no line end is still a record, and its tab is kept as a character.
  EXPECT_EQ(read_text_record(in, 10, 10), "xy\tz      ");
}

// Real files: CR LF line ends, a last line without a line end, reads through to the
// end of the file.
TEST(FreeRead, ThroughARealFile) {
  // The process id in the name keeps test processes running at once out of each other's folders.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kerlan_freeform_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "input.dat").string();
  {
    std::ofstream f(path, std::ios::binary);
    // The slash leaves y unread. The quoted text holds a comma, 3*0.5 fills z, a blank line comes
    // before -4, and the file ends without a line end.
    f << "TITLE LINE\r\n  2, 10.5d0 /\r\n'SAND, LOOSE' 3*0.5\r\n\r\n-4";
  }
  TextIn in;
  in.open(path, 5);
  EXPECT_EQ(read_text_record(in, 5, 5), "TITLE");
  std::int32_t n = 0, last = 0;
  double x = 0, y = 99, z[3] = {};
  std::string name;
  read_free(in, {fi(n), fr(x), fr(y)});
  read_free(in, {ft(name, 12), fr(z[0]), fr(z[1]), fr(z[2])});
  read_free(in, {fi(last)});
  EXPECT_EQ(n, 2);
  EXPECT_EQ(x, 10.5);
  EXPECT_EQ(y, 99.0);
  EXPECT_EQ(name, "SAND, LOOSE ");
  EXPECT_EQ(z[2], 0.5);
  EXPECT_EQ(last, -4);
  in.close();
  std::filesystem::remove_all(dir);
}

// Malformed values and reads past the end of the file end the process with the error
// number as its status and a console line naming the unit, the file and where in it the
// read failed: the line and the text that is not a value of its item, or the last line.
struct FailCase {
  const char* name;
  const char* text;
  char kind;          // 'i', 'r' or 't': the kind of all three items
  const char* where;  // what the console line ends with (a regular expression)
};

// Unit 7 and "data/in.dat" are the unit and file name the console lines must report.
void read_three(const char* text, char kind) {
  TextIn in;
  in.open_text(text, 7, "data/in.dat");
  std::int32_t i[3] = {};
  double r[3] = {};
  std::string t[3];
  if (kind == 'i') read_free(in, {fi(i[0]), fi(i[1]), fi(i[2])});
  if (kind == 'r') read_free(in, {fr(r[0]), fr(r[1]), fr(r[2])});
  if (kind == 't') read_free(in, {ft(t[0], 4), ft(t[1], 4), ft(t[2], 4)});
}

TEST(FreeReadFailure, ConversionErrorsNameTheLineAndTheText) {
  // The whole token is quoted, cut to 40 characters followed by "..." when longer, with control
  // bytes shown as '?'. Outside fixed columns, "1.0E+01-5.0E-03" is one malformed token, not two
  // values.
  const FailCase cases[] = {
      {"integer with point", "1 1.0 3", 'i', "line 1: '1\\.0' is not a whole number"},
      {"integer with trailing point", "5. 1 2", 'i', "line 1: '5\\.' is not a whole number"},
      {"integer with exponent", "1e3", 'i', "line 1: '1e3' is not a whole number"},
      {"integer word on a later line", "1\n\n x", 'i', "line 3: 'x' is not a whole number"},
      {"integer above 32 bits", "2147483648", 'i', "line 1: '2147483648' is not a whole number"},
      {"integer below 32 bits", "-2147483649", 'i', "line 1: '-2147483649' is not a whole number"},
      {"sign alone", "1 + 2", 'i', "line 1: '\\+' is not a whole number"},
      {"quoted integer", "'12'", 'i', "line 1: the quoted text '12' is not a whole number"},
      {"integer sign exponent", "1-2", 'i', "line 1: '1-2' is not a whole number"},
      {"two points", "1.2.3", 'r', "line 1: '1\\.2\\.3' is not a number"},
      {"point alone", ".", 'r', "line 1: '\\.' is not a number"},
      {"exponent alone", "e5", 'r', "line 1: 'e5' is not a number"},
      {"exponent without digits", "1.5e", 'r', "line 1: '1\\.5e' is not a number"},
      {"sign without digits", "1.5+", 'r', "line 1: '1\\.5\\+' is not a number"},
      {"exponent letter and junk", "1.5e+3x", 'r', "line 1: '1\\.5e\\+3x' is not a number"},
      {"hexadecimal", "0x1p3", 'r', "line 1: '0x1p3' is not a number"},
      {"letter O for a zero", "1.0\n 2O.0 3", 'r', "line 2: '2O\\.0' is not a number"},
      {"cut infinity", "infin", 'r', "line 1: 'infin' is not a number"},
      {"unclosed NaN", "nan(", 'r', "line 1: 'nan\\(' is not a number"},
      {"NaN with text after its parenthesis", "nan(1)2)", 'r',
       "line 1: 'nan\\(1\\)2\\)' is not a number"},
      {"quoted real", "'1.5'", 'r', "line 1: the quoted text '1\\.5' is not a number"},
      {"quoted real over two lines", "1 'a\nb'", 'r',
       "line 2: the quoted text 'ab' is not a number"},
      {"control bytes shown as ?", "\x01\x02", 'r', "line 1: '\\?\\?' is not a number"},
      {"long text cut", "1 abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 'r',
       "line 1: 'abcdefghijklmnopqrstuvwxyzabcdefghijklmn\\.\\.\\.' is not a number"},
      {"zero repeat count", "0*5", 'r',
       "line 1: the repeat count of '0\\*5' is not from 1 to 2147483647"},
      {"repeat count above 32 bits", "2*1\n2147483648*1", 'r',
       "line 2: the repeat count of '2147483648\\*1' is not from 1 to 2147483647"},
      {"junk after closing delimiter", "'ab'c", 't',
       "line 1: the quoted text 'ab' runs on after its closing quote"},
      {"word", "abc", 'r', "line 1: 'abc' is not a number"},
      {"fields that touch, outside fixed columns", "1.0E+01-5.0E-03 1 1", 'r',
       "line 1: '1\\.0E\\+01-5\\.0E-03' is not a number"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The pattern pins the whole console line with ^ and \n$, so dots, plus signs and parentheses
    // in the expected text are escaped.
    EXPECT_TRUE(test::ends_run(
        [&] { read_three(c.text, c.kind); }, ioerr::kConversion,
        std::string("^KERLAN run-time error 64: input conversion error, unit 7, file "
                    "data/in\\.dat, ") +
            c.where + "\n$"));
  }
}

TEST(FreeReadFailure, EndOfFileNamesTheLastLine) {
  // The line reported is the last one in the file, even a blank one; an empty file is reported as
  // empty. An unclosed text reads on to the end.
  const FailCase cases[] = {
      {"empty file", "", 'i', "which is empty"},
      {"blank lines only", "\n  \n", 'i', "after line 2, the last of the file"},
      {"too few values", "1 2\n", 'i', "after line 1, the last of the file"},
      {"too few values, no line end", "1\n2", 'i', "after line 2, the last of the file"},
      {"trailing comma", "1,2,", 'i', "after line 1, the last of the file"},
      {"nulls then end", "2*", 'i', "after line 1, the last of the file"},
      {"unclosed text", "'abc\ndef", 't', "after line 2, the last of the file"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(test::ends_run(
        [&] { read_three(c.text, c.kind); }, ioerr::kEndOfFile,
        std::string("^KERLAN run-time error 24: end of file during read, unit 7, file "
                    "data/in\\.dat, ") +
            c.where + "\n$"));
  }
}

TEST(FreeReadFailure, EndOfFileInTextRecordAndEmptyRead) {
  // The second record finds the end of the one-line file.
  const auto text_record = [] {
    TextIn in;
    in.open_text("only\n", 3, "t.dat");
    read_text_record(in, 4, 4);
    read_text_record(in, 4, 4);
  };
  EXPECT_TRUE(test::ends_run(
      [&] { text_record(); }, ioerr::kEndOfFile,
      "^KERLAN run-time error 24: end of file during read, unit 3, file t\\.dat, after "
      "line 1, the last of the file\n$"));
  const auto empty_read = [] {
    TextIn in;
    in.open_text("", 3, "t.dat");
    // Even with no items, a read needs a line, so an empty file ends the run.
    read_free(in, std::span<const FItem>());
  };
  EXPECT_TRUE(test::ends_run([&] { empty_read(); }, ioerr::kEndOfFile,
                             "end of file during read, unit 3, file t\\.dat, which is empty\n$"));
}

}  // namespace
}  // namespace kerlan
