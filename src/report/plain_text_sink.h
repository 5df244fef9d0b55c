// The listing as plain text, for a terminal, a file or a pipe ("trp520
// show"): the bytes "P" sends to a printer, with its CR LF line ends as
// plain LF, without the form feed and the printer control bytes (ESC/P),
// and the code page 437 text as UTF-8 (cp437::toUtf8: no byte of a data
// file reaches a terminal as a control character).
#pragma once

#include <iosfwd>
#include <string_view>

#include "platform/printer.h"

namespace trp520 {

class PlainTextSink final : public PrinterSink {
 public:
  explicit PlainTextSink(std::ostream& out) : out_(out) {}

  // 57 (device input/output error) once the stream has failed.
  int write(std::string_view bytes) override;
  int control(std::string_view) override { return 0; }
  // Flushes the stream; 57 when it failed.
  int close() override;

 private:
  std::ostream& out_;
};

}  // namespace trp520
