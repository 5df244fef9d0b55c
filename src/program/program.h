// One run of the program: the shared state, the console, the output
// device and the outside parts (clock, files, printer, serial port), plus
// the error handler in force. Tests build a Program over doubles.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/output_device.h"
#include "platform/clock.h"
#include "platform/file_store.h"
#include "program/failure.h"
#include "program/next.h"
#include "program/program_state.h"

namespace trp520 {

class PrinterSink;   // platform/printer.h
class SerialPort;    // platform/serial_port.h

// Opens the printer; returns nullptr and sets `error` (24 or 25) when it
// cannot be opened.
using PrinterOpener = std::function<std::unique_ptr<PrinterSink>(int& error)>;
// Opens the radio's serial port; nullptr and an error number on failure,
// with a plain-text reason in `why`.
using SerialOpener = std::function<std::unique_ptr<SerialPort>(int& error, std::string& why)>;

struct Program;
// The error handler in force: it decides what failure `f` does, by its
// number. It returns when the failing step is skipped; otherwise it
// throws (program/run_error.h). The general handler is in force between
// transfers; the radio link puts its own in force while one runs.
using ErrorHandler = void (*)(Program& p, const Failure& f);
// The general handler (program/error_trap.h).
void generalErrorHandler(Program& p, const Failure& f);

struct Program {
  Program(Console& c, Clock& clk, FileStore& f) : con(c), clock(clk), files(f), screenOut(c) {}

  ProgramState state;
  Console& con;
  Clock& clock;
  FileStore& files;
  PrinterOpener openPrinter;
  SerialOpener openSerial;
  // Keeps a copy of every image read from a radio (the backups folder)
  // before anything else is done with it; empty for none (--no-backup).
  // It never fails the read: a copy that cannot be kept leaves a note for
  // the exit, and the screens do not change for it.
  std::function<void(const DataMemory& image)> backUpRead;

  ScreenOutput screenOut;
  OutputDevice* out = &screenOut;

  ErrorHandler handler = generalErrorHandler;
  // The continuation running now (for tests and diagnostics).
  Next current = Next::RestartScreenOutput;
  // Plain lines printed on the terminal when the program ends, once the
  // screen is gone: what the screen could not say about a failure (which
  // serial device failed and why) or about a transfer the break key cut
  // short (what the radio holds), each once.
  std::vector<std::string> exitNotes;
  void noteForExit(const std::string& note);
  // The screen shows how far a transfer cut short by the break key got:
  // its rows are printed too once the terminal is restored.
  bool keepFinalScreen = false;

  // Reports failure `f` to the handler in force. It returns when the
  // handler skips the failing step (57 under the general handler);
  // otherwise it throws ContinueAt or StepFailed.
  void fail(const Failure& f);
  // The same for a step that cannot be skipped: when the handler would
  // skip it, the operation is abandoned all the same (StepFailed).
  [[noreturn]] void failUnskippable(const Failure& f);
};

}  // namespace trp520
