/*
 * Writes the p-y curve file: the count record, then the user curves, then one header of 34 points
 * for each generated station. Reads a point record back as free-form columns.
 */
#include "pycurves/pyfile.h"

#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

void open_curve_file(Kerlan& k) {
  k.files.pyc.open(k.scrfn.name[0], unit::kPyCurves);
}

void close_curve_file(Kerlan& k) {
  k.files.pyc.close();
}

void write_user_curves(Kerlan& k) {
  const UPYTAB& u = k.upytab;
  TextOut& f = k.files.pyc;
  // The count covers the generated stations (NSTPY) plus the user curves, so it has to match what
  // is written after it.
  write_free(f, {k.soilpr.NSTPY + u.NUPY});
  for (int c = 1; c <= u.NUPY; ++c) {
    write_free(f, {u.IDUPY(c), u.NPUPY(c)});
    // Point numbers restart at 1 for each user curve.
    for (int j = 1; j <= u.NPUPY(c); ++j) write_free(f, {j, u.PUPY(c, j), u.YUPY(c, j)});
  }
}

void write_curve_header(Kerlan& k, double depth) {
  write_free(k.files.pyc, {depth, kGeneratedPoints});
}

void write_point_record(Kerlan& k, std::string_view layout, i32 j, double p, double y) {
  write_layout(k.files.pyc, layout, {j, p, y});
}

void read_point_record(TextIn& in, i32& j, double& p, double& y) {
  read_free_columns(in, {fi(j), fr(p), fr(y)});
}

}  // namespace kerlan
