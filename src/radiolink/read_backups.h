// A copy of every image read from a radio, kept as a data file in the
// backups folder ($XDG_STATE_HOME/trp520/backups, by default
// ~/.local/state/trp520/backups) under the date and time of the read, so
// a radio's own data set survives whatever is done with it next. Used by
// the screens' "R" (through Program::backUpRead) and by the commands.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "datamemory/data_memory.h"
#include "platform/state_directory.h"

namespace trp520 {

// The name of the n-th copy of the reads at `date` (MM-DD-YYYY) and
// `time` (HH:MM:SS): "YYYY-MM-DD_HH-MM-SS-NN.dat", NN from 01 to 99. Every
// name has the same shape, so the folder lists in the order of the reads,
// compared as strings or in a locale's collation (which passes over the
// punctuation): the last one listed is the newest. Dates or times of
// another shape are kept as they are, with "/" and ":" made "-". A radio
// with a label (trp520 program --label) has it after the number, made
// fit for a file name ("VTR 7" as "_VTR-7"): the order stays that of the
// reads.
std::string backupFileName(std::string_view date, std::string_view time, int n = 1, std::string_view label = {});

// `label` (UTF-8) as a part of a file name on every system: an ASCII
// letter, a digit, "-", "_" and "." kept, an accented letter made its
// base letter (the program's own unaccented spelling: "Caminhão" as
// "Caminhao"), every other character or stray byte one "-"; no more than
// 40 characters.
std::string labelForFileName(std::string_view label);

class ReadBackups {
 public:
  // The backups folder under the user's state directory, or none (every
  // copy then fails with the reason) when the environment names none.
  static ReadBackups fromEnvironment(const EnvironmentLookup& env);
  explicit ReadBackups(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

  const std::optional<std::filesystem::path>& folder() const { return folder_; }

  struct Kept {
    std::filesystem::path path;  // the copy written, when it was
    std::string failure;         // else one plain line saying why not
  };
  // Writes `image` read at `date` and `time` into the folder (made first
  // when missing) under a name no other copy has, replacing nothing, also
  // when other programs keep copies in the same second.
  // `label` names the radio in the copy's name (backupFileName).
  Kept keep(const DataMemory& image, const std::string& date, const std::string& time,
            std::string_view label = {}) const;

 private:
  std::optional<std::filesystem::path> folder_;
};

}  // namespace trp520
