// Operations that fail from the main menu: each shows "Erro n na linha m"
// (or the radio's message) and what to do, waits for a key, and returns to
// the main menu with the data set in memory, memoryLoaded and its name as
// they were; the file on disk stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "doubles/memory_printer.h"
#include "platform/error_numbers.h"
#include "radiolink/simulated_radio.h"
#include "synth/synthesizer.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// A 2-channel UHF data set named OLD.DAT, in memory and on disk.
void holdDataSet(Headless& h) {
  auto& s = h.state;
  clearDataMemory(s.mem);
  newDataMemoryDefaults(s.mem);
  s.mem[3] = 22;
  s.mem[10] = 49;
  s.mem[11] = 18;
  const int ch[12] = {36, 67, 151, 161, 128, 0, 36, 67, 89, 33, 128, 0};
  for (int i = 0; i < 12; ++i) s.mem[12 + i] = static_cast<Word>(ch[i]);
  layout::setComment(s.mem, std::string(80, 'o'));
  s.memoryLoaded = true;
  s.memoryFileName = s.currentFileName = "OLD.DAT";
  s.memoryDate = "01-01-2020";
  s.memoryTime = "10:00:00";
  s.channelCount = 2;
  s.referenceGroup = 1;
  loadControlValues(s.mem, s.control);
  computeReferenceDividers(s.referenceGroup, s.control);
  h.dir.write("OLD.DAT", writeDataFile(s.mem, "OLD.DAT", s.memoryDate, s.memoryTime));
}

struct Failure {
  const char* what;
  std::function<void(Headless&)> setup;
  const char* keys;          // typed at the main menu, up to the failure
  const char* errorLine;     // "Erro n na linha m", or the radio's message
  const char* advice;        // the start of the line below it
};

// A radio in the same thread, with the given faults.
void radio(Headless& h, SimulatedRadioSettings s) {
  auto r = std::make_shared<SimulatedRadio>(std::move(s), DataMemory{});
  h.program.openSerial = [r](int&, std::string&) -> std::unique_ptr<SerialPort> {
    return std::make_unique<InProcessRadioPort>(*r);
  };
}

TEST(FailedOperations, ReturnToTheMenuWithTheDataSetAsItWas) {
  const auto nothing = [](Headless&) {};
  SimulatedRadioSettings dropsInBlock2;
  dropsInBlock2.hangUpAfter = 1200;
  SimulatedRadioSettings readLetter;
  readLetter.readFault = SimulatedRadioSettings::Fault{2, 40, 'C'};
  SimulatedRadioSettings programLetter;
  programLetter.recordFault = SimulatedRadioSettings::Fault{0, 16, 'A'};
  const Failure cases[] = {
      {"save into a missing directory", nothing, "g\rNAODIR/NOVO.DAT\r", "Erro 76 na linha 251",
       "Arquivo nao gravado: o diretorio indicado nao existe"},
      {"save onto a directory", [](Headless& h) { std::filesystem::create_directory(h.dir.path() / "SUB"); },
       "g\rSUB\r", "Erro 75 na linha 251", "Arquivo nao gravado: o nome indicado e um diretorio"},
      {"load a file with a short comment",
       [](Headless& h) { h.dir.write("CURTO.DAT", "N,d,t\r\n 0 ????00161?42006421<93112" + std::string(40, 'c')); },
       "e\rn\rCURTO.DAT\r", "Erro 5 na linha 209", "Arquivo de dados danificado ou incompleto"},
      {"load a directory for printing", [](Headless& h) { std::filesystem::create_directory(h.dir.path() / "SUB"); },
       "p\rn\rSUB\r", "Erro 75 na linha 201", "O nome indicado nao e um arquivo de dados"},
      {"print on a printer out of paper",
       [](Headless& h) {
         auto paper = std::make_shared<MemoryPaper>();
         paper->writeError = [](int n) { return n == 12 ? err::kOutOfPaper : 0; };
         h.program.openPrinter = [paper](int& e) { return memoryPrinterOpener(*paper)(e); };
       },
       "p\r\r", "Erro 27 na linha 410", "Impressora sem papel"},
      {"program through a port that is not there",
       [](Headless& h) {
         h.program.openSerial = [](int& e, std::string& why) -> std::unique_ptr<SerialPort> {
           e = err::kDeviceUnavailable;
           why = "cannot open the serial device /dev/ttyUSB7: it does not exist";
           return nullptr;
         };
       },
       "t\r\r ", "Erro 68 na linha 501", "Porta serial nao encontrada"},
      {"read from a radio whose line drops", [&](Headless& h) { radio(h, dropsInBlock2); }, "r\rs\rRADIO.DAT\r ",
       "Erro 68 na linha 541", "Cabo desconectado: memoria de dados sem alteracao"},
      {"read from a radio that reports an error", [&](Headless& h) { radio(h, readLetter); },
       "r\rs\rRADIO.DAT\r ", "Erro de comunicacao", "Leitura interrompida: memoria de dados sem alteracao"},
      {"program a radio that reports an error", [&](Headless& h) { radio(h, programLetter); }, "t\r\r ",
       "Erro de programacao", "O radio pode ter so parte dos dados"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Stopped in the key wait after the failure.
    {
      Headless h;
      holdDataSet(h);
      c.setup(h);
      h.keys.type(c.keys);
      const auto r = h.run(Next::MainMenu);
      ASSERT_TRUE(r.keysExhausted);
      EXPECT_EQ(r.result.exitStatus, 0);
      int row = 0;
      for (int i = 1; i <= 21 && row == 0; ++i)
        if (h.row(i).find(c.errorLine) != std::string::npos) row = i;
      ASSERT_NE(row, 0) << h.dump();
      EXPECT_EQ(h.rowTrimmed(row + 1).rfind(c.advice, 0), 0u) << h.dump();
      EXPECT_EQ(h.at(23, 16, 14), "Opcao ignorada") << h.dump();
    }
    // A key more: back at the main menu, and "E" finds the data set in
    // memory under its own name.
    Headless h;
    holdDataSet(h);
    c.setup(h);
    const ProgramState before = h.state;
    const std::string file = h.dir.read("OLD.DAT");
    h.keys.type(c.keys);
    h.keys.type(" e\r");
    const auto r = h.run(Next::MainMenu);
    ASSERT_TRUE(r.keysExhausted);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    EXPECT_TRUE(h.state.mem == before.mem);
    EXPECT_TRUE(h.state.memoryLoaded);
    EXPECT_EQ(h.state.memoryFileName, "OLD.DAT");
    EXPECT_EQ(h.state.channelCount, before.channelCount);
    EXPECT_EQ(h.state.memoryDate, before.memoryDate);
    EXPECT_FALSE(h.state.pending.has_value());
    EXPECT_EQ(h.program.out, &h.program.screenOut);
    EXPECT_TRUE(h.shows("Memoria de dados atualmente ocupada por: [OLD.DAT]")) << h.dump();
    EXPECT_TRUE(h.shows("Editar arquivo de dados existente na memoria")) << h.dump();
    EXPECT_EQ(h.dir.read("OLD.DAT"), file);
  }
}

// After a failed save, "G" and Enter writes the data set under its own
// name, not under the name that failed.
TEST(FailedOperations, SaveAgainUnderTheOwnName) {
  Headless h;
  holdDataSet(h);
  h.state.mem[1200] = 'N';  // a change not saved yet
  h.keys.type("g\rNAODIR/NOVO.DAT\r ");
  h.keys.type("g\r\r");
  h.run(Next::MainMenu);
  EXPECT_EQ(h.dir.read("OLD.DAT"), writeDataFile(h.state.mem, "OLD.DAT", "12-22-2026", "14:30:05"));
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "NAODIR"));
}

