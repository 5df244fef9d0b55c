/*
 * Puts an old data set in memory, loads a file from the test's directory and checks which of the
 * two the memory then holds: the file's data if accepted, otherwise the old data, word for word.
 * Loads that return normally can be called directly; those that end in an error report or a wait
 * for a key go through Headless::run, which stops when the keys run out and leaves the message
 * readable. The Snapshot has to be taken before the load, since expectUntouched measures against
 * it.
 */
#include "editor/load_data_file.h"

#include <gtest/gtest.h>

#include <string>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// The data set in memory before the load: it must survive every load
// that is not accepted.
void holdOldDataSet(Headless& h) {
  // Name, date, time and channel count differ from what the accepted files give, so a mix of old
  // and new shows up. currentFileName stands for the name just typed, memoryFileName for the one
  // the held data came from.
  auto& s = h.state;
  clearDataMemory(s.mem);
  newDataMemoryDefaults(s.mem);
  s.mem[3] = 38;
  s.mem[10] = 49;
  s.mem[11] = 18;
  // Channel n takes the 12 words from 12 * n, here 36 to 47. fileDataSet leaves channel 3 out, so
  // an accepted load must clear it.
  for (int i = 36; i < 48; ++i) s.mem[i] = 77;  // channel 3 in use
  s.mem[1200] = 'O';
  s.memoryLoaded = true;
  s.memoryFileName = "OLD.DAT";
  s.currentFileName = "A.DAT";
  s.memoryDate = "01-01-2020";
  s.memoryTime = "10:00:00";
  s.channelCount = 8;
  s.referenceGroup = 1;
}

DataMemory fileDataSet(int word3, int word10) {
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  m[3] = static_cast<Word>(word3);
  m[10] = static_cast<Word>(word10);
  m[11] = 18;
  // Channels 1 and 12 leave a gap: a loader that stored records one after another would put the
  // second at word 24 instead of 144.
  const int ch1[12] = {36, 67, 151, 161, 128, 0, 36, 67, 89, 33, 128, 0};
  for (int i = 0; i < 12; ++i) {
    m[12 + i] = static_cast<Word>(ch1[i]);
    m[144 + i] = static_cast<Word>(ch1[i]);  // channel 12
  }
  layout::setComment(m, "Comentario do arquivo");
  return m;
}

void writeFile(Headless& h, const DataMemory& m, const std::string& name = "A.DAT") {
  // The header says SAVED.DAT whatever the file is called, so a test can tell which of the two
  // names the load keeps.
  h.dir.write(name, writeDataFile(m, "SAVED.DAT", "03-04-2025", "05:06:07"));
}

// Copies by value what a refused load must leave alone. The typed name is not included, because an
// error report can set it back to that of the old data set.
struct Snapshot {
  DataMemory mem;
  bool memoryLoaded;
  int channelCount;
  std::string memoryFileName, date, time;
  explicit Snapshot(const ProgramState& s)
      : mem(s.mem), memoryLoaded(s.memoryLoaded), channelCount(s.channelCount),
        memoryFileName(s.memoryFileName), date(s.memoryDate), time(s.memoryTime) {}
};

void expectUntouched(const Snapshot& before, const ProgramState& s) {
  EXPECT_TRUE(s.mem == before.mem);
  EXPECT_EQ(s.memoryLoaded, before.memoryLoaded);
  EXPECT_EQ(s.channelCount, before.channelCount);
  EXPECT_EQ(s.memoryFileName, before.memoryFileName);
  EXPECT_EQ(s.memoryDate, before.date);
  EXPECT_EQ(s.memoryTime, before.time);
}

