/*
 * Tests the making of a new data set from the configuration menu to the screen that follows the
 * radio type menu. The first tests call configurationStep on a bare image; the others queue typed
 * lines in a Headless program and run it from a given step until the lines are used up, so
 * stoppedAt names the step left waiting for a key. An older data set is put in memory first. The
 * answers work on the pending image, and the older set must stay whole until the radio type is
 * accepted.
 */
#include "editor/new_data_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamemory/layout.h"
#include "editor/configuration_step.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// An older data set in memory, as a load or an earlier new data set left it.
void loadOldDataSet(Headless& h) {
  // Fills the whole memory with values from 0 to 199, so words left over from the older set show
  // up where a test expects defaults or blanks.
  for (int i = 0; i < DataMemory::kWords; ++i) h.state.mem[i] = static_cast<Word>(i % 200);
  h.state.memoryLoaded = true;
  h.state.memoryFileName = "OLD.DAT";
  h.state.memoryDate = "01-02-2020";
  h.state.memoryTime = "08:00:00";
  h.state.channelCount = 8;
  h.state.referenceGroup = 5;
}

// "e" named a file that does not exist: the load step has put the emptied
// image aside and handed over to the new data set.
std::unique_ptr<Headless> startNewDataSet(const std::vector<std::string>& lines, bool pendingFromLoad = true) {
  // With pendingFromLoad false, newDataSet itself has to make the pending image. The lines are
  // queued here in the order the menus will read them, refused answers included.
  auto h = std::make_unique<Headless>();
  loadOldDataSet(*h);
  h->state.menuChoice = MenuChoice::Edit;
  h->state.currentFileName = "NOVO.DAT";
  if (pendingFromLoad) {
    // The copy is emptied, not the data memory, so the older words are still there for the tests
    // that abandon the new data set.
    h->state.pending = PendingDataSet{h->state.mem, {}, {}, 0};
    clearDataMemory(h->state.pending->mem);
  }
  for (const auto& l : lines) h->keys.typeLine(l);
  return h;
}

// at(row, column, length) reads a piece of the screen. The prompt fills columns 32 to 44 (31
// blanks, then 13 characters), so with one blank after it the cursor waits in column 46.
TEST(ConfigurationStep, MenuAtItsPlaces) {
  Headless h;
  DataMemory image;
  h.keys.typeLine("x");  // refused: the menu is drawn again, then the keys end
  EXPECT_THROW(configurationStep(h.con, image), KeysExhausted);
  EXPECT_EQ(h.keys.beeps(), 1);
  EXPECT_EQ(h.at(5, 23, 34), "*** Configuracoes  Disponiveis ***");
  EXPECT_EQ(h.at(9, 31, 15), "[1] -  2 Canais");
  EXPECT_EQ(h.at(11, 32, 14), "2  -  8 Canais");
  EXPECT_EQ(h.at(13, 32, 14), "3  - 20 Canais");
  EXPECT_EQ(h.at(15, 32, 14), "4  - 99 Canais");
  EXPECT_EQ(h.at(17, 32, 19), "5  - Menu Principal");
  EXPECT_EQ(h.rowTrimmed(20), std::string(31, ' ') + "Entrar Opcao:");
  EXPECT_EQ(h.screen.row(), 20);
  EXPECT_EQ(h.screen.col(), 46);
  EXPECT_EQ(h.rowTrimmed(21), "");  // the refused "x" went with the cleared screen
  EXPECT_EQ(image[layout::kVariantConfig], 0);
}