// "P" or "T" with a data file: the load went well, the listing or the
// programming failed. The file stays loaded, so the next "P" or "T" can
// use it at once.
TEST(FailedOperations, AFileLoadedForPrintOrProgramStaysLoaded) {
  SimulatedRadioSettings letter;
  letter.recordFault = SimulatedRadioSettings::Fault{2, 0, 'C'};
  const struct {
    const char* choice;
    const char* question;
  } cases[] = {{"p", "Imprimir o arquivo de dados existente na memoria"}, {"t", "Arquivo de dados ja na memoria"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    Headless h;
    holdDataSet(h);
    DataMemory file = h.state.mem;
    file[1200] = 'F';
    h.dir.write("FILE.DAT", writeDataFile(file, "FILE.DAT", "02-02-2021", "11:00:00"));
    auto paper = std::make_shared<MemoryPaper>();
    paper->writeError = [](int n) { return n == 12 ? err::kOutOfPaper : 0; };
    h.program.openPrinter = [paper](int& e) { return memoryPrinterOpener(*paper)(e); };
    radio(h, letter);
    h.keys.type(std::string(c.choice) + "\rn\rFILE.DAT\r");
    if (std::string(c.choice) == "t") h.keys.type(" ");  // the cable instructions
    h.keys.type(" ");                                     // the key after the report
    h.keys.type(std::string(c.choice) + "\r");
    h.run(Next::MainMenu);
    EXPECT_TRUE(h.shows("Memoria de dados atualmente ocupada por: [FILE.DAT]")) << h.dump();
    EXPECT_TRUE(h.shows(c.question)) << h.dump();
    EXPECT_TRUE(h.state.mem == file);
    EXPECT_EQ(h.state.memoryDate, "02-02-2021");
  }
}

// "P" or "T" with a file that does not exist: the data set in memory keeps
// its name on the next status line, and "G" with Enter saves it there.
TEST(FailedOperations, AMissingFileForPrintOrProgramKeepsTheDataSetsName) {
  for (const char* choice : {"p", "t"}) {
    SCOPED_TRACE(choice);
    const std::string keys = std::string(choice) + "\rn\rNOFILE\r g\r";
    Headless h;
    holdDataSet(h);
    h.keys.type(keys);
    h.run(Next::MainMenu);  // stops at the name prompt of "G"
    EXPECT_TRUE(h.shows("Memoria de dados atualmente ocupada por: [OLD.DAT]")) << h.dump();
    EXPECT_TRUE(h.shows("Digitar novo nome de arquivo")) << h.dump();
    Headless g;
    holdDataSet(g);
    g.state.mem[1200] = 'N';  // a change not saved yet
    g.keys.type(keys + "\r");
    g.run(Next::MainMenu);
    EXPECT_EQ(g.state.memoryFileName, "OLD.DAT");
    EXPECT_EQ(g.dir.read("OLD.DAT"), writeDataFile(g.state.mem, "OLD.DAT", "12-22-2026", "14:30:05"));
    EXPECT_FALSE(g.dir.exists("NOFILE"));
  }
}

}  // namespace
}  // namespace trp520
