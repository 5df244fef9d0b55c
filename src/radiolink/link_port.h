// The serial port for the length of one exchange. It opens through
// Program::openSerial, reports every failure to the handler in force at
// the failing step, mirrors the screen and reads the keyboard while a read
// waits, and closes on every way out (the break key, a failure, a handler
// that abandons the exchange), before the failure is shown.
//
// Error locations of the radio link (the number after "na linha"):
//   501 opening the port to program a radio    502 ... to read one
//   510 handshake: sending "J"                 511 handshake: its answer
//   520 scan table: sending a "P" record        521 scan table: its reply
//   530 programming: sending a data record      531 programming: its reply
//   540 reading: sending a read command         541 reading: a reply
//   542 reading: sending an echo
//   550 after a read: words 10 and 11 select no control-table entry (9)
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "platform/serial_port.h"

namespace trp520 {

struct Program;

namespace linkloc {
constexpr int kOpenProgramming = 501, kOpenReading = 502;
constexpr int kSendCall = 510, kCallAnswer = 511;
constexpr int kSendScanTable = 520, kScanTableReply = 521;
constexpr int kSendRecord = 530, kRecordReply = 531;
constexpr int kSendReadCommand = 540, kReadReply = 541, kSendEcho = 542;
constexpr int kControlIndex = 550;
}  // namespace linkloc

// Esc while the handshake still waits for the radio: the exchange is
// dropped and the program goes back to the main menu.
struct ExchangeAbandoned {};

class LinkPort {
 public:
  // Opens the port. One that cannot be opened abandons the exchange
  // (StepFailed), with a note for the exit saying which device failed and why.
  LinkPort(Program& p, int location);
  ~LinkPort();
  LinkPort(const LinkPort&) = delete;
  LinkPort& operator=(const LinkPort&) = delete;

  // Writes `chars` to the port in one go.
  void send(std::string_view chars, int location);
  // One character from the radio; 0 ("no character") when the handler in
  // force skipped the failed read.
  int receive(int location);
  void close();
  bool isOpen() const { return port_ != nullptr; }
  // While on, Esc on the keyboard abandons the exchange (ExchangeAbandoned).
  // While the radio is called, keys are watched (Esc drops the exchange);
  // once it has answered the transfer reads the line alone and the break
  // key arrives as a signal.
  void setEscAbandons(bool on);
  // Reads the keys typed so far: Esc abandons the exchange while that is
  // on, the break key ends the program, others are dropped.
  void checkKeys();

 private:
  void report(int number, int location);
  std::chrono::microseconds onWait(bool keyReady);

  Program& p_;
  std::unique_ptr<SerialPort> port_;
  bool escAbandons_ = false;
};

}  // namespace trp520