// Answers 1 to 4 add 16, 32, 64 or 128 to word 3 and return 2, 8, 20 or 99 channels. An answer
// must match exactly: " 2" and "2 " are refused with a beep like "a", which makes six beeps in the
// sixth row. With 7 in the word, an empty answer or "2" ends at 7 + 64 = 71, while 15 takes the 2
// as it is: 15 + 32 = 47.
TEST(ConfigurationStep, AnswersAddTheConfigurationBit) {
  struct Case { int word3; std::vector<std::string> answers; int beeps; int word3After; int count; };
  const Case cases[] = {
      {0, {""}, 0, 16, 2},
      {0, {"1"}, 0, 16, 2},
      {0, {"2"}, 0, 32, 8},
      {0, {"3"}, 0, 64, 20},
      {0, {"4"}, 0, 128, 99},
      {0, {"6", "0", "12", " 2", "2 ", "a", "4"}, 6, 128, 99},
      {6, {"4"}, 0, 134, 99},    // the bit is added to what is there
      {15, {"2"}, 0, 47, 8},
      {7, {""}, 0, 71, 20},      // remote: never kept at 2 or 8 channels
      {7, {"2"}, 0, 71, 20},
      {7, {"4"}, 0, 135, 99},
  };
  for (const auto& c : cases) {
    Headless h;
    DataMemory image;
    image[layout::kVariantConfig] = static_cast<Word>(c.word3);
    for (const auto& a : c.answers) h.keys.typeLine(a);
    const int count = configurationStep(h.con, image);
    const std::string label = std::to_string(c.word3) + "/" + c.answers.back();
    EXPECT_EQ(count, c.count) << label;
    EXPECT_EQ(image[layout::kVariantConfig], c.word3After) << label;
    EXPECT_EQ(h.keys.beeps(), c.beeps) << label;
    // The step must stop reading at the first accepted answer; a line left over would go to the
    // next menu.
    EXPECT_TRUE(h.keys.empty()) << label;
  }
}

// When several configuration bits are set, the highest one decides: 127 gives 20 channels and 63
// gives 8, both with the word unchanged. For the remote variant a 2 or 8 channel bit is replaced,
// not added to: 23 is 16 + 7 and becomes 64 + 7 = 71.
TEST(ConfigurationStep, AConfiguredWordShowsNoMenu) {
  struct Case { int word3; int word3After; int count; };
  const Case cases[] = {
      {16, 16, 2}, {22, 22, 2}, {38, 38, 8}, {70, 70, 20}, {134, 134, 99}, {255, 255, 99},
      {23, 71, 20}, {39, 71, 20}, {71, 71, 20}, {135, 135, 99}, {127, 127, 20}, {63, 63, 8},
  };
  for (const auto& c : cases) {
    Headless h;  // no keys: a menu would end the run with KeysExhausted
    h.state.channelCount = 5;
    DataMemory image;
    image[layout::kVariantConfig] = static_cast<Word>(c.word3);
    const DataMemory memBefore = h.state.mem;
    EXPECT_EQ(configurationStep(h.con, image), c.count) << c.word3;
    EXPECT_EQ(image[layout::kVariantConfig], c.word3After) << c.word3;
    // It works on the image it is given; the callers set channelCount.
    EXPECT_EQ(h.state.channelCount, 5);
    EXPECT_EQ(h.state.mem, memBefore);
  }
}

// A return of 0 is what tells newDataSet to drop the pending image. The remote word 7 is left at 7
// here, without the 20 channel bit that an accepted answer would add.
TEST(ConfigurationStep, MenuPrincipalReturnsZeroAndLeavesTheWord) {
  Headless h;
  DataMemory image;
  image[layout::kVariantConfig] = 7;
  h.keys.typeLine("q");
  h.keys.typeLine("5");
  EXPECT_EQ(configurationStep(h.con, image), 0);
  EXPECT_EQ(image[layout::kVariantConfig], 7);
  EXPECT_EQ(h.keys.beeps(), 1);
}

// "1" answers the configuration menu and "7" is refused by the radio type menu, which is then
// drawn again and waits. No text of the first menu may be left on the screen.
TEST(RadioTypeMenu, MenuAtItsPlaces) {
  auto h = startNewDataSet({"1", "7"});
  auto r = h->run(Next::NewDataSet);
  EXPECT_EQ(r.stoppedAt, Next::RadioTypeMenu);
  EXPECT_EQ(h->keys.beeps(), 1);
  EXPECT_EQ(h->at(5, 23, 33), "*** Radio Movel TR 520/TR 510 ***");
  EXPECT_EQ(h->at(10, 30, 17), "0  - Nao Standard");
  EXPECT_EQ(h->at(12, 29, 9), "[1] - UHF");
  EXPECT_EQ(h->at(14, 30, 8), "2  - VHF");
  EXPECT_EQ(h->at(17, 30, 18), "3 - Menu Principal");
  EXPECT_EQ(h->rowTrimmed(20), std::string(29, ' ') + "Entrar Opcao:");
  EXPECT_EQ(h->screen.col(), 44);
  EXPECT_FALSE(h->shows("Configuracoes"));
}

