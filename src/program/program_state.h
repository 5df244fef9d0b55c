// The state every screen shares, for the whole run. Start-up sets every
// number to zero and every text to empty.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/field_navigator.h"
#include "datamemory/data_memory.h"
#include "synth/control_values.h"

namespace trp520 {

// Working values the radio parameter renderers leave for each other.
struct RadioWorking {
  int k1 = 0, k2 = 0;      // option-key codes as last drawn or forced
  int p1 = 0, p2 = 0;      // priority channels as last drawn or entered
  int timerCode = 0;
  int delayCode = 0;
};

// The value (0 or 1) and word of the option bit last drawn per bit number;
// shared by the radio and channel screens.
struct OptionBits {
  std::array<int, 8> value{};
  std::array<int, 8> word{};
};

struct ChannelWorking {
  int currentChannel = 0;
  double workFrequency = 0;  // MHz, 0 = no frequency
  double rxFrequency = 0;
  double txFrequency = 0;
  int txDoValue = 0;
  int txHcpValue = 0;
};

struct CpWorking {
  int cpMode = 0;
  int cpCode = 0;
  int blankCount = 0;
};

// A data set being built or loaded; it becomes the data memory only when
// it is accepted, so an abandoned or rejected load loses nothing.
struct PendingDataSet {
  DataMemory mem;
  std::string date, time;
  int channelCount = 0;  // from the configuration step, once it has run
};

struct ProgramState {
  DataMemory mem;
  std::string menuChoice;
  std::string currentFileName;
  std::string memoryFileName;
  int memoryLoaded = 0;
  std::string memoryDate;
  std::string memoryTime;
  int promptRow = 0;
  int confirmResult = 0;
  int referenceGroup = 0;
  int channelCount = 0;
  std::string radioTypeChoice;
  ControlValues control;
  NavigatorState nav;
  RadioWorking radio;
  OptionBits optionBits;
  ChannelWorking channel;
  CpWorking cp;
  std::optional<PendingDataSet> pending;
};

}  // namespace trp520
