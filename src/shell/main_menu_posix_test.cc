#include "shell/main_menu.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "codec/cp437.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

TEST(FoldMenuChoice, FoldsLikeTheMenu) {
  using enum MenuChoice;
  struct Case { const char* typed; MenuChoice choice; };
  const Case cases[] = {
      {"", Edit}, {"E", Edit}, {"Ex", Edit}, {"E   ", Edit}, {"e", Edit}, {"ex", None},
      {" e", None}, {"G", Save}, {"x", Exit}, {"X", Exit}, {"1", None}, {"{", None},
      {"p", Print}, {"Pq", Print}, {"R", ReadRadio}, {"t", ProgramRadio}, {"T", ProgramRadio},
  };
  for (const auto& c : cases) EXPECT_EQ(foldMenuChoice(c.typed), c.choice) << '"' << c.typed << '"';
}

TEST(MainMenu, ShowsTheOptions) {
  Headless h;
  h.run(Next::MainMenu);
  EXPECT_EQ(h.at(5, 33, 14), "Menu Principal");
  EXPECT_EQ(h.at(8, 18, 29), "[E] - editar arquivo de dados");
  EXPECT_EQ(h.at(10, 19, 27), "G  - gravar arquivo editado");
  EXPECT_EQ(h.at(12, 19, 29), "P  - imprimir arquivo e dados");
  EXPECT_EQ(h.at(14, 19, 27), "R  - receber dados do radio");
  EXPECT_EQ(h.at(16, 19, 32), "T  - transmitir dados para radio");
  EXPECT_EQ(h.at(18, 19, 36), "X  - retornar ao sistema operacional");
  EXPECT_EQ(h.at(23, 19, 18), "Entrar com Opcao: ");
  EXPECT_EQ(h.screen.row(), 23);
  EXPECT_EQ(h.screen.col(), 37);
}

TEST(MainMenu, InvalidChoiceBeepsAndRedraws) {
  for (const char* typed : {"ex", " e", "q", "1"}) {
    Headless h;
    h.keys.typeLine(typed);
    auto r = h.run(Next::MainMenu);
    EXPECT_EQ(h.keys.beeps(), 1) << typed;
    EXPECT_EQ(r.stoppedAt, Next::MainMenu) << typed;
    EXPECT_EQ(h.at(5, 33, 14), "Menu Principal");
  }
}

TEST(MainMenu, ExitNeedsAYes) {
  struct Case { const char* answer; bool exits; };
  for (const Case& c : {Case{"S", true}, Case{"s", true}, Case{"", false}, Case{"n", false},
                        Case{"sim", false}}) {
    Headless h;
    h.keys.typeLine("X");
    h.keys.typeLine(c.answer);
    if (!c.exits) h.keys.type(" ");  // the "Opcao ignorada" wait
    auto r = h.run(Next::MainMenu);
    EXPECT_EQ(r.exited, c.exits) << c.answer;
    if (c.exits) {
      EXPECT_EQ(h.at(12, 22, 34), "(Dados da memoria foram gravados?)");
      EXPECT_EQ(h.at(10, 28, 23), "Tem certeza, S ou [N]? ");
    } else {
      EXPECT_EQ(r.stoppedAt, Next::MainMenu) << c.answer;
      EXPECT_EQ(h.keys.beeps(), 1);
    }
  }
}

TEST(MainMenu, EmptyMemoryGoesStraightToTheFileNamePrompt) {
  for (const char* choice : {"e", "p", "r", "t", ""}) {
    Headless h;
    h.keys.typeLine(choice);
    auto r = h.run(Next::MainMenu);
    EXPECT_EQ(r.stoppedAt, Next::AskFileName) << choice;
    EXPECT_TRUE(h.shows("... memoria de dados atualmente vazia")) << h.dump();
    EXPECT_EQ(h.at(23, 1, 65), "Digitar nome do arquivo ou [M] para retornar ao Menu Principal: >");
    EXPECT_EQ(h.at(23, 78, 1), "<");
    EXPECT_EQ(h.screen.col(), 66);
  }
}

TEST(MainMenu, SaveWithEmptyMemoryIsIgnored) {
  Headless h;
  h.keys.typeLine("g");
  h.keys.type(" ");
  auto r = h.run(Next::MainMenu);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(h.keys.beeps(), 1);
}