// The new data set for every configuration and radio type.
TEST(NewDataSet, ConfigurationAndRadioType) {
  struct Case {
    std::vector<std::string> lines;  // configuration answers, then radio type answers
    int beeps;
    int word3, word10, word11, group, count;
    RadioTypeChoice choice;
    Next next;
  };
  // Word 3 ends as the configuration bit plus 6, the standard variant: "4" gives 128 + 6 = 134.
  // "0" (Nao Standard) starts from the same words 10 and 11 as UHF, but goes on to the control
  // data screen. In the last row "9" and "22" are refused by the first menu and "4", "u" and " 2"
  // by the second, which makes the five beeps.
  const Case cases[] = {
      {{"", ""}, 0, 22, 49, 18, 1, 2, RadioTypeChoice::Uhf, Next::HeaderScreen},
      {{"1", "1"}, 0, 22, 49, 18, 1, 2, RadioTypeChoice::Uhf, Next::HeaderScreen},
      {{"2", "2"}, 0, 38, 17, 18, 5, 8, RadioTypeChoice::Vhf, Next::HeaderScreen},
      {{"3", "0"}, 0, 70, 49, 18, 1, 20, RadioTypeChoice::NonStandard, Next::ControlDataScreen},
      {{"4", "2"}, 0, 134, 17, 18, 5, 99, RadioTypeChoice::Vhf, Next::HeaderScreen},
      {{"4", ""}, 0, 134, 49, 18, 1, 99, RadioTypeChoice::Uhf, Next::HeaderScreen},
      {{"", "0"}, 0, 22, 49, 18, 1, 2, RadioTypeChoice::NonStandard, Next::ControlDataScreen},
      {{"9", "22", "3", "4", "u", " 2", "2"}, 5, 70, 17, 18, 5, 20, RadioTypeChoice::Vhf, Next::HeaderScreen},
  };
  for (const auto& c : cases) {
    auto h = startNewDataSet(c.lines);
    auto r = h->run(Next::NewDataSet);
    auto& s = h->state;
    const std::string label = c.lines.front() + "/" + c.lines.back();
    EXPECT_EQ(r.stoppedAt, c.next) << label;
    EXPECT_EQ(h->keys.beeps(), c.beeps) << label;
    EXPECT_EQ(s.mem[3], c.word3) << label;
    EXPECT_EQ(s.mem[10], c.word10) << label;
    EXPECT_EQ(s.mem[11], c.word11) << label;
    EXPECT_EQ(s.referenceGroup, c.group) << label;
    EXPECT_EQ(s.channelCount, c.count) << label;
    EXPECT_EQ(s.radioTypeChoice, c.choice) << label;
    EXPECT_TRUE(s.memoryLoaded) << label;
    // Date and time are set anew on acceptance; those of the older set must not be carried over.
    EXPECT_EQ(s.memoryDate, "12-22-2026") << label;
    EXPECT_EQ(s.memoryTime, "14:30:05") << label;
    EXPECT_FALSE(s.pending.has_value()) << label;
    // The defaults of a new data set, and empty channels and comment.
    const int defaults[10] = {255, 255, 0, c.word3, 31, 66, 0, 100, 33, 201};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.mem[i], defaults[i]) << label << " word " << i;
    // Looks at 99 channels whatever the configuration, so a data set of 2 channels has no older
    // channel left behind its last one.
    for (int k = 1; k <= 99; ++k) EXPECT_FALSE(layout::channelInUse(s.mem, k)) << label << " ch " << k;
    EXPECT_EQ(s.mem[layout::kCommentStart], ' ');
    // The control values of the chosen band are in force.
    EXPECT_TRUE(s.control.valid) << label;
    EXPECT_EQ(s.control.oscillatorFrequency, 14.5) << label;
    EXPECT_EQ(s.control.prescalerModulus, c.word10 == 17 ? 40 : 80) << label;
    // -21.4 has no exact binary form, so this comparison allows for rounding; 14.5 has one and is
    // compared exactly above.
    EXPECT_FLOAT_EQ(s.control.receiverIf, -21.4f) << label;
  }
}

