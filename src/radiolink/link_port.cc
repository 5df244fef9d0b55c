#include "radiolink/link_port.h"

#include "platform/error_numbers.h"

namespace trp520 {

LinkPort::LinkPort(const LinkOpener& open, LinkHost& host, Transfer t, LinkLimits limits)
    : host_(host),
      kind_(t == Transfer::Programming ? FailureKind::Programming : FailureKind::Reading),
      limits_(limits) {
  int error = err::kDeviceUnavailable;
  std::string why = "no serial port is configured";
  if (open) port_ = open(error, why);
  if (!port_) {
    // The numbers the general handler treats specially (a missing data
    // file, a printer that is not ready) say nothing about a port; one
    // that cannot be opened always abandons the exchange.
    if (error == 0 || error == err::kDeviceIo || error == err::kFileNotFound || error == err::kDeviceTimeout ||
        error == err::kDeviceFault)
      error = err::kDeviceUnavailable;
    host_.portUnavailable(
        {kind_, error, t == Transfer::Programming ? ErrorLocation::OpenForProgramming : ErrorLocation::OpenForReading},
        why);
  }
  port_->setWaitHook([this](bool keyReady) { return onWait(keyReady); });
}

LinkPort::~LinkPort() { close(); }

void LinkPort::setCalling(bool on) {
  if (on && !escAbandons_ && limits_.calling.count() > 0)
    callingEnds_ = std::chrono::steady_clock::now() + limits_.calling;
  escAbandons_ = on;
  if (port_) {
    port_->setKeyboardWatch(on);
    // The calling limit is set again before each read of the call.
    if (!on && (limits_.calling.count() > 0 || limits_.silence.count() > 0)) port_->setReadLimit(limits_.silence);
  }
  host_.breakAsSignal(!on);
}

void LinkPort::close() {
  host_.breakAsSignal(false);
  if (!port_) return;
  port_->close();
  port_.reset();
  host_.portClosed();
}

std::chrono::microseconds LinkPort::onWait(bool keyReady) {
  const auto due = host_.whileWaiting();
  if (keyReady) checkKeys();
  return due;
}

void LinkPort::checkKeys() { host_.readKeys(escAbandons_); }

void LinkPort::report(int number, ErrorLocation location) {
  host_.portFailed({kind_, number, location}, port_ ? port_->failureNote() : std::string());
}

void LinkPort::send(std::string_view chars, ErrorLocation location) {
  const int e = port_ ? port_->write(chars) : err::kBadFileNameOrNumber;
  if (e != 0) report(e, location);
}

int LinkPort::receive(ErrorLocation location) {
  if (port_ && escAbandons_ && limits_.calling.count() > 0) {
    // However the radio answers (not at all, or noise after noise), the
    // call ends when its time is up.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(callingEnds_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      report(err::kDeviceTimeout, location);
      return 0;
    }
    port_->setReadLimit(left);
  }
  const int c = port_ ? port_->readChar() : -err::kBadFileNameOrNumber;
  if (c >= 0) return c;
  report(-c, location);
  return 0;
}

}  // namespace trp520
