#include "shell/program_loop.h"

#include "editor/channel_parameters_screen.h"
#include "editor/control_data_screen.h"
#include "editor/header_screen.h"
#include "editor/load_data_file.h"
#include "editor/new_data_set.h"
#include "editor/radio_parameters_screen.h"
#include "editor/radio_type_menu.h"
#include "editor/save_data_file.h"
#include "program/failure_advice.h"
#include "program/program.h"
#include "program/run_error.h"
#include "radiolink/program_radio.h"
#include "radiolink/read_radio.h"
#include "report/printed_report.h"
#include "shell/failure_report.h"
#include "shell/main_menu.h"

namespace trp520 {

Next step(Program& p, Next n) {
  switch (n) {
    case Next::RestartScreenOutput: return restartScreenOutput(p);
    case Next::TitleAndMenu: return titleAndMenu(p);
    case Next::MainMenu: return mainMenu(p);
    case Next::AskFileName: return askFileName(p);
    case Next::LoadDataFile: return loadDataFile(p);
    case Next::NewDataSet: return newDataSet(p);
    case Next::RadioTypeMenu: return radioTypeMenu(p);
    case Next::ControlDataScreen: return controlDataScreen(p);
    case Next::HeaderScreen: return headerScreen(p);
    case Next::RadioParameters: return radioParametersScreen(p);
    case Next::ChannelParameters: return channelParametersScreen(p);
    case Next::SaveDataFile: return saveDataFile(p);
    case Next::PrintedReport: return printedReport(p);
    case Next::ProgramRadio: return programRadio(p);
    case Next::ReadRadio: return readRadio(p);
    case Next::Exit: return Next::Exit;
  }
  return Next::Exit;
}

RunResult runProgram(Program& p, Next next) {
  while (next != Next::Exit) {
    p.handler = generalErrorHandler;
    p.current = next;
    // The shared state as this step finds it: a step that fails puts back
    // the data memory, memoryLoaded, the names, the configuration and the
    // control values it began with (a data file loaded for "P" or "T"
    // stays loaded when the listing or the programming fails).
    ProgramState before = p.state;
    try {
      next = step(p, next);
    } catch (const ContinueAt& c) {
      next = c.next;
    } catch (const StepFailed& f) {
      p.handler = generalErrorHandler;
      p.out = &p.screenOut;
      p.state = std::move(before);
      p.state.pending.reset();
      // The next status line names the data set in memory, not a name
      // typed for the step that failed.
      p.state.currentFileName = p.state.memoryFileName;
      showFailure(p.con, f.failure);
      next = Next::MainMenu;
    } catch (const FatalError& f) {
      p.handler = generalErrorHandler;
      p.out = &p.screenOut;
      RunResult r;
      r.exitStatus = 1;
      r.fatalText = errorLineText(f.failure);
      p.con.writeLine(r.fatalText);
      p.con.show();
      return r;
    }
  }
  return RunResult{};
}

}  // namespace trp520