// The older set is in memory and nothing is pending, so newDataSet must copy the memory and empty
// the copy. Without the emptying, older words would show as used channels, and the comment area
// would hold 0 to 79 in place of blanks.
TEST(NewDataSet, WithoutAPendingImageStartsFromAnEmptiedCopy) {
  auto h = startNewDataSet({"2", "1"}, false);
  auto r = h->run(Next::NewDataSet);
  EXPECT_EQ(r.stoppedAt, Next::HeaderScreen);
  EXPECT_EQ(h->state.mem[3], 38);
  EXPECT_EQ(h->state.channelCount, 8);
  for (int k = 1; k <= 99; ++k) EXPECT_FALSE(layout::channelInUse(h->state.mem, k)) << k;
  for (int i = 0; i < 80; ++i) EXPECT_EQ(h->state.mem[1200 + i], ' ') << i;
}

// With a single answer the run stops between the two menus. Word 3 of the pending image is 64, the
// configuration bit alone; the 6 of the standard variant comes with the radio type, which makes it
// 70.
TEST(NewDataSet, TheConfigurationIsKeptWithThePendingImage) {
  auto h = startNewDataSet({"3"});
  auto r = h->run(Next::NewDataSet);
  ASSERT_EQ(r.stoppedAt, Next::RadioTypeMenu);
  ASSERT_TRUE(h->state.pending.has_value());
  EXPECT_EQ(h->state.pending->channelCount, 20);
  EXPECT_EQ(h->state.pending->mem[3], 64);
  // Not yet the data memory.
  EXPECT_EQ(h->state.channelCount, 8);
  EXPECT_EQ(h->state.memoryFileName, "OLD.DAT");
}

// "Menu Principal" on either menu abandons the new data set: the data set
// in memory, its name and memoryLoaded stay as they were.
TEST(NewDataSet, MenuPrincipalLeavesTheDataMemoryAlone) {
  // Leaves by the configuration menu (5) and by the radio type menu (3), with and without a
  // refused answer before it.
  const std::vector<std::vector<std::string>> scripts = {{"5"}, {"x", "5"}, {"1", "3"}, {"4", "9", "3"}};
  for (const auto& lines : scripts) {
    auto h = startNewDataSet(lines);
    // A second program filled by the same helper gives the memory to compare with, so a change in
    // any word is caught.
    Headless reference;
    loadOldDataSet(reference);
    auto r = h->run(Next::NewDataSet);
    auto& s = h->state;
    const std::string label = lines.front() + "/" + lines.back();
    EXPECT_EQ(r.stoppedAt, Next::MainMenu) << label;  // through the title screen
    EXPECT_EQ(s.mem, reference.state.mem) << label;
    EXPECT_TRUE(s.memoryLoaded) << label;
    EXPECT_EQ(s.memoryFileName, "OLD.DAT") << label;
    // startNewDataSet had put NOVO.DAT here. The name must go back to that of the set in memory,
    // or the older data would be shown under the new name.
    EXPECT_EQ(s.currentFileName, "OLD.DAT") << label;
    EXPECT_EQ(s.memoryDate, "01-02-2020") << label;
    EXPECT_EQ(s.channelCount, 8) << label;
    EXPECT_EQ(s.referenceGroup, 5) << label;
    EXPECT_EQ(s.radioTypeChoice, RadioTypeChoice::None) << label;
    EXPECT_FALSE(s.pending.has_value()) << label;
    EXPECT_EQ(h->at(5, 33, 14), "Menu Principal") << label;
  }
}

