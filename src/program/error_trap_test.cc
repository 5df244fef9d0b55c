/*
 * Checks what a failure turns into under the general and the transmit error handler: a plain
 * return or one of three exceptions. failUnder() sends the failure through Program::fail and folds
 * the result into a Seen, which the table test compares row by row, together with the screen and
 * the keys left over. The other tests cover what surrounds a failure: the data set's name, steps
 * that must not be skipped, and the notes kept for the exit. The table test takes a fresh Headless
 * for each row, so no screen or key carries over.
 */
#include "program/error_trap.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_numbers.h"
#include "program/run_error.h"
#include "radiolink/transfer_handlers.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// What Program::fail does with a failure: return (the failing step is
// skipped), continue at a re-entry point, abandon the operation, or end
// the program with the fatal report.
enum class Outcome { Skipped, ContinuesAt, Failed, Fatal };

// What failUnder() saw. number and location are filled in for Failed and Fatal, whose exceptions
// carry the failure; for the other outcomes they keep their defaults.
struct Seen {
  Outcome outcome = Outcome::Skipped;
  Next next = Next::Exit;  // for ContinuesAt
  int number = 0;
  ErrorLocation location = ErrorLocation::None;
};

// Skipped is not set anywhere here: it is the default of Seen and stays when fail() returns
// without throwing. An exception of another type passes through and fails the test.
Seen failUnder(Headless& h, ErrorHandler handler, int number, ErrorLocation location) {
  h.program.handler = handler;
  Seen seen;
  try {
    h.program.fail({FailureKind::Printing, number, location});
  } catch (const ContinueAt& c) {
    seen.outcome = Outcome::ContinuesAt;
    seen.next = c.next;
  } catch (const StepFailed& f) {
    seen = {Outcome::Failed, Next::Exit, f.failure.number, f.failure.location};
  } catch (const FatalError& f) {
    seen = {Outcome::Fatal, Next::Exit, f.failure.number, f.failure.location};
  }
  return seen;
}

TEST(ErrorTrap, EachHandlerDecidesByNumber) {
  struct Case {
    ErrorHandler handler;
    MenuChoice menuChoice;
    int number;
    Outcome outcome;
    Next next;
    const char* message;  // at its place on the screen, then a key wait; "" for none
    int row, col;
  };
  // The rows follow from promptRow, which the loop sets to 10. For Print the handler goes to row
  // 11 and ends two lines, so its message stands at row 13; for ProgramRadio it writes on the
  // prompt's own row, 10. The printer message has a fixed place, 16, 29.
  const Case cases[] = {
      {generalErrorHandler, MenuChoice::Print, err::kDeviceIo, Outcome::Skipped, Next::Exit, "", 0, 0},
      {generalErrorHandler, MenuChoice::Print, err::kDeviceTimeout, Outcome::ContinuesAt, Next::RestartScreenOutput,
       "? A impressora nao esta pronta", 16, 29},
      {generalErrorHandler, MenuChoice::Print, err::kDeviceFault, Outcome::ContinuesAt, Next::RestartScreenOutput,
       "? A impressora nao esta pronta", 16, 29},
      {generalErrorHandler, MenuChoice::Edit, err::kFileNotFound, Outcome::ContinuesAt, Next::NewDataSet, "", 0, 0},
      {generalErrorHandler, MenuChoice::Print, err::kFileNotFound, Outcome::ContinuesAt, Next::MainMenu,
       "? Arquivo selecionado para impressao nao existe", 13, 17},
      {generalErrorHandler, MenuChoice::ProgramRadio, err::kFileNotFound, Outcome::ContinuesAt, Next::MainMenu,
       "? Arquivo selecionado para programacao nao existe", 10, 15},
      // Only the file-name prompt of "e", "p" and "t" expects a missing file.
      {generalErrorHandler, MenuChoice::Save, err::kFileNotFound, Outcome::Fatal, Next::Exit, "", 0, 0},
      {generalErrorHandler, MenuChoice::Save, err::kDiskFull, Outcome::Failed, Next::Exit, "", 0, 0},
      {generalErrorHandler, MenuChoice::Edit, err::kInputPastEnd, Outcome::Failed, Next::Exit, "", 0, 0},
      {transmitErrorHandler, MenuChoice::ProgramRadio, err::kBadFileNameOrNumber, Outcome::ContinuesAt, Next::MainMenu, "", 0, 0},
      {transmitErrorHandler, MenuChoice::ProgramRadio, err::kBadFileMode, Outcome::ContinuesAt, Next::MainMenu, "", 0, 0},
      {transmitErrorHandler, MenuChoice::ProgramRadio, err::kDeviceIo, Outcome::Failed, Next::Exit, "", 0, 0},
      {transmitErrorHandler, MenuChoice::ProgramRadio, err::kDeviceUnavailable, Outcome::Failed, Next::Exit, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.menuChoice)) + " " + std::to_string(c.number));
    Headless h;
    h.state.menuChoice = c.menuChoice;
    h.state.promptRow = 10;
    const std::string message = c.message;
    // The key must be queued before the failure, since the handler waits for it inside the call.
    if (!message.empty()) h.keys.type(" ");
    // The location is the same for each row; what matters is that it comes out unchanged in the
    // exception.
    const Seen seen = failUnder(h, c.handler, c.number, ErrorLocation::PrinterWrite);
    EXPECT_EQ(seen.outcome, c.outcome);
    if (c.outcome == Outcome::ContinuesAt) {
      EXPECT_EQ(seen.next, c.next);
    }
    if (c.outcome == Outcome::Failed || c.outcome == Outcome::Fatal) {
      EXPECT_EQ(seen.number, c.number);
      EXPECT_EQ(seen.location, ErrorLocation::PrinterWrite);
    }
    if (!message.empty()) {
      EXPECT_EQ(h.at(c.row, c.col, static_cast<int>(message.size())), message) << h.dump();
      // An empty queue shows that the handler did take the key, not just write the message.
      EXPECT_TRUE(h.keys.empty()) << "the message waits for a key";
    } else {
      // An untouched Headless gives the screen to compare with.
      EXPECT_EQ(h.dump(), Headless().dump()) << "nothing on the screen";
    }
  }
}

