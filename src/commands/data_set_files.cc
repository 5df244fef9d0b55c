#include "commands/data_set_files.h"

#include <iterator>
#include <ostream>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "dataset/loading.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "program/run_error.h"
#include "shell/failure_report.h"

namespace trp520::commands {
namespace {

// Location of the save's write ("Erro n na linha m"), as "G" reports it.
constexpr int kWriteLocation = 251;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// "Erro n na linha m: " and what the screen advises for it.
std::string failureText(int number, int location) {
  return trimmed(errorLineText(number, location)) + ": " + failureAdvice(StepFailed{number, location, 0}, MenuChoice::Edit);
}

std::optional<std::string> readFile(CommandContext& ctx, const Command& cmd, const std::string& name) {
  ReadResult file = ctx.files.read(name);
  if (file.error == err::kFileNotFound) {
    say(ctx, cmd, name + ": arquivo nao existe");
    return std::nullopt;
  }
  if (file.error != 0) {
    say(ctx, cmd, name + ": " + failureText(file.error, kLoadOpenLocation));
    return std::nullopt;
  }
  return std::move(file.bytes);
}

}  // namespace

void say(CommandContext& ctx, const Command& cmd, const std::string& message) {
  ctx.err << "trp520 " << cmd.name << ": " << message << "\n";
}

std::optional<RawDataFile> readRawDataFile(CommandContext& ctx, const Command& cmd, const std::string& name) {
  const std::optional<std::string> bytes = readFile(ctx, cmd, name);
  if (!bytes) return std::nullopt;
  RawDataFile raw;
  clearDataMemory(raw.image);
  const DataFileReadResult r = readDataFile(*bytes, raw.image);
  if (r.error != 0) {
    say(ctx, cmd, name + ": " + failureText(r.error, loadProblemLocation(r.problem)));
    return std::nullopt;
  }
  raw.date = r.date;
  raw.time = r.time;
  raw.records = r.records;
  return raw;
}

std::optional<DataSetState> loadDataSet(CommandContext& ctx, const Command& cmd, const std::string& name) {
  const std::optional<std::string> bytes = readFile(ctx, cmd, name);
  if (!bytes) return std::nullopt;
  DataFileLoad load = loadDataFile(*bytes);
  switch (load.outcome) {
    case DataFileLoad::Outcome::Accepted: break;
    case DataFileLoad::Outcome::Damaged: say(ctx, cmd, name + ": " + failureText(load.error, load.location)); return std::nullopt;
    // The screens would ask for the configuration here; a command cannot.
    case DataFileLoad::Outcome::NoConfiguration:
      say(ctx, cmd, name + ": arquivo sem configuracao de canais (escolher 2, 8, 20 ou 99 canais com \"E\" e gravar)");
      return std::nullopt;
    case DataFileLoad::Outcome::Refused:
      say(ctx, cmd, name + ": " + std::string(loadRefusalText(load.refusal)));
      return std::nullopt;
  }
  load.data.memoryFileName = name;
  load.data.memoryLoaded = true;
  return std::move(load.data);
}

std::optional<std::string> readInput(CommandContext& ctx, const Command& cmd, const std::string& name) {
  if (name != "-") return readFile(ctx, cmd, name);
  std::string bytes((std::istreambuf_iterator<char>(ctx.in)), std::istreambuf_iterator<char>());
  if (ctx.in.bad()) {
    say(ctx, cmd, "entrada padrao: falha na leitura");
    return std::nullopt;
  }
  return bytes;
}

bool writeOutput(CommandContext& ctx, const Command& cmd, const std::string& name, const std::string& bytes) {
  const int e = ctx.files.writeReplacing(name, bytes);
  if (e == 0) return true;
  say(ctx, cmd, name + ": " + failureText(e, kWriteLocation));
  return false;
}

bool canWriteOutput(CommandContext& ctx, const Command& cmd, const std::string& name) {
  int number = 0;
  switch (ctx.files.kind(name)) {
    case NameKind::File:
    case NameKind::Missing:
    case NameKind::Unknown: return true;
    case NameKind::NoDirectory: number = err::kPathNotFound; break;
    case NameKind::Directory:
    case NameKind::NotAFile: number = err::kPathFileAccess; break;
    case NameKind::BadName: number = err::kBadFileName; break;
  }
  say(ctx, cmd, name + ": " + failureText(number, kWriteLocation));
  return false;
}

}  // namespace trp520::commands
