// The p-y curve file: the scratch file through which the curves of a problem pass from the
// generation to the solver's curve table. Its records, in order:
//   the count N of curves (free-form: one integer);
//   per user-specified curve: its station and point count (free-form), then per point j, p,
//   y (free-form);
//   per curve station: its depth below the top of the wall and 34 (free-form), then 34
//   point records j, p', y' in the fixed columns of its generator: 17 of the excavation side,
//   17 of the backfill side, each numbered from 1.
#pragma once

#include <string_view>

#include "shared/state.h"

namespace kerlan {

inline constexpr i32 kGeneratedPoints = 34;

// Opens the file by the first path of SCRFN (rewritten from its start) for the generation.
void open_curve_file(Kerlan& k);
void close_curve_file(Kerlan& k);
// The count record and the user-specified curves of UPYTAB.
void write_user_curves(Kerlan& k);
// The header of the curve of a station at `depth` below the top of the wall.
void write_curve_header(Kerlan& k, double depth);
// One point record in the layout of the generator.
void write_point_record(Kerlan& k, std::string_view layout, i32 j, double p, double y);

// Reads one point record, the point number, p and y, as a free-form record: the fixed
// columns of every generator read as such, also where two fields touch (read_free_columns).
// A malformed value or the end of the file ends the process with a run-time error.
void read_point_record(TextIn& in, i32& j, double& p, double& y);

}  // namespace kerlan
