// The listing as plain text, for a terminal, a file or a pipe ("trp520
// show"): the bytes "P" sends to a printer, with its CR LF line ends as
// plain LF, without the form feed and the printer control bytes (ESC/P),
// and the code page 437 text as UTF-8 (cp437::toUtf8: no byte of a data
// file reaches a terminal as a control character).
//
// A listing comes in thousands of small writes: they are gathered as the
// printer would take them, one stream of bytes, and go to the stream as
// text in one piece when the sink is closed.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace trp520 {

class PlainTextSink final : public PrinterSink {
 public:
  // A listing of 99 channels is some 10 KB: room for one at once.
  explicit PlainTextSink(std::ostream& out) : out_(out) { bytes_.reserve(12 * 1024); }

  // 57 (device input/output error) once the stream has failed.
  int write(std::string_view bytes) override;
  int control(std::string_view) override { return 0; }
  // Writes the text out and flushes the stream; 57 when it failed.
  int close() override;

 private:
  std::ostream& out_;
  std::string bytes_;  // the printer's bytes written so far (code page 437)
};

}  // namespace trp520