// The name is replaced before the run starts, so the path with drive and directory has to pass
// both menus unchanged. It is 17 characters long and the text around it 31, hence the 48 read from
// row 1.
TEST(NewDataSet, CarriesTheTypedNameThroughTheHeaderScreen) {
  auto h = startNewDataSet({"2", "2"});  // stops at "Muda comentarios"
  h->state.currentFileName = "A:\\DADOS\\NOVO.DAT";
  auto r = h->run(Next::NewDataSet);
  EXPECT_EQ(r.stoppedAt, Next::HeaderScreen);
  EXPECT_EQ(h->state.currentFileName, "A:\\DADOS\\NOVO.DAT");
  EXPECT_EQ(h->state.memoryFileName, "A:\\DADOS\\NOVO.DAT");
  EXPECT_EQ(h->at(1, 20, 48), "Arquivo de Dados em Edicao:  [A:\\DADOS\\NOVO.DAT]");
  EXPECT_EQ(h->at(5, 25, 34), "Data da ultima edicao:  12-22-2026");
  EXPECT_EQ(h->at(7, 25, 32), "Hora da ultima edicao:  14:30:05");
}

// Both runs choose Nao Standard and so pass the control data screen, where type() sends a single
// key. "p" goes on to the header and, after the empty answer, to the radio parameters; "M" goes to
// the main menu, where "e" must find the memory occupied by the new data set.
TEST(NewDataSet, ControlDataThenHeaderThenTheMenuSaysOccupied) {
  auto h = startNewDataSet({"1", "0"});
  h->keys.type("p");
  h->keys.typeLine("");  // "Muda comentarios": no
  auto r = h->run(Next::NewDataSet);
  EXPECT_EQ(r.stoppedAt, Next::RadioParameters);
  EXPECT_TRUE(h->state.memoryLoaded);

  auto m = startNewDataSet({"1", "0"});
  m->keys.type("M");
  m->keys.typeLine("e");
  auto rm = m->run(Next::NewDataSet);
  EXPECT_EQ(rm.stoppedAt, Next::MainMenu);
  EXPECT_TRUE(m->shows("Memoria de dados atualmente ocupada por: [NOVO.DAT]")) << m->dump();
  EXPECT_TRUE(m->shows("Editar arquivo de dados existente na memoria, [S] ou N? ")) << m->dump();
}

// From the main menu: "e", a name that names no file, then the two menus.
TEST(NewDataSet, FromTheMainMenuWithAMissingFile) {
  Headless h;
  loadOldDataSet(h);
  h.state.currentFileName = "OLD.DAT";
  // "n" declines to edit the set in memory, so the program asks for a name. "2" and "1" then
  // answer the configuration and radio type menus: word 3 becomes 32 + 6 = 38.
  for (const char* line : {"e", "n", "NOVO.DAT", "2", "1"}) h.keys.typeLine(line);
  auto r = h.run(Next::MainMenu);
  EXPECT_EQ(r.stoppedAt, Next::HeaderScreen);
  // Accepting the new data set changes memory alone; no file of that name is made on the way to
  // the header screen.
  EXPECT_FALSE(h.dir.exists("NOVO.DAT"));
  EXPECT_EQ(h.state.currentFileName, "NOVO.DAT");
  EXPECT_EQ(h.state.memoryFileName, "NOVO.DAT");
  EXPECT_TRUE(h.state.memoryLoaded);
  EXPECT_EQ(h.state.channelCount, 8);
  EXPECT_EQ(h.state.mem[3], 38);
  EXPECT_EQ(h.state.memoryDate, "12-22-2026");
  EXPECT_EQ(h.at(1, 20, 39), "Arquivo de Dados em Edicao:  [NOVO.DAT]");

  // Abandoned at the configuration menu: the menu still names the old set.
  Headless a;
  loadOldDataSet(a);
  a.state.currentFileName = "OLD.DAT";
  // The second "e" is there to bring up the main menu's question again, since that is where the
  // name of the set in memory is shown.
  for (const char* line : {"e", "n", "NOVO.DAT", "5", "e"}) a.keys.typeLine(line);
  auto ra = a.run(Next::MainMenu);
  EXPECT_EQ(ra.stoppedAt, Next::MainMenu);
  EXPECT_TRUE(a.shows("Memoria de dados atualmente ocupada por: [OLD.DAT]")) << a.dump();
  EXPECT_EQ(a.state.memoryFileName, "OLD.DAT");
  Headless reference;
  loadOldDataSet(reference);
  EXPECT_EQ(a.state.mem, reference.state.mem);
}

}  // namespace
}  // namespace trp520
