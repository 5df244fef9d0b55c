/*
 * Gives each continuation its enumerator's spelling as a string literal, so the caller frees
 * nothing.
 */
#include "program/next.h"

namespace trp520 {

const char* nextName(Next n) {
  // Without a default, a compiler that checks switches over enums can warn when a new continuation
  // has no case.
  switch (n) {
    case Next::RestartScreenOutput: return "RestartScreenOutput";
    case Next::TitleAndMenu: return "TitleAndMenu";
    case Next::MainMenu: return "MainMenu";
    case Next::AskFileName: return "AskFileName";
    case Next::LoadDataFile: return "LoadDataFile";
    case Next::NewDataSet: return "NewDataSet";
    case Next::RadioTypeMenu: return "RadioTypeMenu";
    case Next::ControlDataScreen: return "ControlDataScreen";
    case Next::HeaderScreen: return "HeaderScreen";
    case Next::RadioParameters: return "RadioParameters";
    case Next::ChannelParameters: return "ChannelParameters";
    case Next::SaveDataFile: return "SaveDataFile";
    case Next::PrintedReport: return "PrintedReport";
    case Next::ProgramRadio: return "ProgramRadio";
    case Next::ReadRadio: return "ReadRadio";
    case Next::Exit: return "Exit";
  }
  // Reached only for a value outside the enumerators, such as one made by a cast.
  return "?";
}

}  // namespace trp520
