// First phases of every problem: title and control record, the report header (banner,
// file lines, date box), the title lines and the control parameters.
#include <string>

#include "driver/phases.h"
#include "report/writers.h"
#include "shared/messages.h"
#include "textio/abspath.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

// The parts of a path made absolute, as the file lines of the header show them.
struct PathParts {
  std::string drive, dir, name, ext;
};

// The path is made absolute first; a failure or an empty path gives all parts empty. dir keeps
// everything up to and including the last slash, capped at 256 characters. name is the base before
// its last dot, and ext is the dot onward, capped at 5 characters: "case.dat" gives "case" and
// ".dat". drive is never filled here, so it stays empty. An all-blank part wraps npos+1 to 0 and
// becomes empty.
PathParts split_path(const std::string& path) {
  PathParts p;
  std::string s;
  if (path.empty() || !absolute_path(path, s)) return p;  // no absolute path: all parts empty
  const auto slash = s.find_last_of('/');
  const std::string base = s.substr(slash + 1);
  p.dir = s.substr(0, slash + 1).substr(0, 256);
  const auto dot = base.find_last_of('.');
  if (dot == std::string::npos) {
    p.name = base;
  } else {
    p.name = base.substr(0, dot);
    // A longer extension is cut: ".json5" shows ".json".
    p.ext = base.substr(dot).substr(0, 5);
  }
  // The cap comes after the extension is split off, so a long name still keeps its extension.
  p.name = p.name.substr(0, 256);
  // The parts are written without trailing blanks ("my case .dat" shows "my case.dat").
  for (std::string* part : {&p.drive, &p.dir, &p.name, &p.ext})
    part->erase(part->find_last_not_of(' ') + 1);
  return p;
}

// Five blanks, then 73 copies of c: a 78-character separator line.
std::string rule(char c) {
  return std::string(5, ' ') + std::string(73, c);
}

}  // namespace

// Each call reads one problem's title and control record, so NPROB counts problems across stages.
// The fields are read in record order into CTRL, except KEPOP, which goes to epwork, and NUPY,
// which goes to upytab.
Flow RDCTRL(Kerlan& k) {
  TextIn& in = k.files.inp;
  k.prob.TITLE = read_text_record(in, 70, 80);
  // Only the first problem's title is kept in TITLE1; TITLES shows it for every later stage or
  // long-term problem.
  if (++k.call.NPROB == 1) k.call.TITLE1 = k.prob.TITLE;
  k.prob.KCONT = 0;
  // The p-y multipliers start at 1 for each problem, so curves that do not set them don't inherit
  // an earlier problem's values.
  k.pytab.PM = 1.0;
  k.pytab.YM = 1.0;
  CTRL& c = k.ctrl;
  read_free(in,
            {fi(c.IUNIT), fi(c.NSPEC), fi(c.NWS), fi(c.NXS), fi(c.NPYM), fi(k.epwork.KEPOP),
             fi(c.KPYOP), fi(k.upytab.NUPY), fi(c.KSTAGE), fi(c.NUEI), fi(c.NTIEB), fi(c.KHINGE)});
  // Every later use of the count (echo, hinges, reactions, plot output file) takes it as
  // the number of entries of the tie-back tables.
  if (!in_range(c.NTIEB, 0, kMaxTieBacks)) return too_much_data(k);
  return Flow::Go;
}

void BANNER(Kerlan& k) {
  TextOut& out = k.files.out;
  // Problems after the first are set apart from the one before by two blank lines.
  if (k.call.NPROB > 1) {
    write_free(out);
    write_free(out);
  }
  write_layout(out, "A", {rule('=')});
  write_free(out);
  write_layout(out, R"(TR20,"  KERLAN for Windows, Version ",A12)", {k.files.VERTXT});
  write_free(out);
  write_layout(out, R"(TR20,"   A Program for the Analysis of ")");
  write_layout(out, R"(TR20,"   Flexible Retaining Walls ")");
  write_free(out);
  write_layout(out, "A", {rule('=')});
  write_free(out);
  write_free(out);

  // Only the input data file's line shows the folder; the output and plot lines give name and
  // extension alone.
  const PathParts inp = split_path(k.files.FNINP);
  write_layout(
      out, R"(TR5,"Path to file locations      : ",A,A/TR5,"Name of input data file     : ",A,A)",
      {inp.drive, inp.dir, inp.name, inp.ext});
  const PathParts o = split_path(k.files.FNOUT);
  write_layout(out, R"(TR5,"Name of output file         : ",A,A)", {o.name, o.ext});
  const PathParts plt = split_path(k.files.FNPLT);
  write_layout(out, R"(TR5,"Name of plot output file    : ",A,A)", {plt.name, plt.ext});
  write_free(out);
}

