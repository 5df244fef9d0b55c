/*
 * Brings a named data file into memory for a command and writes one back, turning each failure
 * into a line on ctx.err. readDataSet goes through fixed stages, namely the file, its records, the
 * configuration and the refusals of the load, and stops at the first that fails. canWriteDataFile
 * asks about the target without touching it, and writeDataSet does the write; both report under
 * the same save location.
 */
#include "commands/data_file_input.h"

#include <ostream>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "editor/loaded_data_set.h"
#include "platform/clock.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "shell/failure_report.h"

namespace trp520::commands {

namespace {

// The save's error location, for its advice (shell/failure_report.h).
constexpr int kSaveLocation = 251;

void say(CommandContext& ctx, std::string_view command, const std::string& name, std::string_view text) {
  ctx.err << "trp520 " << command << ": " << name << ": " << text << "\n";
}

// `choice` selects the advice for the step that failed: loads pass ProgramRadio and saves pass
// Save.
void sayFailure(CommandContext& ctx, std::string_view command, const std::string& name, int number, int location,
                MenuChoice choice) {
  say(ctx, command, name,
      failureAdvice(StepFailed{number, location}, choice) + " (" + errorLineText(number, location) + ")");
}

}  // namespace

std::optional<DataMemory> readDataSet(CommandContext& ctx, std::string_view command, const std::string& name) {
  const ReadResult file = ctx.files.read(name);
  if (file.error == err::kFileNotFound) {
    say(ctx, command, name, "arquivo nao existe");
    return std::nullopt;
  }
  if (file.error != 0) {
    sayFailure(ctx, command, name, file.error, kLoadOpenLocation, MenuChoice::ProgramRadio);
    return std::nullopt;
  }
  DataMemory m;
  clearDataMemory(m);
  const DataFileReadResult r = readDataFile(file.bytes, m);
  if (r.error != 0) {
    sayFailure(ctx, command, name, r.error, loadProblemLocation(r.problem), MenuChoice::ProgramRadio);
    return std::nullopt;
  }
  // The low four bits hold the variant and the configuration starts at 16, so 6 names no
  // configuration while 16 + 6 = 22 does.
  if (m[layout::kVariantConfig] <= 15) {
    say(ctx, command, name,
        "o arquivo nao indica a configuracao (2, 8, 20 ou 99 canais): abrir com \"E\" no trp520 e gravar com \"G\"");
    return std::nullopt;
  }
  deriveChannelCount(m);  // the remote rule, as the configuration step applies it
  if (const LoadRefusal refusal = loadRefusal(m); refusal != LoadRefusal::None) {
    say(ctx, command, name, loadRefusalText(refusal));
    return std::nullopt;
  }
  return m;
}

bool canWriteDataFile(CommandContext& ctx, std::string_view command, const std::string& name) {
  int number = 0;
  switch (ctx.files.kind(name)) {
    case NameKind::File:
    case NameKind::Missing:
    // An unknown kind passes, which leaves it to the write itself to succeed or report the error.
    case NameKind::Unknown: return true;
    case NameKind::NoDirectory: number = err::kPathNotFound; break;
    case NameKind::Directory:
    case NameKind::NotAFile: number = err::kPathFileAccess; break;
    case NameKind::BadName: number = err::kBadFileName; break;
  }
  sayFailure(ctx, command, name, number, kSaveLocation, MenuChoice::Save);
  return false;
}

bool writeDataSet(CommandContext& ctx, std::string_view command, const std::string& name, const DataMemory& m) {
  const int e = ctx.files.writeReplacing(name, writeDataFile(m, name, ctx.clock.date(), ctx.clock.time()));
  if (e == 0) return true;
  sayFailure(ctx, command, name, e, kSaveLocation, MenuChoice::Save);
  return false;
}

}  // namespace trp520::commands