TEST(MainMenu, DataInMemoryIsOfferedFirst) {
  struct Case { const char* choice; const char* question; int col; const char* yes; Next afterYes; };
  const Case cases[] = {
      {"e", "Editar arquivo de dados existente na memoria", 14, "", Next::HeaderScreen},
      {"p", "Imprimir o arquivo de dados existente na memoria", 14, "x", Next::PrintedReport},
      {"t", "Arquivo de dados ja na memoria", 15, "S", Next::ProgramRadio},
  };
  for (const auto& c : cases) {
    // The question, looked at while it waits for the answer (the next
    // screen clears it).
    Headless q;
    q.state.memoryLoaded = true;
    q.state.memoryFileName = "RADIO1.DAT";
    q.keys.typeLine(c.choice);
    EXPECT_EQ(q.run(Next::MainMenu).stoppedAt, Next::MainMenu) << c.choice;
    EXPECT_TRUE(q.shows(std::string(c.question) + ", [S] ou N? ")) << q.dump();
    EXPECT_TRUE(q.shows("Memoria de dados atualmente ocupada por: []")) << q.dump();

    Headless h;
    h.state.memoryLoaded = true;
    h.state.memoryFileName = "RADIO1.DAT";
    h.keys.typeLine(c.choice);
    h.keys.typeLine(c.yes);
    auto r = h.run(Next::MainMenu);
    EXPECT_EQ(r.stoppedAt, c.afterYes) << c.choice;

    // The question stays on the screen below the file-name prompt (the
    // operations that a yes starts clear the screen).
    Headless n;
    n.state.memoryLoaded = true;
    n.keys.typeLine(c.choice);
    n.keys.typeLine("n");
    EXPECT_EQ(n.run(Next::MainMenu).stoppedAt, Next::AskFileName) << c.choice;
    EXPECT_TRUE(n.shows(std::string(c.question) + ", [S] ou N? ")) << n.dump();
    EXPECT_TRUE(n.shows("Memoria de dados atualmente ocupada por: []")) << n.dump();
  }
}

TEST(MainMenu, FileNamePromptMReturnsThroughTheTitle) {
  for (const char* answer : {"", "M", "m"}) {
    Headless h;
    h.state.memoryFileName = "OLD.DAT";
    h.state.currentFileName = "OLD.DAT";
    h.state.memoryLoaded = true;
    h.keys.typeLine("e");
    h.keys.typeLine("n");
    h.keys.typeLine(answer);
    h.keys.type(" ");  // ends the title wait
    h.keys.typeLine("e");  // back in the menu
    h.run(Next::MainMenu);
    EXPECT_TRUE(h.shows("Memoria de dados atualmente ocupada por: [OLD.DAT]")) << h.dump();
  }
}

TEST(MainMenu, ReadOverADataSetAsksForConfirmation) {
  Headless h;
  h.state.memoryLoaded = true;
  h.keys.typeLine("r");
  h.keys.typeLine("");  // then the "Opcao ignorada" wait
  auto r = h.run(Next::MainMenu);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(h.keys.beeps(), 1);
  const int row = h.state.promptRow;
  EXPECT_EQ(h.at(row, 22, 34), "(Dados da memoria foram gravados?)");
  EXPECT_EQ(h.at(row - 2, 28, 11), "Tem certeza");

  Headless y;
  y.state.memoryLoaded = true;
  y.keys.typeLine("r");
  y.keys.typeLine("s");
  EXPECT_EQ(y.run(Next::MainMenu).stoppedAt, Next::AskFileName);
}

TEST(MainMenu, SaveAsksForANewName) {
  Headless h;
  h.state.memoryLoaded = true;
  h.state.memoryFileName = "A.DAT";
  h.state.currentFileName = "A.DAT";
  h.keys.typeLine("g");
  h.run(Next::MainMenu);  // stops at the name prompt
  EXPECT_TRUE(h.shows("Teclar <ENTER> para arquivo indicado (apaga o ja existente), ou"));
  EXPECT_TRUE(h.shows("Digitar novo nome de arquivo para dados na memoria: "));

  Headless e;
  e.state.memoryLoaded = true;
  e.state.memoryFileName = "A.DAT";
  e.state.currentFileName = "A.DAT";
  e.keys.typeLine("g");
  e.keys.typeLine("");
  e.run(Next::MainMenu);
  EXPECT_EQ(e.state.currentFileName, "A.DAT");
  EXPECT_TRUE(e.dir.exists("A.DAT"));

  Headless n;
  n.state.memoryLoaded = true;
  n.state.memoryFileName = "A.DAT";
  n.keys.typeLine("g");
  n.keys.typeLine("B.DAT");
  n.run(Next::MainMenu);
  EXPECT_EQ(n.state.currentFileName, "B.DAT");
  EXPECT_EQ(n.state.memoryFileName, "B.DAT");
  EXPECT_TRUE(n.dir.exists("B.DAT"));
}

