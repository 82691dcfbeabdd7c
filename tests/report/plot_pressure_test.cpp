// The pressure records of the plot output file on a state filled directly: the record of
// no earth pressure and the pressure block with its thinned rows and the values it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report.h"
#include "shared/workvec.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

const std::string kZero = "   0.00000E+00";

// A distribution of npd rows at depths 0, 1, 2, ... with the given columns per row.
std::unique_ptr<Kerlan> block_state(i32 kepop, i32 npd, i32 nstep, i32 nplot) {
  auto k = fresh_state();
  k->epwork.KEPOP = kepop;
  k->runcom.HINC = 2.0;
  k->files.plt.open_memory();
  i32 status = -1;
  STALOC(k->epdiag, 2000, status);
  EXPECT_EQ(status, 0);
  for (i32 i = 1; i <= npd; ++i) row(k->epdiag.ZP, i) = i - 1;
  k->pymod.NPD = npd;
  k->call.NSTEP = nstep;
  k->call.NPLOT = nplot;
  return k;
}

TEST(PlotPressure, RecordOfNoEarthPressure) {
  auto k = fresh_state();
  k->files.plt.open_memory();
  PLTNOE(*k);
  EXPECT_EQ(crlf_lines(k->files.plt.text()), (std::vector<std::string>{"            0"}));
}

// Eight values per row in the order depth, load per unit length, total, soil, uniform
// surface, envelope, surcharge, water; the layout's ninth and tenth fields stay unused.
TEST(PlotPressure, RowColumnsAndTheValuesTheBlockSets) {
  for (i32 kepop : {1, 2}) {
    SCOPED_TRACE(kepop);
    auto k = block_state(kepop, 2, 1, 2);
    EPDIAG& d = k->epdiag;
    const double cols[] = {60.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};  // PLOAD, PTOT, ... PWAT
    std::vector<double>* v[] = {&d.PLOAD, &d.PTOT, &d.PSOIL, &d.PUNIF, &d.PENV, &d.PSUR, &d.PWAT};
    for (int c = 0; c < 7; ++c) row(*v[c], 2) = cols[c];
    row(d.PACT, 2) = 9.0;
    PLTPRS(*k);
    const std::vector<std::string> l = crlf_lines(k->files.plt.text());
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "            2");
    // A table's total is its load per unit length (60 / h); a generated total stays.
    const std::string total = kepop == 1 ? "   0.30000E+02" : "   0.30000E+01";
    EXPECT_EQ(l[1], kZero + kZero + kZero + kZero + kZero + kZero + kZero + kZero);
    EXPECT_EQ(l[2], "   0.10000E+01   0.30000E+02" + total +
                        "   0.40000E+01   0.50000E+01   0.60000E+01   0.70000E+01   0.80000E+01");
    EXPECT_EQ(row(d.PTOT, 2), kepop == 1 ? 30.0 : 3.0);
    EXPECT_EQ(row(d.PACT, 1), 1.0000000116860974e-07);  // exactly 0 before
    EXPECT_EQ(row(d.PACT, 2), 9.0);
  }
}

// Every sixth row and the last once more: 121 rows give rows 1, 7, ..., 121, 120 rows
// give rows 1, 7, ..., 115 and 120; 21 each. Rows not written keep an active pressure 0.
TEST(PlotPressure, ThinnedRowsEndWithTheLastRow) {
  struct Case {
    i32 npd;
    std::vector<std::string> last_depths;
  } cases[] = {{121, {"   0.11400E+03", "   0.12000E+03"}},
               {120, {"   0.11400E+03", "   0.11900E+03"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npd);
    auto k = block_state(2, c.npd, 6, 21);
    PLTPRS(*k);
    const std::vector<std::string> l = crlf_lines(k->files.plt.text());
    ASSERT_EQ(l.size(), 22u);
    EXPECT_EQ(l[0], "           21");
    EXPECT_EQ(l[2].substr(0, 14), "   0.60000E+01");
    EXPECT_EQ(l[20].substr(0, 14), c.last_depths[0]);
    EXPECT_EQ(l[21].substr(0, 14), c.last_depths[1]);
    EXPECT_EQ(row(k->epdiag.PACT, 115), 1.0000000116860974e-07);
    EXPECT_EQ(row(k->epdiag.PACT, 116), 0.0);
  }
}

TEST(PlotPressure, NoRowsGiveTheCountRecordAlone) {
  auto k = block_state(1, 0, 1, 0);
  PLTPRS(*k);
  EXPECT_EQ(crlf_lines(k->files.plt.text()), (std::vector<std::string>{"            0"}));
}

}  // namespace
}  // namespace kerlan::test
