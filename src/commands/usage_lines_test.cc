// The usage lines come from the tables of options and operands, and the
// README, the user guide's pages (docs/) and the manual page say the same:
// a line that is added to a table, or a table that changes, shows in every
// place or fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "dataset/field_descriptions.h"
#include "shell/options.h"
#include "tests/support/command_harness.h"

namespace trp520::commands {
namespace {

std::string sourceFile(const std::string& name) {
  std::ifstream in(std::string(TRP520_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text of one line of the manual page: a font macro's arguments joined
// (quotes group words), font changes dropped, "\-" as "-"; other lines as
// they stand.
std::string manText(const std::string& line) {
  std::string body = line;
  if (!line.empty() && line[0] == '.') {
    const std::size_t blank = line.find(' ');
    body.clear();
    if (blank != std::string::npos) {
      bool quoted = false;
      for (char c : line.substr(blank + 1)) {
        if (c == '"') quoted = !quoted;
        else if (c != ' ' || quoted) body += c;
      }
    }
  }
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body.compare(i, 2, "\\f") == 0 && i + 2 < body.size()) {
      i += 2;
    } else if (body.compare(i, 2, "\\-") == 0) {
      text += '-';
      ++i;
    } else {
      text += body[i];
    }
  }
  return text;
}

// The manual page's synopsis (its lines joined up to each ".br") and the
// tag line of each command under COMMANDS.
struct ManPage {
  std::vector<std::string> synopsis;
  std::set<std::string> commands;
};

ManPage readManPage() {
  ManPage page;
  std::istringstream in(sourceFile("docs/trp520.1"));
  std::string section, line, joined;
  bool tag = false;
  while (std::getline(in, line)) {
    if (line.starts_with(".SH ")) {
      if (section == "SYNOPSIS" && !joined.empty()) page.synopsis.push_back(joined);
      section = line.substr(4);
      continue;
    }
    if (section == "SYNOPSIS") {
      if (line == ".br") {
        page.synopsis.push_back(joined);
        joined.clear();
      } else {
        joined += (joined.empty() ? "" : " ") + manText(line);
      }
    } else if (section == "COMMANDS") {
      if (tag) page.commands.insert(manText(line));
      tag = line.starts_with(".TP");
    }
  }
  return page;
}

// The pages of the user guide that tell the commands, each read whole; a
// page that is missing fails.
std::string guidePages() {
  std::string text;
  for (const char* page : {"docs/radios.md", "docs/printing.md", "docs/spreadsheets-and-scripts.md"}) {
    const std::string body = sourceFile(page);
    EXPECT_FALSE(body.empty()) << page << " not found under " << TRP520_SOURCE_DIR;
    text += body;
  }
  return text;
}

// Whether `text` holds `line` whole: as a line of a code block, or in
// backticks.
bool holdsLine(const std::string& text, const std::string& line) {
  return text.find("    " + line + "\n") != std::string::npos || text.find("`" + line + "`") != std::string::npos;
}

TEST(UsageLines, FromTheTablesOfEachCommand) {
  struct Case {
    const char* command;
    const char* usage;
  };
  const Case cases[] = {
      {"help", "trp520 help [CMD]"},
      {"show", "trp520 show FILE [--words]"},
      {"diff", "trp520 diff A B"},
      {"new", "trp520 new -o FILE --band uhf|vhf|ns --channels 2|8|20|99 [--remote]"},
      {"get", "trp520 get FILE [KEY...]"},
      {"set", "trp520 set FILE KEY=VALUE... [-o OUT]"},
      {"export", "trp520 export FILE [-o OUT] [--dialect br|en] [--all]"},
      {"import", "trp520 import IN [--base FILE] -o OUT"},
      {"read",
       "trp520 read [--port DEVICE] [--no-backup] [--timeout SECONDS] [--wait SECONDS] [--trace FILE] "
       "[--label TEXT] [--first N] [--labels FILE] -o FILE"},
      {"program",
       "trp520 program FILE [--port DEVICE] [--verify] [--repeat] [--count N] [--log LOG] [--dialect br|en] "
       "[--no-backup] [--keep-old] [--timeout SECONDS] [--wait SECONDS] [--trace FILE] [--label TEXT] [--first N] "
       "[--labels FILE] [--label-comment]"},
      {"print", "trp520 print FILE [--printer DEST]"},
  };
  for (const auto& c : cases) {
    const Command* cmd = findCommand(c.command);
    ASSERT_NE(cmd, nullptr) << c.command;
    EXPECT_EQ(usageLine(*cmd), c.usage);
    testing::CommandHarness h;
    EXPECT_TRUE(h.run({c.command, "--help"}).out.starts_with("Usage: " + std::string(c.usage) + "\n")) << c.command;
  }
  EXPECT_EQ(synopsis(), (std::vector<std::string>{
                            "trp520 [--port DEVICE] [--printer DEST] [--trace FILE] [--no-backup]",
                            "trp520 --list-ports | --help | --version",
                            "trp520 CMD [options] [operands]",
                        }));
}

// trp520 help and trp520 --help begin with the same synopsis.
TEST(UsageLines, TheProgramsHelpBeginsWithItsSynopsis) {
  testing::CommandHarness h;
  EXPECT_TRUE(h.run({"help"}).out.starts_with(synopsisText() + "\n")) << h.run({"help"}).out;
  EXPECT_TRUE(usageText().starts_with(synopsisText()));
  EXPECT_TRUE(synopsisText().starts_with("Usage: trp520 [--port DEVICE]"));
}

// The program's synopsis on the README's front page, each command's usage
// line on the guide's page of that command.
TEST(UsageLines, TheReadmeTheGuideAndTheManualPageSayTheSame) {
  const std::string readme = sourceFile("README.md");
  ASSERT_FALSE(readme.empty()) << "README.md not found under " << TRP520_SOURCE_DIR;
  const std::string guide = guidePages();
  const ManPage man = readManPage();
  EXPECT_EQ(man.synopsis, synopsis());
  for (const std::string& line : synopsis()) EXPECT_TRUE(holdsLine(readme, line)) << line;
  std::set<std::string> usages;
  for (const Command* c : allCommands()) {
    usages.insert(usageLine(*c));
    EXPECT_TRUE(holdsLine(guide, usageLine(*c))) << usageLine(*c);
  }
  EXPECT_EQ(man.commands, usages);
}

// Every key of get, set and the data set's text is told in the table of
// the user guide's "Data sets from scripts" and the manual page's FIELDS.
TEST(UsageLines, EveryKeyIsInTheGuideAndTheManualPage) {
  const std::string guide = sourceFile("docs/spreadsheets-and-scripts.md");
  ASSERT_FALSE(guide.empty()) << "docs/spreadsheets-and-scripts.md not found under " << TRP520_SOURCE_DIR;
  std::string man;
  std::istringstream in(sourceFile("docs/trp520.1"));
  for (std::string line; std::getline(in, line);) man += manText(line) + "\n";
  std::vector<std::string> keys;
  for (HeaderField f : headerFields()) keys.emplace_back(describe(f).key);
  for (ControlField f : controlFields()) keys.emplace_back(describe(f).key);
  for (RadioField f : radioFields())
    if (f != RadioField::TxDisableTimer) keys.emplace_back(describe(f).key);
  for (ChannelField f : channelValueFields()) keys.push_back("canal.K." + std::string(describe(f).key));
  for (const std::string& key : keys) {
    EXPECT_NE(guide.find("`" + key + "`"), std::string::npos) << key;
    EXPECT_NE(man.find(key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace trp520::commands