// "e" with a name that a new data set could never be saved under, or that
// is no file at all (a device, a terminal, a named pipe: reading one would
// wait for ever): refused at once below the prompt, which asks again.
// Nothing else changes, and "M" still returns through the title.
TEST(MainMenu, EditRefusesNamesThatCannotBeADataFile) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  const std::string noDirectory = "? Diretorio do arquivo nao existe - digitar outro nome";
  const std::string directory = "? Nome de diretorio - digitar nome de arquivo";
  const std::string notAFile = "? Dispositivo ou pipe, nao arquivo - digitar outro nome";
  struct Case {
    std::string name;
    std::string message;
  };
  const Case cases[] = {
      {"NAODIR/NOVO.DAT", noDirectory},
      {"NAODIR/um nome que passa da linha 23 para a 24.dat", noDirectory},
      {"NAODIR/" + std::string(150, 'x'), noDirectory},  // scrolls the rows above up
      {"A.DAT/NOVO.DAT", noDirectory},  // a file is no directory
      {"sub", directory},
      {"sub/", directory},
      {"novo/", directory},
      {"/dev/null", notAFile},
      {"NULO.DAT", notAFile},  // a link to /dev/null
      {"FILA", notAFile},
      {terminal, notAFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool thenMenu : {false, true}) {
      Headless h;
      h.dir.write("A.DAT", "x");
      std::filesystem::create_directory(h.dir.path() / "sub");
      std::filesystem::create_symlink("/dev/null", h.dir.path() / "NULO.DAT");
      ASSERT_EQ(::mkfifo((h.dir.path() / "FILA").c_str(), 0600), 0);
      h.state.memoryLoaded = true;
      h.state.memoryFileName = "OLD.DAT";
      h.state.currentFileName = "OLD.DAT";
      h.state.mem[1200] = 'Q';
      h.keys.typeLine("e");
      h.keys.typeLine("n");
      h.keys.typeLine(c.name);
      if (thenMenu) h.keys.typeLine("M");
      auto r = h.run(Next::MainMenu);
      EXPECT_EQ(h.state.memoryFileName, "OLD.DAT");
      EXPECT_TRUE(h.state.memoryLoaded);
      EXPECT_EQ(h.state.mem[1200], 'Q');
      EXPECT_FALSE(h.state.pending.has_value());
      if (!thenMenu) {
        EXPECT_EQ(r.stoppedAt, Next::AskFileName) << h.dump();
        EXPECT_EQ(h.at(24, 17, static_cast<int>(c.message.size())), c.message) << h.dump();
        EXPECT_EQ(h.at(23, 1, 78), "Digitar nome do arquivo ou [M] para retornar ao Menu Principal: >"
                                   "            <");
        EXPECT_EQ(h.rowTrimmed(22), "");  // no copy of the prompt scrolled up from row 23
        EXPECT_EQ(h.screen.row(), 23);
        EXPECT_EQ(h.screen.col(), 66);
        EXPECT_EQ(h.keys.beeps(), 1);
      } else {
        EXPECT_EQ(r.stoppedAt, Next::MainMenu) << h.dump();
        EXPECT_EQ(h.state.currentFileName, "OLD.DAT");
      }
    }
  }
  ::close(master);
}

// A new data set under a name in a directory that exists still starts at
// the configuration menu, also when the name is a link to nothing yet, or
// a long name with accents that runs past row 24 and scrolls the screen.
TEST(MainMenu, EditStartsANewDataSetUnderAFreeName) {
  const std::string longName = "sub/" + std::string(90, 'n') + " da viatura de S\u00e3o Jo\u00e3o.dat";
  for (const std::string& name : {std::string("NOVO.DAT"), std::string("sub/NOVO.DAT"), std::string("LIGACAO.DAT"),
                                  longName}) {
    Headless h;
    std::filesystem::create_directory(h.dir.path() / "sub");
    std::filesystem::create_symlink("sub/ALVO.DAT", h.dir.path() / "LIGACAO.DAT");
    h.keys.typeLine("e");
    h.keys.typeText(name);
    h.keys.press(std::string(1, keys::kEnter));
    auto r = h.run(Next::MainMenu);
    EXPECT_EQ(r.stoppedAt, Next::NewDataSet) << name;
    EXPECT_EQ(h.state.currentFileName, name);
    EXPECT_TRUE(h.shows("*** Configuracoes  Disponiveis ***")) << name;
  }
}

