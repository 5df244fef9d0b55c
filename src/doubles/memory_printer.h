// A printer in memory for tests: the bytes it takes are kept on its
// "paper", and it can be told to fail at open, at a given write or at
// close, the way a real printer or spooler would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace trp520 {

// What happened to the printer; lives outside the sink, so a test can look
// at it after the program has closed and destroyed the sink.
struct MemoryPaper {
  std::string bytes;   // everything written by successful writes
  std::vector<std::string> pieces;  // the same, one entry per write
  int opens = 0;
  int closes = 0;      // calls of close()
  int writes = 0;      // calls of write(), failed ones included
  bool open = false;   // a sink exists and has not been destroyed
  // Failures to act out.
  int openError = 0;   // opening returns nullptr with this error number
  int closeError = 0;  // close() returns this
  // Called with the number (1, 2, ...) of each write; a non-zero result
  // makes that write fail with that error number, keeping its bytes off
  // the paper.
  std::function<int(int)> writeError;
};

class MemoryPrinter final : public PrinterSink {
 public:
  explicit MemoryPrinter(MemoryPaper& paper) : paper_(paper) {
    ++paper_.opens;
    paper_.open = true;
  }
  ~MemoryPrinter() override { paper_.open = false; }
  MemoryPrinter(const MemoryPrinter&) = delete;
  MemoryPrinter& operator=(const MemoryPrinter&) = delete;

  int write(std::string_view bytes) override {
    const int n = ++paper_.writes;
    if (paper_.writeError)
      if (int e = paper_.writeError(n)) return e;
    paper_.bytes.append(bytes);
    paper_.pieces.emplace_back(bytes);
    return 0;
  }
  int close() override {
    ++paper_.closes;
    return paper_.closeError;
  }

 private:
  MemoryPaper& paper_;
};

// An opener for Program::openPrinter that prints on `paper`.
inline std::function<std::unique_ptr<PrinterSink>(int&)> memoryPrinterOpener(MemoryPaper& paper) {
  return [&paper](int& error) -> std::unique_ptr<PrinterSink> {
    if (paper.openError != 0) {
      error = paper.openError;
      return nullptr;
    }
    error = 0;
    return std::make_unique<MemoryPrinter>(paper);
  };
}

}  // namespace trp520
