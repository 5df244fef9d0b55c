/*
 * Creates or empties a file and returns it behind the LineFile interface; the object owns the
 * descriptor, and writes go straight to it, unbuffered.
 */
#include "platform/line_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd.h"

namespace trp520 {
namespace {

class PosixLineFile final : public LineFile {
 public:
  explicit PosixLineFile(UniqueFd fd) : fd_(std::move(fd)) {}

  int write(std::string_view text) override {
    while (!text.empty()) {
      const ssize_t n = ::write(fd_.get(), text.data(), text.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // Without progress the text would never shrink and the loop never end.
      if (n == 0) return EIO;
      // A write may be short: if 4 of 10 bytes go out, the next pass offers the remaining 6.
      text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
  }

  void truncate(std::size_t size) override { (void)!::ftruncate(fd_.get(), static_cast<off_t>(size)); }

 private:
  UniqueFd fd_;
};

}  // namespace

std::unique_ptr<LineFile> LineFile::create(const std::string& path, int& error) {
  // Without blocking: a FIFO nobody reads must not hang the start-up.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666));
  if (!fd) {
    // A FIFO without a reader ends here with ENXIO.
    error = errno;
    return nullptr;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  error = 0;
  return std::make_unique<PosixLineFile>(std::move(fd));
}

}  // namespace trp520