void DATHDR(Kerlan& k) {
  static const char* const kMonth[12] = {
      R"("Date:  January ")", R"("Date:  February ")", R"("Date:  March ")",
      R"("Date:  April ")",   R"("Date:  May ")",      R"("Date:  June ")",
      R"("Date:  July ")",    R"("Date:  August ")",   R"("Date:  September ")",
      R"("Date:  October ")", R"("Date:  November ")", R"("Date:  December ")"};
  TextOut& out = k.files.out;
  DateTime t;
  // The clock callback may be absent or may fail; either way a default DateTime is used.
  if (!k.clock || !k.clock(t)) t = DateTime{};
  write_layout(out, "A", {rule('-')});
  write_layout(out, R"(TR26,"Time and Date of Analysis")");
  write_layout(out, "A", {rule('-')});
  write_free(out);
  // With a month outside 1..12 the box is written without its date line.
  if (t.month < 1 || t.month > 12) return;
  // The month name is picked by t.month-1 and spliced into the layout. The day, hour, minute and
  // second are zero-padded to two digits.
  const std::string layout = std::string("TR15,") + kMonth[t.month - 1] +
                             R"(,I2.2,", ",I4,TR5,"Time:  ",I2.2,":",I2.2,":",I2.2)";
  write_layout(out, layout, {t.day, t.year, t.hour, t.minute, t.second});
}

void TITLES(Kerlan& k) {
  // The same title block goes to the output and the monitor file. With stages it shows the problem
  // number and the first title; otherwise the first problem shows its own title and later ones
  // show "Long Term" with the first title.
  for (TextOut* f : {&k.files.out, &k.files.mon}) {
    write_free(*f);
    if (k.ctrl.KSTAGE > 1)
      write_layout(*f, R"(/TR6,"Stage No :",I2,TR2,A70)", {k.call.NPROB, k.call.TITLE1});
    else if (k.call.NPROB == 1)
      write_layout(*f, R"(/TR6,A70)", {k.prob.TITLE});
    else
      write_layout(*f, R"(/TR6,"Long Term :",TR2,A70)", {k.call.TITLE1});
  }
}

void ECHCTL(Kerlan& k) {
  const CTRL& c = k.ctrl;
  k.runcom.IUNITL = c.IUNIT;
  k.runcom.IUNIT = c.IUNIT;
  // A unit code other than 1 and 2 takes the generic labels.
  UNITLB(k.runcom.ULABEL, c.IUNIT == 1 ? 1 : (c.IUNIT == 2 ? -1 : 0));
  // These flags are what the echo prints as the "GENERATE ..." lines: earth pressure for KEPOP 2
  // or more, p-y curves for KPYOP 2.
  k.prob.EPFLAG = k.epwork.KEPOP >= 2 ? 1 : 0;
  k.prob.PYFLAG = c.KPYOP == 2 ? 1 : 0;
  TextOut& out = k.files.out;
  write_layout(
      out,
      R"(//TR6,"**************************************************"/TR6,"*        PROGRAM CONTROL PARAMETERS              *"/TR6,"**************************************************"//TR6,"NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ",I2/TR6,"NO OF WALL SECTIONS                                = ",I2/TR6,"NO OF CROSS SECTIONS                               = ",I2/TR6,"GENERATE EARTH PRESSURE INTERNALLY                 = ",I2/TR6,"GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ",I2/TR6,"NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ",I2/TR6,"NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ",I2/TR6,"NO OF TIE BACKS                                    = ",I2)",
      {c.NSPEC, c.NWS, c.NXS, k.prob.EPFLAG, k.prob.PYFLAG, c.NPYM, k.upytab.NUPY, c.NTIEB});
  // No tie-backs ends the echo with a blank line. Tie-backs with KHINGE 1 add the hinge note.
  // Tie-backs with any other KHINGE add nothing.
  if (c.NTIEB <= 0)
    write_free(out);
  else if (c.KHINGE == 1)
    write_layout(
        out,
        R"(TR6,"CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL"/TR6,"AT TIE BACK LOCATIONS EXCEPT TOP ONE"/)");
}

}  // namespace kerlan
