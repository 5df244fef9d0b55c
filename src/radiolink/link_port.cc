#include "radiolink/link_port.h"

#include "platform/error_numbers.h"
#include "platform/keys.h"
#include "program/program.h"
#include "program/run_error.h"

namespace trp520 {

LinkPort::LinkPort(Program& p, int location) : p_(p) {
  int error = err::kDeviceUnavailable;
  std::string why = "no serial port is configured";
  if (p.openSerial) port_ = p.openSerial(error, why);
  if (!port_) {
    // The numbers the general handler treats specially (a missing data
    // file, a printer that is not ready) say nothing about a port; one
    // that cannot be opened always abandons the exchange.
    if (error == 0 || error == err::kDeviceIo || error == err::kFileNotFound || error == err::kDeviceTimeout ||
        error == err::kDeviceFault)
      error = err::kDeviceUnavailable;
    p.noteForExit(why);
    p.failUnskippable(error, location);
  }
  port_->setWaitHook([this](bool keyReady) { return onWait(keyReady); });
}

LinkPort::~LinkPort() { close(); }

void LinkPort::setEscAbandons(bool on) {
  escAbandons_ = on;
  if (port_) port_->setKeyboardWatch(on);
  p_.con.terminal().setBreakSignal(!on);
}

void LinkPort::close() {
  Terminal& t = p_.con.terminal();
  t.setBreakSignal(false);
  if (!port_) return;
  port_->close();
  port_.reset();
  // Keys typed while the transfer ran were not read: they belong to no
  // screen of what follows.
  t.dropTypeAhead();
}

std::chrono::microseconds LinkPort::onWait(bool keyReady) {
  const auto due = p_.con.refresh();
  if (keyReady) checkKeys();
  return due;
}

void LinkPort::checkKeys() {
  // Keys typed while the radio is called are read and dropped (the break
  // key throws from inside the console).
  while (auto k = p_.con.pollKey()) {
    if (escAbandons_ && k->size() == 1 && (*k)[0] == keys::kEsc) throw ExchangeAbandoned{};
  }
}

void LinkPort::report(int number, int location) {
  // The port's own account goes out after the program ends, but only for
  // a failure that abandons the exchange with "Erro n na linha m".
  try {
    p_.fail(number, location);
  } catch (const StepFailed&) {
    if (port_) p_.noteForExit(port_->failureNote());
    throw;
  }
}

void LinkPort::send(std::string_view chars, int location) {
  const int e = port_ ? port_->write(chars) : err::kBadFileNameOrNumber;
  if (e != 0) report(e, location);
}

int LinkPort::receive(int location) {
  const int c = port_ ? port_->readChar() : -err::kBadFileNameOrNumber;
  if (c >= 0) return c;
  report(-c, location);
  return 0;
}

}  // namespace trp520