TEST(LoadDataFile, AcceptedForEveryMenuChoice) {
  const struct {
    const char* what;
    MenuChoice choice;
    Next next;
  } cases[] = {{"e", MenuChoice::Edit, Next::HeaderScreen},
               {"p", MenuChoice::Print, Next::PrintedReport},
               {"t", MenuChoice::ProgramRadio, Next::ProgramRadio}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Headless h;
    holdOldDataSet(h);
    h.state.menuChoice = c.choice;
    const DataMemory file = fileDataSet(22, 49);
    writeFile(h, file);
    // The emptied old data set with the file's records and comment: the
    // middle words of an emptied half keep what they held.
    DataMemory expected = h.state.mem;
    clearDataMemory(expected);
    for (int first : {0, 12, 144})
      for (int i = first; i < first + 12; ++i) expected[i] = file[i];
    for (int i = 1200; i < 1280; ++i) expected[i] = file[i];
    EXPECT_EQ(loadDataFile(h.program), c.next);
    const auto& s = h.state;
    EXPECT_TRUE(s.mem == expected);
    EXPECT_FALSE(layout::channelInUse(s.mem, 3));
    EXPECT_TRUE(s.memoryLoaded);
    EXPECT_EQ(s.channelCount, 2);
    EXPECT_EQ(s.memoryDate, "03-04-2025");
    EXPECT_EQ(s.memoryTime, "05:06:07");
    // The name on disk, not SAVED.DAT from the header.
    EXPECT_EQ(s.memoryFileName, "A.DAT");
    EXPECT_EQ(s.referenceGroup, 1);
    EXPECT_TRUE(s.control.valid);
    EXPECT_EQ(s.control.referenceDividers, (std::array<int, 4>{2320, 1450, 2320, 2272}));
    EXPECT_FALSE(s.pending.has_value());
    // The notice is erased; the UHF control data give no warning.
    EXPECT_EQ(h.rowTrimmed(6), "");
    EXPECT_EQ(h.rowTrimmed(22), "");
    EXPECT_EQ(h.rowTrimmed(23), "");
  }
}

TEST(LoadDataFile, BandAndRemoteRule) {
  Headless h;
  holdOldDataSet(h);
  h.state.menuChoice = MenuChoice::Edit;
  writeFile(h, fileDataSet(23, 17));  // remote variant, 2 channels, VHF
  EXPECT_EQ(loadDataFile(h.program), Next::HeaderScreen);
  EXPECT_EQ(h.state.referenceGroup, 5);
  // The load itself changes word 3 here, 23 becoming 71; in the test above, 22 passes through
  // unchanged.
  EXPECT_EQ(h.state.mem[3], 71);
  EXPECT_EQ(h.state.channelCount, 20);
  EXPECT_EQ(h.state.control.referenceDividers, (std::array<int, 4>{2900, 2320, 2900, 2900}));
}

TEST(LoadDataFile, WarningsOfTheFilesControlData) {
  Headless h;
  holdOldDataSet(h);
  h.state.menuChoice = MenuChoice::Edit;
  // 0x34 still selects a table entry, so the load warns and accepts; 0x30 and 0x37 in a later test
  // are refused.
  writeFile(h, fileDataSet(22, 0x34));  // 17.149736 MHz oscillator on the UHF group
  EXPECT_EQ(loadDataFile(h.program), Next::HeaderScreen);
  EXPECT_EQ(h.at(22, 4, 51), "Verificar dados de Oscilador de Ref. e Frequencias.");
  EXPECT_EQ(h.colourAt(22, 4), Colour::Blink);
  EXPECT_EQ(h.rowTrimmed(23), "");
}

