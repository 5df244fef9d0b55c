// "R" keeps a copy of the radio it reads in the backups folder, and a
// folder that cannot be written changes nothing the technician sees: the
// same screens at every key wait, the same data set, one line at the exit.
#include "shell/real_backups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "radiolink/simulated_radio.h"
#include "tests/support/headless.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

DataMemory radioImage() {
  DataMemory m;
  clearDataMemory(m);
  m[layout::kVariantConfig] = 134;
  m[layout::kOscPrescaler] = 49;
  m[layout::kIfMultiplier] = 18;
  for (int i = 12; i < 36; ++i) m[i] = static_cast<Word>((i * 11) % 256);
  layout::setComment(m, "Radio da viatura 12");
  return m;
}

struct ReadRun {
  std::vector<TextScreen> screens;  // at every key wait
  DataMemory mem;
  bool loaded = false;
  std::vector<std::string> notes;
};

// "R" with the data memory empty, from the cable instructions to the main
// menu after the read; the backups as `wire` sets them up.
ReadRun readWith(const std::function<void(Program&)>& wire) {
  testing::Headless h;
  SimulatedRadio radio({}, radioImage());
  h.program.openSerial = [&](int&, std::string&) -> std::unique_ptr<SerialPort> {
    return std::make_unique<InProcessRadioPort>(radio);
  };
  wire(h.program);
  h.state.menuChoice = MenuChoice::ReadRadio;
  h.state.currentFileName = "NOVO.DAT";
  h.keys.type(" ");   // the cable instructions' key
  h.keys.type("4\r");  // 99 channels: the empty data memory names no configuration
  ReadRun run;
  h.keys.onPoll = [&](const TextScreen& s) { run.screens.push_back(s); };
  const auto r = h.run(Next::ReadRadio);
  EXPECT_TRUE(r.keysExhausted);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  run.mem = h.state.mem;
  run.loaded = h.state.memoryLoaded;
  run.notes = h.program.exitNotes;
  return run;
}

EnvironmentLookup environment(const std::map<std::string, std::string>& vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(ReadBackupsOnTheScreens, ReadKeepsACopyAndABlockedFolderChangesNothingElse) {
  testing::TempDir state;
  const auto folder = state.path() / "trp520" / "backups";
  const ReadRun kept = readWith([&](Program& p) {
    wireReadBackups(p, true, environment({{"XDG_STATE_HOME", state.path().string()}, {"HOME", "/nowhere"}}));
  });
  const ReadRun none = readWith([&](Program& p) { wireReadBackups(p, false, environment({})); });
  testing::TempDir blocked;
  blocked.write("trp520", "a file where the folder should be");
  const ReadRun failed = readWith([&](Program& p) {
    wireReadBackups(p, true, environment({{"XDG_STATE_HOME", blocked.path().string()}}));
  });

  // The copy: a data file named by the date and time of the read, holding
  // exactly what the radio holds.
  ASSERT_TRUE(std::filesystem::exists(folder / "2026-12-22_14-30-05-01.dat"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  DataMemory copy;
  clearDataMemory(copy);
  ASSERT_EQ(readDataFile(state.read("trp520/backups/2026-12-22_14-30-05-01.dat"), copy).error, 0);
  EXPECT_EQ(copy, radioImage());
  EXPECT_TRUE(kept.notes.empty());

  // The same run with no copy, or with a copy that cannot be written.
  for (const ReadRun* other : {&none, &failed}) {
    ASSERT_EQ(other->screens.size(), kept.screens.size());
    for (std::size_t i = 0; i < kept.screens.size(); ++i)
      for (int row = 1; row <= TextScreen::kRows; ++row)
        ASSERT_EQ(other->screens[i].text(row), kept.screens[i].text(row)) << "wait " << i << " row " << row;
    EXPECT_EQ(other->mem, kept.mem);
    EXPECT_EQ(other->loaded, kept.loaded);
  }
  EXPECT_EQ(kept.mem, radioImage());
  EXPECT_TRUE(none.notes.empty());
  ASSERT_EQ(failed.notes.size(), 1u);
  EXPECT_EQ(failed.notes[0], "copia do radio lido nao gravada em " + (blocked.path() / "trp520" / "backups").string() +
                                 ": uma parte do caminho nao e um diretorio");
}

}  // namespace
}  // namespace trp520
