#include "platform/append_log.h"

#include <unistd.h>

#include <cerrno>

#include "platform/error_numbers.h"

namespace trp520 {

std::unique_ptr<AppendLog> AppendLog::open(const std::filesystem::path& path, int& error) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) {
    error = err::fromErrno(errno) == err::kFileNotFound ? err::kPathNotFound : err::fromErrno(errno);
    return nullptr;
  }
  return std::unique_ptr<AppendLog>(new AppendLog(f));
}

AppendLog::~AppendLog() { std::fclose(f_); }

int AppendLog::add(std::string_view line) {
  errno = 0;
  const bool ok = std::fwrite(line.data(), 1, line.size(), f_) == line.size() && std::fputc('\n', f_) != EOF &&
                  std::fflush(f_) == 0 && ::fdatasync(fileno(f_)) == 0;
  return ok ? 0 : err::fromErrno(errno);
}

bool AppendLog::empty() {
  if (std::fseek(f_, 0, SEEK_END) != 0) return false;
  return std::ftell(f_) == 0;
}

}  // namespace trp520
