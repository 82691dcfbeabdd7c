#include "host/relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace kerlan::host {

namespace {

// At most what a pipe takes whole: a write after POLLOUT then never blocks on a pipe.
constexpr std::size_t kChunk = PIPE_BUF;

}  // namespace

bool ConsoleRelay::open() {
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return false;
  from_ = p[0];
  to_ = p[1];
  // The command never waits in a read: it reads what poll says is there.
  fcntl(from_, F_SETFL, O_NONBLOCK);
  return true;
}

void ConsoleRelay::started() {
  close(to_);
  to_ = -1;
}

void ConsoleRelay::want(pollfd& pipe, pollfd& err) const {
  pipe = {from_ >= 0 && (pending_.empty() || lost_) ? from_ : -1, POLLIN, 0};
  err = {!pending_.empty() && !lost_ ? 2 : -1, POLLOUT, 0};
}

void ConsoleRelay::serve(const pollfd& pipe, const pollfd& err) {
  if (err.fd >= 0 && err.revents != 0) {
    const ssize_t n = write(2, pending_.data(), pending_.size());
    if (n > 0)
      pending_.erase(0, static_cast<std::size_t>(n));
    else if (n < 0 && errno != EINTR && errno != EAGAIN)
      lost_ = true;  // a broken pipe, a full disk, the file size limit: the lines go
  }
  if (pipe.fd >= 0 && pipe.revents != 0) {
    char buf[kChunk];
    const ssize_t n = read(from_, buf, sizeof buf);
    if (n > 0 && !lost_)
      pending_.assign(buf, static_cast<std::size_t>(n));
    else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
      close(from_);
      from_ = -1;
    }
  }
}

}  // namespace kerlan::host
