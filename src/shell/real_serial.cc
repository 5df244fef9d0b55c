#include "shell/real_serial.h"

namespace trp520 {

void wireRealSerial(Program&) {}

int listPorts(std::ostream& out) {
  out << "no serial ports found\n";
  return 0;
}

}  // namespace trp520