// A file name keeps every typed character: the screen shows each in code
// page 437 (a placeholder where it has none), the file on disk and the
// name in its header line are the name as typed, and a listed name typed
// back opens that very file.
TEST(MainMenu, FileNamesKeepEveryTypedCharacter) {
  // A new data set under a name with a-tilde (not in the code page) and
  // c-cedilla (135), saved with "G".
  Headless h;
  h.keys.typeLine("e");
  h.keys.typeText("can\u00e7\u00e3o.dat");
  h.keys.press(std::string(1, keys::kEnter));
  h.keys.typeLine("1");  // 2 channels
  h.keys.typeLine("");   // UHF
  auto r = h.run(Next::MainMenu);
  ASSERT_EQ(r.stoppedAt, Next::HeaderScreen) << h.dump();
  EXPECT_EQ(h.at(1, 20, 41), "Arquivo de Dados em Edicao:  [can\x87?o.dat]");
  h.keys.typeLine("");   // no new comment
  h.keys.type("M");      // from the radio parameters to the menu
  h.keys.typeLine("g");
  h.keys.typeLine("");   // under its name
  h.keys.typeLine("e");  // the menu again: the listing and the status line
  h.run(Next::HeaderScreen);
  const std::string saved = h.dir.read("can\u00e7\u00e3o.dat");
  EXPECT_TRUE(saved.starts_with("can\u00e7\u00e3o.dat,12-22-2026,14:30:05\r\n")) << saved.substr(0, 40);
  EXPECT_EQ(h.at(1, 1, 19), "can\x87?o.dat         ") << h.dump();
  EXPECT_TRUE(h.shows("Memoria de dados atualmente ocupada por: [can\x87?o.dat]")) << h.dump();

  // A file whose name has i-acute (161): listed readably, opened by
  // typing its name.
  Headless o;
  o.dir.write("viatura_pol\u00edcia.dat", saved);
  o.keys.typeLine("e");
  o.keys.typeText("viatura_pol\u00edcia.dat");
  o.keys.press(std::string(1, keys::kEnter));
  auto l = o.run(Next::MainMenu);
  EXPECT_EQ(l.stoppedAt, Next::HeaderScreen) << o.dump();
  EXPECT_EQ(o.state.currentFileName, "viatura_pol\u00edcia.dat");
  EXPECT_EQ(o.at(1, 20, 50), "Arquivo de Dados em Edicao:  [viatura_pol\xa1" "cia.dat]");
  EXPECT_TRUE(o.state.memoryLoaded);
}

// After a listing that fills the screen the save prompt is on row 24; a
// name longer than the rest of the row wraps, scrolls and is kept whole,
// every character as typed (a-tilde has no cell: a placeholder shows it).
TEST(MainMenu, SaveAfterALongListingKeepsALongName) {
  const std::string name = "um nome de arquivo bem comprido para a viatura de S\u00e3o Jo\u00e3o.DAT";
  const std::string shown = cp437::fromUtf8(name);
  for (bool enter : {false, true}) {
    Headless h;
    for (int i = 0; i < 100; ++i) h.dir.write("F" + std::to_string(100 + i) + ".DAT", "x");
    h.state.memoryLoaded = true;
    h.state.memoryFileName = "A.DAT";
    h.keys.typeLine("g");
    h.keys.typeText(name);
    if (!enter) {
      h.run(Next::MainMenu);  // stops with the name typed, before Enter
      EXPECT_EQ(h.at(23, 1, 52), "Digitar novo nome de arquivo para dados na memoria: ") << h.dump();
      EXPECT_EQ(h.at(23, 53, 28) + h.at(24, 1, static_cast<int>(shown.size()) - 28), shown) << h.dump();
      continue;
    }
    h.keys.press(std::string(1, keys::kEnter));
    h.run(Next::MainMenu);
    EXPECT_EQ(h.state.memoryFileName, name);
    ASSERT_TRUE(h.dir.exists(name));
    EXPECT_TRUE(h.dir.read(name).starts_with(name + ",")) << h.dir.read(name).substr(0, 80);
  }
}

}  // namespace
}  // namespace trp520
