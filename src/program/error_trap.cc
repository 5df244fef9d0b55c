#include "program/error_trap.h"

#include <algorithm>
#include <string>

#include "console/prompts.h"
#include "platform/error_numbers.h"
#include "program/run_error.h"

namespace trp520 {

void Program::fail(const Failure& f) { handler(*this, f); }

void Program::failUnskippable(const Failure& f) {
  fail(f);
  throw StepFailed{f};
}

void Program::noteForExit(const std::string& note) {
  if (note.empty() || std::find(exitNotes.begin(), exitNotes.end(), note) != exitNotes.end()) return;
  exitNotes.push_back(note);
}

void handleMissingFile(Program& p, const Failure& f) {
  auto& s = p.state;
  if (s.menuChoice == MenuChoice::Print || s.menuChoice == MenuChoice::ProgramRadio) {
    // Nothing was loaded: the data set in memory keeps its own name, or
    // the next status line would give it the name just typed.
    s.currentFileName = s.memoryFileName;
  }
  if (s.menuChoice == MenuChoice::Print) {
    p.con.at(s.promptRow + 1, 0);
    p.con.endLine();
    p.con.endLine();
    p.con.writeAtColumn(17, std::string(kPrintFileMissing));
    waitOptionIgnored(p.con);
    throw ContinueAt{Next::MainMenu};
  }
  if (s.menuChoice == MenuChoice::ProgramRadio) {
    p.con.writeAt(s.promptRow, 15, "? Arquivo selecionado para programacao nao existe");
    waitOptionIgnored(p.con);
    throw ContinueAt{Next::MainMenu};
  }
  if (s.menuChoice == MenuChoice::Edit) throw ContinueAt{Next::NewDataSet};
  // Only the file-name prompt of "E", "P" and "T" looks for a data file.
  throw FatalError{f};
}

void generalErrorHandler(Program& p, const Failure& f) {
  switch (f.number) {
    case err::kDeviceIo:
      return;  // skip the failing step
    case err::kDeviceTimeout:
    case err::kDeviceFault:
      p.con.writeAt(16, 29, std::string(kPrinterNotReady));
      waitOptionIgnored(p.con);
      throw ContinueAt{Next::RestartScreenOutput};
    case err::kFileNotFound:
      handleMissingFile(p, f);
      return;
    default:
      throw StepFailed{f};
  }
}

}  // namespace trp520
