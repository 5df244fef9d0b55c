/*
 * Stands between the commands and the file store: names go in, data sets or bytes come out, and a
 * failure is said through say before the caller gets an empty optional or false. A caller
 * therefore only picks its exit status and adds no message of its own. Named files are read
 * through readFile, whose bytes readRawDataFile parses without judging them and loadDataSet also
 * checks for refusals. The two note functions report on data that loaded well and change nothing
 * in it.
 */
#include "commands/data_set_files.h"

#include <istream>
#include <ostream>

#include "commands/terminal_text.h"
#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "dataset/field_model.h"
#include "dataset/loading.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "program/failure_advice.h"

namespace trp520::commands {
namespace {

// Only trailing spaces go, so the colon in failureText follows the text directly. The empty test
// must come first: back() on an empty string is undefined, and a string of spaces alone ends up
// empty.
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// "Erro n na linha m: " and what to do about it, in a command's words.
std::string failureText(const Failure& f) { return trimmed(errorLineText(f)) + ": " + failureAdvice(f, Audience::Command); }

std::optional<std::string> readFile(CommandContext& ctx, const Command& cmd, const std::string& name,
                                    std::size_t limit = kDataFileReadLimit) {
  ReadResult file = ctx.files.read(name, limit);
  // Taken before the general case, so that a missing file gets plain words instead of an error
  // number and advice.
  if (file.error == err::kFileNotFound) {
    say(ctx, cmd, name + ": arquivo nao existe");
    return std::nullopt;
  }
  if (file.error != 0) {
    say(ctx, cmd,
        name + ": " + failureText(fileFailure(FailureKind::Loading, file.error, ErrorLocation::LoadOpen, ctx.files, name)));
    return std::nullopt;
  }
  // The move is needed: a member of a local is not moved by a plain return, and the whole file
  // would be copied.
  return std::move(file.bytes);
}

}  // namespace

void noteChannelsLeftOut(CommandContext& ctx, const Command& cmd, const std::string& name, const DataSetState& data,
                         std::string_view where) {
  const std::vector<int> beyond = channelsBeyondConfiguration(data);
  if (beyond.empty()) return;
  std::string list;
  // The separator goes before each number but the first, so 21 and 98 give "21, 98".
  for (int k : beyond) list += (list.empty() ? "" : ", ") + std::to_string(k);
  say(ctx, cmd,
      name + ": canais " + list + " alem da configuracao de " + std::to_string(data.channelCount) + " canais ficam fora " +
          std::string(where));
}

// The two checks are independent, so a data set can get no line, one or both.
void noteDividerChecks(CommandContext& ctx, const Command& cmd, const std::string& name, const DividerCheck& check) {
  if (!check.oscillatorOk) say(ctx, cmd, name + ": " + std::string(kOscillatorCheckWarning));
  if (!check.ifOk) say(ctx, cmd, name + ": " + std::string(kIfCheckWarning));
}

// Only the message is escaped; the line end is added after it, so it stays a real one.
void say(CommandContext& ctx, const Command& cmd, const std::string& message) {
  ctx.err << "trp520 " << cmd.name << ": " << terminalText(message) << "\n";
}

std::optional<RawDataFile> readRawDataFile(CommandContext& ctx, const Command& cmd, const std::string& name) {
  const std::optional<std::string> bytes = readFile(ctx, cmd, name);
  if (!bytes) return std::nullopt;
  RawDataFile raw;
  // Emptied before the read, so that words the file does not give have a known state.
  clearDataMemory(raw.image);
  const DataFileReadResult r = readDataFile(*bytes, raw.image);
  if (r.error != 0) {
    say(ctx, cmd, name + ": " + failureText(dataFileFailure(r.problem)));
    return std::nullopt;
  }
  raw.date = r.date;
  raw.time = r.time;
  raw.records = r.records;
  return raw;
}

// Both ways of taking the words start with loadDataFile, which finds damage and refusals; AsRead
// then parses the same bytes again and puts the unaltered words in place of the loaded ones.
std::optional<DataSetState> loadDataSet(CommandContext& ctx, const Command& cmd, const std::string& name,
                                        FileWords words) {
  const std::optional<std::string> bytes = readFile(ctx, cmd, name);
  if (!bytes) return std::nullopt;
  DataFileLoad load = loadDataFile(*bytes);
  switch (load.outcome) {
    case DataFileLoad::Outcome::Accepted: break;
    case DataFileLoad::Outcome::Damaged:
      say(ctx, cmd, name + ": " + failureText(dataFileFailure(load.problem)));
      return std::nullopt;
    case DataFileLoad::Outcome::NoConfiguration:
      // Leaves the switch, not the function: the AsRead block below settles the configuration.
      if (words == FileWords::AsRead) break;
      // The screens would ask for the configuration here; a command cannot.
      say(ctx, cmd, name + ": arquivo sem configuracao de canais (escolher 2, 8, 20 ou 99 canais com \"E\" e gravar)");
      return std::nullopt;
    case DataFileLoad::Outcome::Refused:
      say(ctx, cmd, name + ": " + std::string(loadRefusalText(load.refusal)));
      return std::nullopt;
  }
  if (words == FileWords::AsRead) {
    // The words as the file holds them, word 3 too (the load gives a
    // remote radio's word 3 the channels of its rule).
    DataMemory image;
    clearDataMemory(image);
    const DataFileReadResult r = readDataFile(*bytes, image);
    // Accepted and NoConfiguration are the only outcomes that get this far.
    const bool configured = load.outcome == DataFileLoad::Outcome::Accepted;
    if (!configured) {
      // The load ended at NoConfiguration, not at Refused, so this path asks for the refusal
      // itself; without it an incompatible file would be taken as 99 channels.
      if (const LoadRefusal refusal = loadRefusal(image); refusal != LoadRefusal::None) {
        say(ctx, cmd, name + ": " + std::string(loadRefusalText(refusal)));
        return std::nullopt;
      }
      say(ctx, cmd, name + ": o arquivo nao indica a configuracao (2, 8, 20 ou 99 canais): tomado como foi lido "
                           "do radio, com 99 canais");
    }
    takeLoadedData(load.data, image, configured ? load.data.channelCount : layout::kLastChannel, r.date, r.time);
  }
  load.data.memoryFileName = name;
  load.data.memoryLoaded = true;
  return std::move(load.data);
}

bool readInput(CommandContext& ctx, const Command& cmd, const std::string& name, std::size_t limit,
               const std::function<bool(std::string_view)>& take) {
  // A file arrives in one piece, so the answer of take has nothing left to stop and is ignored.
  if (name != "-") {
    const std::optional<std::string> bytes = readFile(ctx, cmd, name, limit);
    if (bytes) take(*bytes);
    return bytes.has_value();
  }
  std::string piece(64 * 1024, '\0');
  // The last read usually falls short and fails the stream, yet its bytes count: 70000 bytes come
  // as 65536 and then 4464. The gcount test lets that last piece through; the next read gets 0 and
  // ends the loop.
  while (ctx.in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || ctx.in.gcount() > 0) {
    if (!take(std::string_view(piece).substr(0, static_cast<std::size_t>(ctx.in.gcount())))) return true;
  }
  // Tests bad() and not fail(), which a normal end of input sets too. Pieces may already have gone
  // to take when this returns false.
  if (ctx.in.bad()) {
    say(ctx, cmd, "entrada padrao: falha na leitura");
    return false;
  }
  return true;
}

bool writeOutput(CommandContext& ctx, const Command& cmd, const std::string& name, const std::string& bytes) {
  const int e = ctx.files.writeReplacing(name, bytes);
  if (e == 0) return true;
  say(ctx, cmd, name + ": " + failureText(fileFailure(FailureKind::Saving, e, ErrorLocation::SaveWrite, ctx.files, name)));
  return false;
}

// Looks only at the name and writes nothing. The answer holds for this moment, so the result of
// writeOutput must still be checked.
bool canWriteOutput(CommandContext& ctx, const Command& cmd, const std::string& name) {
  int number = 0;
  switch (ctx.files.kind(name)) {
    case NameKind::File:
    case NameKind::Missing:
    // Unknown passes too, leaving it to the write itself to succeed or give the real error.
    case NameKind::Unknown: return true;
    case NameKind::NoDirectory: number = err::kPathNotFound; break;
    case NameKind::Directory:
    case NameKind::NotAFile: number = err::kPathFileAccess; break;
    case NameKind::BadName: number = err::kBadFileName; break;
  }
  say(ctx, cmd, name + ": " + failureText(fileFailure(FailureKind::Saving, number, ErrorLocation::SaveWrite, ctx.files, name)));
  return false;
}

}  // namespace trp520::commands
