// The file list "NAMES.dat": what its path records hold, for the library that reads it and
// the host command that writes it.
#pragma once

namespace kerlan {

// A path record is read as its first 255 characters (bytes), its trailing blanks dropped.
inline constexpr int kPathRecord = 255;

}  // namespace kerlan
