/*
 * Runs PrinterOutput against a printer held in memory and compares the bytes that reach the paper
 * with the column the output reports. The first two tests follow the column through good and lost
 * writes; the last two make the paper refuse writes and check which exception leaves the call.
 */
#include "report/printer_output.h"

#include <gtest/gtest.h>

#include "doubles/memory_printer.h"
#include "platform/error_numbers.h"
#include "program/run_error.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

TEST(PrinterOutput, KeepsItsColumnLikeTheScreen) {
  Headless h;
  MemoryPaper paper;
  MemoryPrinter sink(paper);
  PrinterOutput out(h.program, sink);
  EXPECT_TRUE(out.isPrinter());
  EXPECT_EQ(out.column(), 1);
  out.write("abc");
  EXPECT_EQ(out.column(), 4);
  out.writeAtColumn(10, "x");   // forward with blanks
  out.writeAtColumn(11, "y");   // already there
  // From column 12 this sends CR LF, four blanks and the z, which leaves the column at 6.
  out.writeAtColumn(5, "z");    // past it: next line, then blanks
  EXPECT_EQ(out.column(), 6);
  // The literal is split because A is a hex digit and would otherwise be read as part of the \x1b
  // escape.
  out.control("\x1b" "A\x05");  // control bytes take no room
  out.writeAtColumn(8, "w");
  out.endLine();
  EXPECT_EQ(out.column(), 1);
  out.writeAtColumn(1, "v");
  out.write("\f");
  EXPECT_EQ(out.column(), 1);
  EXPECT_EQ(paper.bytes, "abc      xy\r\n    z\x1b" "A\x05  w\r\nv\f");
}

TEST(PrinterOutput, SkippedWriteKeepsTheColumnsOfTheRest) {
  Headless h;
  MemoryPaper paper;
  paper.writeError = [](int n) { return n == 2 ? err::kDeviceIo : 0; };
  MemoryPrinter sink(paper);
  PrinterOutput out(h.program, sink);
  out.write("12");
  out.write("345");  // lost
  // The lost text still counts: 12 and 345 bring the column to 6, so two blanks reach column 8.
  out.writeAtColumn(8, "8");
  EXPECT_EQ(paper.bytes, "12  8");
  EXPECT_EQ(out.column(), 9);
}

TEST(PrinterOutput, NotReadyShowsTheMessageAndLeavesTheListing) {
  for (int e : {err::kDeviceTimeout, err::kDeviceFault}) {
    Headless h;
    // This key answers the wait after the message; the empty queue checked below shows it was
    // taken.
    h.keys.type(" ");
    MemoryPaper paper;
    paper.writeError = [e](int) { return e; };
    MemoryPrinter sink(paper);
    PrinterOutput out(h.program, sink);
    try {
      out.write("x");
      // Without this line a write that returned normally would pass the test.
      ADD_FAILURE() << "the listing went on after error " << e;
    } catch (const ContinueAt& c) {
      EXPECT_EQ(c.next, Next::RestartScreenOutput);
    }
    EXPECT_EQ(h.at(16, 29, 30), "? A impressora nao esta pronta");
    EXPECT_EQ(h.keys.beeps(), 1);
    EXPECT_TRUE(h.keys.empty());
  }
}

TEST(PrinterOutput, OtherFailuresAbandonTheListing) {
  Headless h;
  MemoryPaper paper;
  paper.writeError = [](int) { return err::kOutOfPaper; };
  MemoryPrinter sink(paper);
  PrinterOutput out(h.program, sink);
  try {
    out.control("\x0f");
    ADD_FAILURE() << "out of paper went unnoticed";
  } catch (const StepFailed& f) {
    EXPECT_EQ(f.failure.number, err::kOutOfPaper);
    EXPECT_EQ(f.failure.location, ErrorLocation::PrinterControl);
  }
}

}  // namespace
}  // namespace trp520
