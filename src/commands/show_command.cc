// trp520 show FILE [--words]: the listing of a data file, or its words.
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "codec/cp437.h"
#include "codec/text_screen.h"
#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "datamemory/layout.h"
#include "report/listing.h"
#include "report/plain_text_sink.h"

namespace trp520::commands {
namespace {

// Writes a data file to standard output in one of two forms. The listing loads the file as a
// checked data set and passes the pieces of the report through a sink that turns them into plain
// text. The word dump reads the raw file instead, without those checks, and formats the records
// found in it one by one. In both forms a file that cannot be loaded gives status 1 before any
// output is made.
constexpr int kExitUnreadable = 1;

constexpr OptionInfo kWords{"words", 0, "", "the file's words instead: header, each channel's 12 words, the comment"};
constexpr std::string_view kOperands[] = {"FILE"};
constexpr CommandOption kOptions[] = {{&kWords}};

// One record: its number, the words it holds, and their values.
std::string recordLine(const DataMemory& m, int k) {
  // Holds the record's heading first and then each word in turn. Record 7 starts at 12 * 7 = 84,
  // so its heading is " 7 (  84-  95):", 15 characters.
  char line[32];
  const int first = 12 * k;
  std::snprintf(line, sizeof line, "%2d (%4d-%4d):", k, first, first + 11);
  std::string out = line;
  for (int i = first; i < first + 12; ++i) {
    // The cast gives %d the int it expects whatever type the memory's elements have; three places
    // hold any value up to 255, which keeps the columns of successive records aligned.
    std::snprintf(line, sizeof line, " %3d", static_cast<int>(m[i]));
    out += line;
  }
  return out + "\n";
}

int showWords(CommandContext& ctx, const std::string& name) {
  const std::optional<RawDataFile> raw = readRawDataFile(ctx, kShowCommand, name);
  if (!raw) return kExitUnreadable;
  ctx.out << "data " << cp437::toUtf8(raw->date) << "  hora " << cp437::toUtf8(raw->time) << "\n";
  // Only the records named by the reader are printed, so the image's words for other channels do
  // not appear as if the file had held them.
  for (int k : raw->records) ctx.out << recordLine(raw->image, k);
  // The range shown includes its last word, hence the - 1: a comment of 80 characters starting at
  // word s ends at s + 79.
  ctx.out << "comentario (" << layout::kCommentStart << "-" << layout::kCommentStart + layout::kCommentLength - 1
          << "): \"" << cp437::toUtf8(layout::comment(raw->image)) << "\"\n";
  return kExitOk;
}

// The listing of "P" as plain text (report/plain_text_sink.h).
int showListing(CommandContext& ctx, const std::string& name) {
  // Asks for the words as they were read, unlike "trp520 set", which loads with the default.
  const std::optional<DataSetState> data = loadDataSet(ctx, kShowCommand, name, FileWords::AsRead);
  if (!data) return kExitUnreadable;
  // The sink gathers the listing's thousands of small pieces as they are
  // made and writes them out in one, so standard output is called once.
  PlainTextSink text(ctx.out);
  // The callback holds the sink by reference and passes control pieces by a separate call, so that
  // the sink can tell printer bytes from the text of the listing. The sink must stay open until
  // writeListing has returned, since the last pieces arrive just before that.
  writeListing(*data, name, [&text](ListingPiece::Kind kind, std::string_view bytes) {
    if (kind == ListingPiece::Kind::Control) {
      text.control(bytes);
    } else {
      text.write(bytes);
    }
  });
  // A stream that fails is told once, here.
  if (text.close() != 0) {
    say(ctx, kShowCommand, "saida padrao: a listagem nao pode ser escrita");
    return kExitUnreadable;
  }
  return kExitOk;
}

int runShow(const Arguments& args, CommandContext& ctx) {
  const std::string& name = args.operands.front();
  return args.has(kWords) ? showWords(ctx, name) : showListing(ctx, name);
}

}  // namespace

const Command kShowCommand{
    .name = "show",
    .summary = "write the listing of a data file (or its words) to standard output",
    .operands = kOperands,
    .details =
        "The listing is the one \"P\" prints: the file name with the date and time of\n"
        "the data set, the comment, every radio parameter and one line per channel in\n"
        "use, the same lines without the printer's control bytes and form feed, with\n"
        "plain line ends, in UTF-8. A file is read as \"E\" reads it: one that the\n"
        "screens would refuse (another radio variant, unusable control data) is not\n"
        "listed; one that names no configuration (a backup of a radio that named\n"
        "none) is listed as it is, as of 99 channels.\n"
        "\n"
        "--words prints what the file holds, for looking into a file or a cable: the\n"
        "date and time, each record (0 the header words 0-11, then each channel in use\n"
        "with its words 12k to 12k+11) with its words as numbers 0 to 255, and the 80\n"
        "characters of the comment. It shows any file the reader can read, also one\n"
        "the listing refuses.\n"
        "\n"
        "Exit status: 0 shown; 1 the file cannot be read or is refused (why, on\n"
        "standard error); 2 a usage error.\n",
    .options = kOptions,
    .run = runShow,
};

}  // namespace trp520::commands
