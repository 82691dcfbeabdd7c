// The soil data records read into EPINP, SURLD and RUNCOM, with the values derived from
// them and the counts checked against their tables.
#include <gtest/gtest.h>

#include <string>

#include "driver/phases.h"
#include "support/harness.h"
#include "textio/freeform.h"

namespace kerlan::test {
namespace {

// The output of a run that its tables cannot hold.
const std::string kTooMuchText = "\r\n\r\n" + kTooMuch + "\r\n\r\n\r\n";

std::unique_ptr<Kerlan> soil_state(i32 iunit, const std::string& input) {
  auto k = fresh_state();
  k->runcom.IUNIT = iunit;
  k->files.inp.open_text(input);
  k->files.out.open_memory();
  return k;
}

// The records are followed by a marker record: the reader must stop right before it.
i32 next_marker(Kerlan& k) {
  i32 m = 0;
  read_free(k.files.inp, {fi(m)});
  return m;
}

TEST(SoilData, EnglishRecordsFillTheRecordsAndDerivedValues) {
  auto k =
      soil_state(1,
                 "120.0 12.0 18.0 240.0 300.0 0.9 1 5.0 -2.0\n"
                 "1.5 36.0 1000.0 200.0 3.5 24.0\n"
                 "2\n"
                 "1 500.0 30.0 0.0 0.0 1.0\n"
                 "3 2.0 60.0 24.0 12.0 2.0\n"
                 "3 0 25.0\n"
                 "1 3.0\n0.06 10.0 0.0 0.02 100.0 0.0\n0.07 11.0 0.0 0.03 101.0 0.0\n"
                 "4 5.5\n0.065 0.0 35.0 0.0 90.0 0.4\n0.066 0.0 36.0 0.0 91.0 0.5\n"
                 "7 9.0\n0.08 400.0 0.0 0.0005 5000.0 60.0\n0.09 410.0 0.0 0.0006 5100.0 70.0\n"
                 "77\n");
  EXPECT_EQ(RDSOIL(*k), Flow::Go);
  const EPINP& e = k->epinp;
  EXPECT_EQ(e.HFREE, 120.0);
  EXPECT_EQ(e.WA, 12.0);
  EXPECT_EQ(e.WP, 18.0);
  EXPECT_EQ(e.DWTB, 240.0);
  EXPECT_EQ(e.DWTE, 300.0);
  EXPECT_EQ(e.EPMOD, 0.9);
  EXPECT_EQ(e.KWAT, 1);
  EXPECT_EQ(e.SLOPEB, 5.0);
  EXPECT_EQ(e.SLOPEE, -2.0);
  EXPECT_EQ(e.QSURF, 1.5);
  EXPECT_EQ(e.SXH0, 36.0);
  EXPECT_EQ(e.SQP0, 1000.0);
  EXPECT_EQ(e.SQL0, 200.0);
  EXPECT_EQ(e.SQS0, 3.5);
  EXPECT_EQ(e.SBW0, 24.0);
  EXPECT_EQ(k->runcom.WCUR, 12.0);
  EXPECT_EQ(k->pymod.KCONT, 1);
  EXPECT_EQ(k->pymod.BREF, 12.0);

  const SURLD& s = k->surld;
  ASSERT_EQ(s.NSUR, 2);
  EXPECT_EQ(s.KSUR(1), 1);
  EXPECT_EQ(s.SQ(1), 500.0);
  EXPECT_EQ(s.SXH(1), 30.0);  // English distances stay as read
  EXPECT_EQ(s.SFAC(1), 1.0);
  EXPECT_EQ(s.KSUR(2), 3);
  EXPECT_EQ(s.SQ(2), 2.0);
  EXPECT_EQ(s.SXH(2), 60.0);
  EXPECT_EQ(s.SBW(2), 24.0);
  EXPECT_EQ(s.SYV(2), 12.0);
  EXPECT_EQ(s.SFAC(2), 2.0);

  ASSERT_EQ(e.NLAYER, 3);
  EXPECT_EQ(k->runcom.KLOAD, 0);
  EXPECT_EQ(k->runcom.CYCLES, 25.0);
  EXPECT_EQ(e.IDSOIL(1), 1);
  EXPECT_EQ(e.IDSOIL(2), 4);
  EXPECT_EQ(e.IDSOIL(3), 7);
  EXPECT_EQ(e.THICK(1), 3.0);
  EXPECT_EQ(e.THICK(2), 2.5);
  EXPECT_EQ(e.THICK(3), 3.5);
  EXPECT_EQ(e.GAMT(1), 0.06);
  EXPECT_EQ(e.STRT(1), 10.0);
  EXPECT_EQ(e.E50T(1), 0.02);
  EXPECT_EQ(e.KSUBT(1), 100.0);
  EXPECT_EQ(e.GAMB(1), 0.07);
  EXPECT_EQ(e.STRB(1), 11.0);
  EXPECT_EQ(e.PHIT(2), 35.0);
  EXPECT_EQ(e.PHIB(2), 36.0);
  EXPECT_EQ(e.KOPTT(2), 0.4);
  EXPECT_EQ(e.KOPTB(2), 0.5);
  EXPECT_EQ(e.E50B(3), 0.0006);
  EXPECT_EQ(e.KSUBB(3), 5100.0);
  EXPECT_EQ(e.KOPTT(3), 60.0);
  EXPECT_EQ(e.KOPTB(3), 70.0);
  EXPECT_EQ(next_marker(*k), 77);
  EXPECT_EQ(k->files.out.text(), "");  // nothing is echoed
}

// SI: the surcharge distances are given in millimetres, the magnitude and factor not.
TEST(SoilData, SiSurchargeDistancesAreMetres) {
  auto k = soil_state(2,
                      "3.0 1.0 1.0 6.0 8.0 1.0 0 0.0 0.0\n"
                      "0.0 0.0 0.0 0.0 0.0 0.0\n"
                      "1\n"
                      "3 20.0 2500.0 1000.0 0.0 1.5\n"
                      "0 1 0.0\n"
                      "77\n");
  EXPECT_EQ(RDSOIL(*k), Flow::Go);
  EXPECT_EQ(k->surld.SXH(1), 2.5);
  EXPECT_EQ(k->surld.SBW(1), 1.0);
  EXPECT_EQ(k->surld.SYV(1), 0.0);
  EXPECT_EQ(k->surld.SQ(1), 20.0);
  EXPECT_EQ(k->surld.SFAC(1), 1.5);
  EXPECT_EQ(k->pymod.BREF, 0.30479999631643295);
  EXPECT_EQ(k->epinp.NLAYER, 0);
  EXPECT_EQ(next_marker(*k), 77);  // no surcharge or layer record beyond the counts
}

// A later problem overwrites only what its counts cover.
TEST(SoilData, EntriesBeyondTheNewCountsKeepEarlierValues) {
  auto k = soil_state(1,
                      "1 1 1 1 1 1 0 0 0\n0 0 0 0 0 0\n0\n1 1 0\n"
                      "5 4.0\n1 2 3 4 5 6\n7 8 9 10 11 12\n77\n");
  k->epinp.NLAYER = 2;
  k->epinp.IDSOIL(2) = 6;
  k->epinp.THICK(2) = 9.5;
  k->surld.NSUR = 1;
  k->surld.SQ(1) = 42.0;
  EXPECT_EQ(RDSOIL(*k), Flow::Go);
  EXPECT_EQ(k->epinp.NLAYER, 1);
  EXPECT_EQ(k->epinp.THICK(1), 4.0);
  EXPECT_EQ(k->epinp.IDSOIL(2), 6);
  EXPECT_EQ(k->epinp.THICK(2), 9.5);
  EXPECT_EQ(k->surld.NSUR, 0);
  EXPECT_EQ(k->surld.SQ(1), 42.0);
}

// More surcharges or layers than the tables hold end the run; the count is not taken.
TEST(SoilData, CountsBeyondTheTablesEndTheRun) {
  struct Case {
    const char* counts;
    i32 nsur;  // NSUR after the read
  } cases[] = {{"21\n", 3}, {"0\n21 1 0\n", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    auto k = soil_state(1, std::string("1 1 1 1 1 1 0 0 0\n0 0 0 0 0 0\n") + c.counts);
    k->surld.NSUR = 3;
    k->epinp.NLAYER = 4;
    EXPECT_EQ(RDSOIL(*k), Flow::Finish);
    EXPECT_EQ(k->files.out.text(), kTooMuchText);
    EXPECT_EQ(k->surld.NSUR, c.nsur);
    EXPECT_EQ(k->epinp.NLAYER, 4);
  }
  // Twenty of each fit.
  std::string input = "1 1 1 1 1 1 0 0 0\n0 0 0 0 0 0\n20\n";
  for (int i = 0; i < 20; ++i) input += "1 1 1 1 1 1\n";
  input += "20 1 0\n";
  for (int i = 1; i <= 20; ++i) input += "1 " + std::to_string(i) + "\n1 1 1 1 1 1\n1 1 1 1 1 1\n";
  auto k = soil_state(1, input + "77\n");
  EXPECT_EQ(RDSOIL(*k), Flow::Go);
  EXPECT_EQ(k->epinp.THICK(20), 1.0);
  EXPECT_EQ(next_marker(*k), 77);
}

}  // namespace
}  // namespace kerlan::test
