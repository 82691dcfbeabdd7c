// Sequential text files of a run. Every line ends with CR LF. An output file is assembled
// one line at a time so that a line can be left open and continued by a later write.
#pragma once

#include <string>
#include <string_view>

namespace kerlan {

class TextOut {
 public:
  TextOut();
  ~TextOut();
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Opens (creating or truncating) the file; a failure ends the process (run-time error).
  // Its messages name the file by its path, or by the name given.
  void open(const std::string& path, int unit, const std::string& name = {});
  // Collects the text in memory instead of a file (tests); read it back with text().
  void open_memory(int unit = 0);
  // Ends a line still in progress, writes what is buffered and closes the file.
  void close();
  bool is_open() const { return open_; }

  // Line assembly. put() writes at the current position, skip() moves it to the right
  // (skipped columns become blanks only when something is written after them).
  void put(std::string_view s);
  // Room for n characters at the current position, which the caller fills (the editors of
  // numfmt.h write their fields into it).
  char* field(int n);
  void skip(int n);
  void end_line();
  // A line is in progress: something was written to it, or a write left it open.
  bool in_line() const { return in_line_; }
  void mark_in_line() { in_line_ = true; }
  int position() const { return pos_; }

  // Writes the finished lines to the file and leaves it open (a line in progress stays
  // in progress).
  void flush();
  // Writes out what is buffered (also the line in progress, ended) without closing; used
  // on the way out of the process.
  void flush_for_exit();
  const std::string& text() const { return buf_; }
  const std::string& path() const { return path_; }
  int unit() const { return unit_; }

 private:
  void spill();
  void leave_registry();

  int fd_ = -1;  // the file, written with no buffer but buf_
  bool open_ = false;
  bool memory_ = false;
  int unit_ = 0;
  std::string path_;
  std::string buf_;      // finished lines not yet written to the file
  std::string line_;     // storage of the line in progress, longer than the line
  std::size_t len_ = 0;  // characters of the line written so far
  int pos_ = 0;
  bool in_line_ = false;
  TextOut* prev_ = nullptr;  // registry of open files, flushed when the process ends early
  TextOut* next_ = nullptr;
  friend void flush_all_outputs();
};

// Flushes every open output file (run-time errors and stop codes end the process).
void flush_all_outputs();

// Messages name a file given by a relative path by its absolute path, made against the
// current folder as it is now: a run remembers it at its start, so that a message still
// names the file after the host has removed that folder.
void remember_run_folder();

class TextIn {
 public:
  // Opens the file for reading; a missing file is created empty, an existing one is never
  // truncated. A failure ends the process (run-time error).
  void open(const std::string& path, int unit);
  // Reads from the given text instead of a file (tests).
  void open_text(std::string_view text, int unit = 0, const std::string& name = "");
  void close();
  bool is_open() const { return open_; }

  // Next line without its line end; false at the end of the file.
  bool next_line(std::string& line);
  // The same as a view of the file's text, which holds until the file is closed or opened
  // again.
  bool next_line(std::string_view& line);
  // The number of the line handed out last (1 for the first line of the file, 0 before
  // any); after the end of the file, the number of its last line. Read errors name it.
  int line() const { return line_; }
  const std::string& path() const { return path_; }
  int unit() const { return unit_; }

 private:
  bool open_ = false;
  int unit_ = 0;
  std::string path_;
  std::string data_;
  std::size_t at_ = 0;
  int line_ = 0;
};

}  // namespace kerlan
