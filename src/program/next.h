// The continuations of the program. Every screen or operation is a step
// that returns the next continuation; one loop in the shell runs them
// until Exit, so no screen ever calls the next one.
#pragma once

namespace trp520 {

enum class Next {
  RestartScreenOutput,  // screen becomes the output device, then title and menu
  TitleAndMenu,
  MainMenu,
  AskFileName,
  LoadDataFile,         // load currentFileName, accept it, go on by menuChoice
  NewDataSet,           // "e" with a missing file: defaults, configuration menu
  RadioTypeMenu,
  ControlDataScreen,
  HeaderScreen,
  RadioParameters,
  ChannelParameters,
  SaveDataFile,
  PrintedReport,
  ProgramRadio,         // "T": data memory into the radio
  ReadRadio,            // "R": the radio's EEPROM into the data memory
  Exit,
};

const char* nextName(Next n);

}  // namespace trp520