// A missing file for "p" or "t" keeps the data set's own name for the next
// status line; the name typed was not loaded.
TEST(ErrorTrap, AMissingFileLeavesTheNameOfTheDataSet) {
  // Edit is left out because handleMissingFile keeps the typed name there: the new data set gets
  // it.
  for (MenuChoice choice : {MenuChoice::Print, MenuChoice::ProgramRadio}) {
    Headless h;
    h.state.menuChoice = choice;
    h.state.memoryFileName = "OLD.DAT";
    h.state.currentFileName = "NAO.DAT";
    h.keys.type(" ");
    EXPECT_EQ(failUnder(h, generalErrorHandler, err::kFileNotFound, ErrorLocation::LoadOpen).outcome, Outcome::ContinuesAt);
    EXPECT_EQ(h.state.currentFileName, "OLD.DAT") << static_cast<int>(choice);
  }
}

// A step that cannot be skipped is abandoned even where the handler would
// skip it; where the handler continues elsewhere, it continues there.
TEST(ErrorTrap, AnUnskippableStepIsAbandoned) {
  Headless h;
  try {
    // If the handler returns, failUnskippable() throws StepFailed itself with the same failure, so
    // the caller does not get control back in either case.
    h.program.failUnskippable({FailureKind::Programming, err::kDeviceIo, ErrorLocation::OpenForProgramming});
    // ADD_FAILURE records the failure without leaving the test, so the second half still runs.
    ADD_FAILURE() << "returned";
  } catch (const StepFailed& f) {
    EXPECT_EQ(f.failure.number, err::kDeviceIo);
    EXPECT_EQ(f.failure.location, ErrorLocation::OpenForProgramming);
  }
  h.program.handler = transmitErrorHandler;
  try {
    // This handler throws ContinueAt for a bad file mode, so the exception leaves fail() before
    // failUnskippable() reaches its own throw.
    h.program.failUnskippable({FailureKind::Programming, err::kBadFileMode, ErrorLocation::SendRecord});
    ADD_FAILURE() << "returned";
  } catch (const ContinueAt& c) {
    EXPECT_EQ(c.next, Next::MainMenu);
  }
}

// The repeated note does not directly follow its first copy, so comparing with the last note alone
// would not pass: the whole list has to be searched. The empty note is dropped, and the others
// keep the order in which they first came.
TEST(ErrorTrap, ExitNotesAreKeptOnceEach) {
  Headless h;
  for (const char* note : {"the port went away", "", "the trace stopped", "the port went away"})
    h.program.noteForExit(note);
  EXPECT_EQ(h.program.exitNotes, (std::vector<std::string>{"the port went away", "the trace stopped"}));
}

}  // namespace
}  // namespace trp520
