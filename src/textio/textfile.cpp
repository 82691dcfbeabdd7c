#include "textio/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "textio/abspath.h"
#include "textio/rterror.h"
#include "textio/writeall.h"

namespace kerlan {

namespace {

TextOut* g_open_outputs = nullptr;  // registry of open output files
constexpr std::size_t kSpillAt = 1 << 16;

// Appends the rest of the file to the text; false on an error of the file.
bool read_all(int fd, std::string& text) {
  // Room for the whole file and a byte more, so that its end shows without growing the text.
  struct stat st;
  const bool sized = fstat(fd, &st) == 0 && st.st_size > 0;
  std::size_t have = text.size();
  text.resize(have + (sized ? static_cast<std::size_t>(st.st_size) + 1 : std::size_t{1} << 12));
  for (;;) {
    if (have == text.size()) text.resize(2 * have);
    const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      text.resize(have);
      return n == 0;
    }
    have += static_cast<std::size_t>(n);
  }
}

std::string g_run_folder;  // the current folder when the run began, or empty

// How a message names a file: by its absolute path, so that a name relative to a folder
// the host has left or removed still tells where the file was.
std::string shown(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  if (!g_run_folder.empty()) return joined(g_run_folder, path);
  std::string abs;
  return absolute_path(path, abs) ? abs : path;
}

// The text of a failed read or write with the system's reason (errno of the failed call).
std::string failed(const char* what, int err) {
  std::string text = what;
  if (err != 0) text.append(" (").append(std::strerror(err)).append(")");
  return text;
}

// Writes the whole text; the errno of the failure, or 0 after a write that succeeded.
int write_whole(int fd, std::string_view text) {
  errno = 0;
  if (write_all(fd, text)) return 0;
  return errno != 0 ? errno : EIO;
}

}  // namespace

TextOut::TextOut() = default;

// A file still open when its object goes is written out and closed; no one is left to hear
// of a failure then, so it is not reported (the process does not end in a destructor).
TextOut::~TextOut() {
  if (!open_ || memory_) return;
  leave_registry();
  if (in_line_) buf_.append(line_.data(), len_).append("\r\n", 2);
  if (fd_ < 0) return;
  write_all(fd_, buf_);
  ::close(fd_);
}

void TextOut::leave_registry() {
  if (prev_ != nullptr)
    prev_->next_ = next_;
  else
    g_open_outputs = next_;
  if (next_ != nullptr) next_->prev_ = prev_;
  prev_ = next_ = nullptr;
}

void TextOut::open(const std::string& path, int unit, const std::string& name) {
  if (open_) close();
  unit_ = unit;
  path_ = name.empty() ? shown(path) : name;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // A failed open names the path it tried, also for a file that has a name of its own.
  if (fd_ < 0) io_fail(ioerr::kOpenFailed, std::strerror(errno), unit, shown(path));
  memory_ = false;
  open_ = true;
  buf_.clear();
  buf_.reserve(kSpillAt + 256);  // room for what is written before it goes to the file
  len_ = 0;
  pos_ = 0;
  in_line_ = false;
  next_ = g_open_outputs;
  prev_ = nullptr;
  if (next_ != nullptr) next_->prev_ = this;
  g_open_outputs = this;
}

void TextOut::open_memory(int unit) {
  if (open_) close();
  unit_ = unit;
  path_.clear();
  memory_ = true;
  open_ = true;
  buf_.clear();
  len_ = 0;
  pos_ = 0;
  in_line_ = false;
}

// The position only moves to the right, so a write always extends the line: the columns
// skipped since the last write become blanks.
char* TextOut::field(int n) {
  const std::size_t at = static_cast<std::size_t>(pos_);
  const std::size_t end = at + static_cast<std::size_t>(std::max(n, 0));
  assert(len_ <= at);
  if (end > line_.size()) line_.resize(std::max(end, 2 * line_.size() + 128));
  for (std::size_t i = len_; i < at; ++i) line_[i] = ' ';
  len_ = end;
  pos_ = static_cast<int>(end);
  in_line_ = true;
  return line_.data() + at;
}

void TextOut::put(std::string_view s) {
  std::memcpy(field(static_cast<int>(s.size())), s.data(), s.size());
}

void TextOut::skip(int n) {
  if (n > 0) pos_ += n;
  in_line_ = true;
}

void TextOut::end_line() {
  buf_.append(line_.data(), len_).append("\r\n", 2);
  len_ = 0;
  pos_ = 0;
  in_line_ = false;
  if (!memory_ && buf_.size() >= kSpillAt) spill();
}

void TextOut::spill() {
  if (fd_ < 0 || buf_.empty()) return;
  if (const int err = write_whole(fd_, buf_); err != 0) {
    std::string p = path_;
    buf_.clear();
    io_fail(ioerr::kWriteFailed, failed("error during write", err), unit_, p);
  }
  buf_.clear();
}

void TextOut::flush() {
  if (!open_ || memory_) return;
  spill();
}

void TextOut::flush_for_exit() {
  if (!open_ || memory_) return;
  if (in_line_) end_line();
  if (fd_ >= 0) {
    write_all(fd_, buf_);
    buf_.clear();
  }
}

void TextOut::close() {
  if (!open_) return;
  if (in_line_) end_line();
  open_ = false;
  if (memory_) return;
  // Leave the registry first: a failing write below ends the process.
  leave_registry();
  const int fd = fd_;
  fd_ = -1;
  int err = write_whole(fd, buf_);
  buf_.clear();
  if (::close(fd) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  if (err != 0) io_fail(ioerr::kWriteFailed, failed("error during write", err), unit_, path_);
}

void remember_run_folder() {
  if (!current_folder(g_run_folder)) g_run_folder.clear();
}

void flush_all_outputs() {
  for (TextOut* f = g_open_outputs; f != nullptr; f = f->next_) f->flush_for_exit();
}

void TextIn::open(const std::string& path, int unit) {
  unit_ = unit;
  path_ = shown(path);
  data_.clear();
  at_ = 0;
  line_ = 0;
  // A missing file is created empty; an existing one is left as it is.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (made >= 0) ::close(made);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) io_fail(ioerr::kOpenFailed, std::strerror(errno), unit, path_);
  errno = 0;
  const bool bad = !read_all(fd, data_);
  const int err = errno;
  ::close(fd);
  if (bad) io_fail(ioerr::kReadFailed, failed("error during read", err), unit, path_);
  open_ = true;
}

void TextIn::open_text(std::string_view text, int unit, const std::string& name) {
  unit_ = unit;
  path_ = name;
  data_.assign(text);
  at_ = 0;
  line_ = 0;
  open_ = true;
}

void TextIn::close() {
  open_ = false;
  data_.clear();
  at_ = 0;
  line_ = 0;
}

bool TextIn::next_line(std::string_view& line) {
  if (!open_ || at_ >= data_.size()) return false;
  std::size_t end = data_.find('\n', at_);
  std::size_t next = end == std::string::npos ? data_.size() : end + 1;
  if (end == std::string::npos) end = data_.size();
  if (end > at_ && data_[end - 1] == '\r') --end;
  line = std::string_view(data_).substr(at_, end - at_);
  at_ = next;
  ++line_;
  return true;
}

bool TextIn::next_line(std::string& line) {
  std::string_view v;
  if (!next_line(v)) return false;
  line.assign(v);
  return true;
}

}  // namespace kerlan
