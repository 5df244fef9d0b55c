#include "shell/program_loop.h"

#include "console/number_format.h"
#include "editor/channel_parameters_screen.h"
#include "editor/control_data_screen.h"
#include "editor/header_screen.h"
#include "editor/load_data_file.h"
#include "editor/new_data_set.h"
#include "editor/radio_parameters_screen.h"
#include "editor/radio_type_menu.h"
#include "editor/save_data_file.h"
#include "program/run_error.h"
#include "radiolink/program_radio.h"
#include "radiolink/read_radio.h"
#include "report/printed_report.h"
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

std::string fatalReportText(int number, int location) {
  return "Erro" + formatPlain(number) + "na linha" + formatPlain(location);
}

RunResult runProgram(Program& p, Next next) {
  while (next != Next::Exit) {
    p.handler = Handler::General;
    p.current = next;
    try {
      next = step(p, next);
    } catch (const ContinueAt& c) {
      next = c.next;
    } catch (const FatalError& f) {
      p.handler = Handler::General;
      p.out = &p.screenOut;
      RunResult r;
      r.exitStatus = 1;
      r.fatalText = fatalReportText(f.number, f.location);
      p.con.writeLine(r.fatalText);
      p.con.refresh();
      return r;
    } catch (const EndProgram& e) {
      p.handler = Handler::General;
      p.out = &p.screenOut;
      RunResult r;
      r.exitStatus = 1;
      r.fatalText = e.message;
      p.con.refresh();
      return r;
    }
  }
  return RunResult{};
}

}  // namespace trp520
