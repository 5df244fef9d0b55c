// The output device in force: the screen (at the cursor), or the printer
// while "P" sends the listing to it (a byte stream that keeps its own
// column).
#pragma once

#include <string_view>

#include "console/console.h"

namespace trp520 {

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  virtual void write(std::string_view text) = 0;
  virtual void endLine() = 0;
  // Tab stop: forward on the same line, or on the next line when the
  // device is already past the column.
  virtual void writeAtColumn(int col, std::string_view text) = 0;
  virtual bool isPrinter() const = 0;
};

class ScreenOutput final : public OutputDevice {
 public:
  explicit ScreenOutput(Console& con) : con_(con) {}
  void write(std::string_view text) override { con_.write(text); }
  void endLine() override { con_.endLine(); }
  void writeAtColumn(int col, std::string_view text) override { con_.writeAtColumn(col, text); }
  bool isPrinter() const override { return false; }

 private:
  Console& con_;
};

}  // namespace trp520
