// A directory of a bench section's own, with a data file (the 99-channel
// fixture, PLANO.DAT) for the real binary to program, and the environment
// the binary runs in there. Removed at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/bench_paths.h"

namespace trp520::bench {

struct Scratch {
  std::filesystem::path dir;
  explicit Scratch(std::string_view section) {
    dir = std::filesystem::temp_directory_path() /
          ("trp520-bench-" + std::string(section) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "state");
    std::filesystem::copy_file(paths::fixture("full.dat"), dir / "PLANO.DAT",
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::vector<std::string> env() const {
    return {"TERM=xterm", "LANG=C.UTF-8", "HOME=" + dir.string(), "XDG_STATE_HOME=" + (dir / "state").string(),
            "PATH=/usr/bin:/bin"};
  }
};

}  // namespace trp520::bench
