/*
 * Turns a failure during a transfer into a jump: each handler leaves by throwing, either
 * ContinueAt with the place to go on from or StepFailed with the failure, so control does not
 * return to the operation that failed.
 */
#include "radiolink/transfer_handlers.h"

#include "console/prompts.h"
#include "platform/error_numbers.h"
#include "program/program.h"
#include "program/run_error.h"
#include "radiolink/accept_received_data.h"

namespace trp520 {

void transmitErrorHandler(Program&, const Failure& f) {
  if (f.number == err::kBadFileNameOrNumber || f.number == err::kBadFileMode) throw ContinueAt{Next::MainMenu};
  throw StepFailed{f};
}

void receiveErrorHandler(Program& p, const Failure& f) {
  switch (f.number) {
    case err::kBadFileNameOrNumber:
    case err::kBadFileMode:
      // The port is gone; what was read is kept and accepted.
      backUpReadImage(p);
      commitReceivedData(p.state);
      // acceptReceivedData runs to its end before the throw; its result chooses where the program
      // continues.
      throw ContinueAt{acceptReceivedData(p)};
    case err::kSubscriptOutOfRange:
      p.con.endLine();
      p.con.endLine();
      p.con.writeAtColumn(15, "******    RADIO NAO FOI PROGRAMADO    ******");
      p.con.endLine();
      waitOptionIgnored(p.con);
      throw ContinueAt{Next::MainMenu};
    default: throw StepFailed{f};
  }
}

}  // namespace trp520
