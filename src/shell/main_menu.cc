#include "shell/main_menu.h"

#include "codec/cp437.h"
#include "console/prompts.h"
#include "datamemory/data_memory.h"
#include "program/program.h"
#include "shell/title_screen.h"

namespace trp520 {

MenuChoice foldMenuChoice(const std::string& line) {
  std::string folded = line;
  if (line.empty()) {
    folded = "e";
  } else if (const unsigned char c = static_cast<unsigned char>(line[0]); c < 96) {
    folded = std::string(1, static_cast<char>(c + 32));
  }
  if (folded == "e") return MenuChoice::Edit;
  if (folded == "g") return MenuChoice::Save;
  if (folded == "p") return MenuChoice::Print;
  if (folded == "r") return MenuChoice::ReadRadio;
  if (folded == "t") return MenuChoice::ProgramRadio;
  if (folded == "x") return MenuChoice::Exit;
  return MenuChoice::None;
}

Next restartScreenOutput(Program& p) {
  p.out = &p.screenOut;
  return Next::TitleAndMenu;
}

Next titleAndMenu(Program& p) {
  p.state.currentFileName = p.state.memoryFileName;
  p.con.clear();
  drawTitleScreen(p.con);
  titleWait(p.con);
  return Next::MainMenu;
}

namespace {

void drawMenu(Console& con) {
  // The option letters stand in column 19; "[E]" marks the default.
  drawTextTable(con,
                {{5, 33, "Menu Principal"},
                 {8, 18, "[E] - editar arquivo de dados"},
                 {10, 19, "G  - gravar arquivo editado"},
                 {12, 19, "P  - imprimir arquivo e dados"},
                 {14, 19, "R  - receber dados do radio"},
                 {16, 19, "T  - transmitir dados para radio"},
                 {18, 19, "X  - retornar ao sistema operacional"}},
                23, 19);
}

void showListingAndStatus(Program& p) {
  auto& s = p.state;
  p.con.at(1, 1);
  for (const auto& line : p.files.listing()) p.con.writeLine(line);
  s.memoryFileName = s.currentFileName;
  p.con.endLine();
  p.con.endLine();
  if (!s.memoryLoaded) {
    p.con.writeAtColumn(21, "... memoria de dados atualmente vazia");
  } else {
    p.con.writeAtColumn(17, "Memoria de dados atualmente ocupada por: [" + cp437::fromUtf8(s.currentFileName) + "]");
  }
  p.con.endLine();
}

// Why "e" refuses a name at once, or nothing when the name can be a data
// file: a new data set under it could never be saved, or it is no file.
const char* refusalFor(NameKind kind) {
  switch (kind) {
    case NameKind::NoDirectory: return "? Diretorio do arquivo nao existe - digitar outro nome";
    case NameKind::Directory: return "? Nome de diretorio - digitar nome de arquivo";
    case NameKind::NotAFile: return "? Dispositivo ou pipe, nao arquivo - digitar outro nome";
    case NameKind::BadName: return "? Nome de arquivo invalido - digitar outro nome";
    case NameKind::File:
    case NameKind::Missing:
    case NameKind::Unknown: return nullptr;
  }
  return nullptr;
}

// The "use the data set in memory?" question of "e", "p" and "t".
bool useDataInMemory(Program& p, int col, const char* question) {
  p.con.endLine();
  p.con.writeAtColumn(col, question);
  p.state.confirmResult = askYesNoDefaultYes(p.con);
  return p.state.confirmResult != ConfirmResult::No;
}

}  // namespace

Next mainMenu(Program& p) {
  auto& s = p.state;
  drawMenu(p.con);
  s.menuChoice = foldMenuChoice(p.con.lineInput("Entrar com Opcao: "));
  p.con.clear();
  const MenuChoice c = s.menuChoice;
  if (c == MenuChoice::Exit) {
    s.promptRow = 12;
    s.confirmResult = confirmDataSaved(p.con, s.promptRow);
    if (s.confirmResult == ConfirmResult::Yes) return Next::Exit;
    waitOptionIgnored(p.con);
    return Next::MainMenu;
  }
  if (c == MenuChoice::None) {
    p.con.beep();
    return Next::MainMenu;
  }
  showListingAndStatus(p);
  const bool loaded = s.memoryLoaded;
  if (c == MenuChoice::Edit) {
    if (!loaded) return Next::AskFileName;
    return useDataInMemory(p, 14, "Editar arquivo de dados existente na memoria") ? Next::HeaderScreen
                                                                                  : Next::AskFileName;
  }
  if (c == MenuChoice::Print) {
    s.promptRow = p.con.row();
    if (!loaded) return Next::AskFileName;
    return useDataInMemory(p, 14, "Imprimir o arquivo de dados existente na memoria") ? Next::PrintedReport
                                                                                      : Next::AskFileName;
  }
  if (c == MenuChoice::ReadRadio) {
    if (!loaded) return Next::AskFileName;
    p.con.endLine();
    p.con.endLine();
    p.con.endLine();
    s.promptRow = p.con.row();
    s.confirmResult = confirmDataSaved(p.con, s.promptRow);
    if (s.confirmResult == ConfirmResult::Yes) return Next::AskFileName;
    waitOptionIgnored(p.con);
    return Next::MainMenu;
  }
  if (c == MenuChoice::ProgramRadio) {
    s.promptRow = p.con.row() + 4;
    if (!loaded) return Next::AskFileName;
    return useDataInMemory(p, 15, "Arquivo de dados ja na memoria") ? Next::ProgramRadio : Next::AskFileName;
  }
  // MenuChoice::Save
  if (!loaded) {
    waitOptionIgnored(p.con);
    return Next::MainMenu;
  }
  p.con.endLine();
  p.con.writeLine("Teclar <ENTER> para arquivo indicado (apaga o ja existente), ou");
  std::string name =
      p.con.lineInput("Digitar novo nome de arquivo para dados na memoria: ", Console::Uncoded::Keep);
  // The data set takes a new name once it is saved under it (save_data_file).
  s.currentFileName = name.empty() ? s.memoryFileName : name;
  return Next::SaveDataFile;
}

Next askFileName(Program& p) {
  auto& s = p.state;
  p.con.endLine();
  constexpr std::string_view kPrompt = "Digitar nome do arquivo ou [M] para retornar ao Menu Principal: >";
  for (;;) {
    p.con.writeAt(23, 1, std::string(80, ' '));
    p.con.writeAt(23, 78, "<");
    p.con.at(23, 1);
    const TextScreen beforeName = p.con.screen();
    s.currentFileName = p.con.lineInput(kPrompt, Console::Uncoded::Keep);
    if (s.currentFileName.empty() || s.currentFileName == "M" || s.currentFileName == "m")
      return Next::TitleAndMenu;
    const char* refusal = s.menuChoice == MenuChoice::Edit ? refusalFor(p.files.kind(s.currentFileName)) : nullptr;
    if (refusal == nullptr) break;
    // Said below the prompt, which asks again. A name that ran onto row
    // 24 scrolled the rows above it up, the prompt with them: every row
    // is put back as it was before the name. Row 24 then takes 79 blanks
    // (the 80th would scroll the screen).
    p.con.beep();
    p.con.screen().restoreCells(beforeName);
    p.con.writeAt(24, 1, std::string(79, ' '));
    p.con.writeAt(24, 17, refusal);
  }
  // The file is read into a separate image (see load_data_file); the data
  // memory is replaced only when the new data set is accepted.
  return s.menuChoice == MenuChoice::ReadRadio ? Next::ReadRadio : Next::LoadDataFile;
}

}  // namespace trp520