TEST(LoadDataFile, MissingFileForPrintOrProgram) {
  const struct {
    const char* what;
    MenuChoice choice;
    int row, col;
    const char* text;
  } cases[] = {{"p", MenuChoice::Print, 13, 17, "? Arquivo selecionado para impressao nao existe"},
               {"t", MenuChoice::ProgramRadio, 10, 15, "? Arquivo selecionado para programacao nao existe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Headless h;
    holdOldDataSet(h);
    h.state.menuChoice = c.choice;
    h.state.promptRow = 10;
    // This file is never written. Without a key the first run stops with the message on the
    // screen; the second has a blank to go on with.
    h.state.currentFileName = "NAO.DAT";
    const Snapshot before(h.state);
    auto r = h.run(Next::LoadDataFile);  // stops in the key wait
    ASSERT_TRUE(r.keysExhausted);
    EXPECT_EQ(h.at(c.row, c.col, static_cast<int>(std::string(c.text).size())), c.text) << h.dump();
    h.keys.type(" ");
    r = h.run(Next::LoadDataFile);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    expectUntouched(before, h.state);
    EXPECT_FALSE(h.state.pending.has_value());
  }
}

TEST(LoadDataFile, MissingFileForEditStartsFromTheEmptiedImage) {
  Headless h;
  holdOldDataSet(h);
  h.state.menuChoice = MenuChoice::Edit;
  h.state.currentFileName = "NOVO.DAT";
  const Snapshot before(h.state);
  auto r = h.run(Next::LoadDataFile);
  EXPECT_EQ(r.stoppedAt, Next::NewDataSet);
  // While the new data set is being set up, the live memory keeps the old one. The new one is in
  // pending, which loadDataFile preserves for this exit alone.
  expectUntouched(before, h.state);
  ASSERT_TRUE(h.state.pending.has_value());
  // The new data set has put its defaults into the emptied image and waits
  // at the configuration menu.
  DataMemory cleared = before.mem;
  // The image begins as a copy of the live memory, so the expected one must too: clearing leaves
  // some words as they were.
  clearDataMemory(cleared);
  newDataMemoryDefaults(cleared);
  EXPECT_TRUE(h.state.pending->mem == cleared);
  EXPECT_EQ(h.at(5, 23, 34), "*** Configuracoes  Disponiveis ***");
}

TEST(LoadDataFile, IncompatibleVariantIsRejected) {
  Headless h;
  holdOldDataSet(h);
  h.state.menuChoice = MenuChoice::Edit;
  writeFile(h, fileDataSet(21, 49));  // variant 5
  const Snapshot before(h.state);
  auto r = h.run(Next::LoadDataFile);
  ASSERT_TRUE(r.keysExhausted);
  EXPECT_EQ(h.at(18, 19, 42), "ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520");
  // One progress line per record, all at (12, 22): the last one shows.
  EXPECT_EQ(h.rowTrimmed(12), std::string(21, ' ') + "... Carregando [A.DAT] ... CH 12");
  EXPECT_EQ(h.keys.beeps(), 1);
  h.keys.type(" ");
  // The whole load runs again, now with the blank waiting. A refusal returns instead of throwing,
  // so a direct call can show the next screen.
  EXPECT_EQ(loadDataFile(h.program), Next::TitleAndMenu);
  expectUntouched(before, h.state);
  EXPECT_FALSE(h.state.pending.has_value());
}

// With no configuration in word 3 the configuration menu comes first;
// "5" (Menu Principal) leaves through TitleAndMenu, and had it chosen a
// configuration the variant 0 would be rejected: either way the data in
// memory stays.
TEST(LoadDataFile, NoConfigurationLeavesTheMemory) {
  Headless h;
  holdOldDataSet(h);
  h.state.menuChoice = MenuChoice::Edit;
  writeFile(h, fileDataSet(0, 49));
  const Snapshot before(h.state);
  // Leaving the menu makes configurationStep return 0, and the load ends before the refusal check:
  // no message and no further key.
  h.keys.typeLine("5");
  EXPECT_EQ(loadDataFile(h.program), Next::TitleAndMenu);
  expectUntouched(before, h.state);
  EXPECT_FALSE(h.state.pending.has_value());
}

// Control data that select no table entry, or a VCO multiplier of 0,
// would show every frequency as none: the file is refused like one of
// another radio, and the data set in memory stays.
TEST(LoadDataFile, ControlDataThatReadNoFrequencyAreRefused) {
  // The accepted values are 49 (0x31) and 18 (0x12). 0x30 and 0x37 change just the low three bits
  // of word 10; 0x1F fills the low half of word 11, and 0x02 clears its high half.
  const struct {
    const char* what;
    int word10, word11;
  } cases[] = {
      {"oscillator 0", 0x30, 18},  {"oscillator 7", 0x37, 18},  {"prescaler 0", 0x09, 18},
      {"receiver IF 15", 49, 0x1F}, {"VCO multiplier 0", 49, 0x02}, {"words of 255", 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Headless h;
    holdOldDataSet(h);
    h.state.menuChoice = MenuChoice::Edit;
    DataMemory file = fileDataSet(22, c.word10);
    file[11] = static_cast<Word>(c.word11);
    writeFile(h, file);
    const Snapshot before(h.state);
    auto r = h.run(Next::LoadDataFile);
    ASSERT_TRUE(r.keysExhausted);
    EXPECT_EQ(h.at(18, 19, 39), "ARQUIVO COM DADOS DE CONTROLE INVALIDOS") << h.dump();
    EXPECT_EQ(h.at(23, 16, 14), "Opcao ignorada");
    h.keys.type(" ");
    EXPECT_EQ(loadDataFile(h.program), Next::TitleAndMenu);
    expectUntouched(before, h.state);
    EXPECT_FALSE(h.state.pending.has_value());
  }
}

TEST(LoadDataFile, UnreadableFilesAreReportedAndTheMenuFollows) {
  // A record is its number between blanks, then 24 characters, two for each of its 12 words. Where
  // a case has a comment, it follows at once, without a line end.
  const std::string rec0 = " 0 ????00161?42006421<93112";
  const std::string c(80, 'c');
  const struct {
    const char* what;
    std::string bytes;
    const char* report;
    int progressRecord;  // the record line left on row 12, -1 for none
  } cases[] = {
      {"empty", "", "Erro 62 na linha 202", -1},
      {"header without commas", "A.DAT\r\n" + rec0 + c, "Erro 62 na linha 203", -1},
      {"letters for a record number", "N,d,t\r\nxx", "Erro 5 na linha 204", -1},
      {"record 120", "N,d,t\r\n" + rec0 + "\r\n 120 " + std::string(24, '0') + c,
       "Erro 9 na linha 205", 0},
      {"truncated record", "N,d,t\r\n" + rec0 + "\r\n 3 0000", "Erro 62 na linha 206", 3},
      {"bad word character", "N,d,t\r\n 0 ????00161?42006421<931@2" + c, "Erro 5 na linha 207", 0},
      {"no comment", "N,d,t\r\n" + rec0 + "\r\n", "Erro 62 na linha 208", 0},
      {"short comment", "N,d,t\r\n" + rec0 + c.substr(0, 40), "Erro 5 na linha 209", 0},
  };
  // Error 62 comes from four places, told apart by the location alone. Record 3 shows on row 12
  // although its words break off, since its number was good; 120 is refused as a number and leaves
  // 0 showing.
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Headless h;
    holdOldDataSet(h);
    h.state.menuChoice = MenuChoice::Print;
    h.dir.write("A.DAT", tc.bytes);
    const Snapshot before(h.state);
    auto r = h.run(Next::LoadDataFile);  // stops in the key wait
    ASSERT_TRUE(r.keysExhausted);
    EXPECT_EQ(h.reportedError(), tc.report) << h.dump();
    if (tc.progressRecord >= 0) {
      const std::string line =
          "... Carregando [A.DAT] ... CH " + std::to_string(tc.progressRecord) + " ";
      EXPECT_EQ(h.at(12, 22, static_cast<int>(line.size())), line);
      // The progress text is followed by a line end, so the report lands on row 13 and the last
      // record stays legible.
      EXPECT_EQ(h.rowTrimmed(13), tc.report);
    }
    h.keys.type(" ");
    r = h.run(Next::LoadDataFile);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    EXPECT_EQ(r.result.exitStatus, 0);
    expectUntouched(before, h.state);
    EXPECT_FALSE(h.state.pending.has_value());
  }
}

TEST(LoadDataFile, ADirectoryIsNotADataFile) {
  Headless h;
  holdOldDataSet(h);
  h.state.menuChoice = MenuChoice::Edit;
  // The name exists but is no regular file: this must give 75, not the missing-file path, which
  // for Edit starts a new data set.
  std::filesystem::create_directory(h.dir.path() / "A.DAT");
  const Snapshot before(h.state);
  h.run(Next::LoadDataFile);  // stops in the key wait
  EXPECT_EQ(h.reportedError(), "Erro 75 na linha 201");
  EXPECT_EQ(h.state.currentFileName, "OLD.DAT");  // the next status line names the old data set
  // The report put OLD.DAT here, and no such file exists: without this line the second run would
  // take the missing-file path and begin a new data set.
  h.state.currentFileName = "A.DAT";
  h.keys.type(" ");
  auto r = h.run(Next::LoadDataFile);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  expectUntouched(before, h.state);
}

}  // namespace
}  // namespace trp520
