/*
 * Runs the print command through CommandHarness on fixture data files and compares its exit
 * status, its messages and what reached the printer. One table covers the outcomes of a print, one
 * test compares a whole listing byte for byte, and one covers usage errors and help. Spooler cases
 * need no real lp: StandInSpooler puts a shell script in its place by changing PATH. That variable
 * belongs to the whole process, so two such cases cannot run at once in it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/command_harness.h"
#include "tests/support/temp_dir.h"

namespace trp520::commands {
namespace {

using testing::CommandHarness;
using testing::TempDir;

// Read as binary, so that the CR LF pairs withWord searches for, and the exact bytes of a listing,
// come through unchanged.
std::string fixture(const std::string& name) {
  std::ifstream f(std::string(TRP520_SOURCE_DIR) + "/tests/fixtures/report/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// plain.dat with one word of record 0 (word `index`, 0 to 11) replaced.
std::string withWord(int index, const std::string& nibbles) {
  std::string text = fixture("plain.dat");
  // The marker is five characters long, so record0 is the offset of the first word's first
  // character. Each word takes two: index 3 replaces the characters at record0 + 6 and + 7, and
  // `nibbles` must be two characters long to leave the others where they were.
  const std::size_t record0 = text.find("\r\n 0 ") + 5;
  text.replace(record0 + 2 * static_cast<std::size_t>(index), 2, nibbles);
  return text;
}

// The spooler's commands, for a test: PATH names only a directory of
// stand-ins while it lives (or nothing at all, for a machine without a
// spooler).
class StandInSpooler {
 public:
  // With nullopt the directory stays empty, so no lp can be found. A body runs under /bin/sh with
  // the same narrowed PATH: it has to name programs by their full path, as /bin/cat, or use what
  // the shell has built in.
  explicit StandInSpooler(const std::optional<std::string>& lpBody) {
    // Copied into a string at once, because the setenv below may invalidate the pointer getenv
    // gave.
    if (const char* p = ::getenv("PATH")) old_ = p;
    if (lpBody) {
      dir_.write("lp", "#!/bin/sh\n" + *lpBody + "\n");
      ::chmod((dir_.path() / "lp").c_str(), 0755);
    }
    ::setenv("PATH", dir_.path().c_str(), 1);
  }
  // The body runs before the members are destroyed, so PATH is back before dir_ goes away.
  ~StandInSpooler() {
    if (old_) ::setenv("PATH", old_->c_str(), 1);
    else ::unsetenv("PATH");
  }
  StandInSpooler(const StandInSpooler&) = delete;
  StandInSpooler& operator=(const StandInSpooler&) = delete;
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  // Empty when PATH was not set at all, which the destructor restores by unsetting it rather than
  // by setting an empty one.
  std::optional<std::string> old_;
};

// The exit statuses: 0 when the printer took the listing, 1 when it was
// not ready (no spooler, a queue it does not know, nowhere to write), 3
// for a data file that cannot be printed, with the screens' messages.
TEST(PrintCommand, ExitStatusAndReason) {
  struct Case {
    const char* what;
    std::vector<std::string> args;          // after "print"; OUT stands for a path in a fresh directory
    std::optional<std::string> lp;          // a stand-in lp, or nullopt for none; unset: the machine's own
    // Separates the two meanings of an empty lp: with true, PATH leads to no lp; with false, PATH
    // is left alone. The checks after the run also take a success with false to be the PDF case.
    bool standIn;
    std::string dataFile;                   // written as B20.DAT (empty: none)
    int status;
    std::string err;
  };
  const std::string plain = fixture("plain.dat");
  const std::string notReady = "trp520 print: ? A impressora nao esta pronta\n";
  // The scripts read the whole job before they exit, so a refusal reaches the command as an exit
  // status and a message, not as a broken pipe. In the "text queue unknown" case printf turns \033
  // into an escape character; the expected text has "?" in its place and stops before the second
  // line, "more".
  const Case cases[] = {
      {"accepted by the spooler", {"B20.DAT", "--printer", "lp:office"}, "/bin/cat > /dev/null", true, plain, 0, ""},
      {"accepted as a text job", {"B20.DAT", "--printer=text:office"}, "/bin/cat > /dev/null", true, plain, 0, ""},
      {"spooler missing", {"B20.DAT"}, std::nullopt, true, plain, 1,
       notReady + "o spooler (lp) nao pode ser iniciado: o CUPS esta instalado?\n"},
      {"queue unknown", {"--printer", "lp:nada", "B20.DAT"},
       "/bin/cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1", true, plain, 1,
       notReady + "a fila nada recusou o trabalho: lp: The printer or class does not exist. (lpstat -p mostra as filas)\n"},
      {"text queue unknown", {"B20.DAT", "--printer", "text:nada"},
       R"(/bin/cat > /dev/null; printf 'lp: Unknown\033[2J destination "nada".\nmore\n' >&2; exit 1)", true, plain, 1,
       notReady + "a fila nada recusou o trabalho: lp: Unknown?[2J destination \"nada\". (lpstat -p mostra as filas)\n"},
      {"no default printer", {"B20.DAT", "--printer", "text"}, "/bin/cat > /dev/null; exit 1", true, plain, 1,
       notReady + "a impressora padrao do spooler recusou o trabalho (lp terminou com o codigo 1) (lpstat -p mostra as filas)\n"},
      {"PDF written", {"B20.DAT", "--printer", "OUT/l.pdf"}, {}, false, plain, 0, ""},
      {"PDF into a missing directory", {"B20.DAT", "--printer", "OUT/no/l.pdf"}, {}, false, plain, 1,
       notReady + "OUT/no/l.pdf: o diretorio ou o dispositivo nao existe ou nao responde\n"},
      {"file missing", {"B20.DAT", "--printer", "OUT/l.pdf"}, {}, false, "", 3,
       "trp520 print: B20.DAT: ? Arquivo selecionado para impressao nao existe\n"},
      {"not a file of this radio", {"B20.DAT", "--printer", "OUT/l.pdf"}, {}, false, withWord(3, "45"), 3,
       "trp520 print: B20.DAT: ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520\n"},
      {"invalid control data", {"B20.DAT", "--printer", "OUT/l.pdf"}, {}, false, withWord(10, "00"), 3,
       "trp520 print: B20.DAT: ARQUIVO COM DADOS DE CONTROLE INVALIDOS\n"},
      {"no configuration", {"B20.DAT", "--printer", "OUT/l.pdf"}, {}, false, withWord(3, "06"), 3,
       "trp520 print: B20.DAT: o arquivo nao diz a configuracao (2, 8, 20 ou 99 canais); "
       "abrir com \"E\" e gravar com \"G\"\n"},
      {"malformed", {"B20.DAT", "--printer", "OUT/l.pdf"}, {}, false, plain.substr(0, plain.size() - 10), 3,
       "trp520 print: B20.DAT: Erro 5 na linha 209\n"
       "Arquivo de dados danificado ou incompleto: usar uma copia ou outro arquivo.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness and output directory for each case: "file missing" relies on no B20.DAT being
    // left from the case before, and the l.pdf check on no earlier PDF.
    CommandHarness h;
    TempDir out;
    if (!c.dataFile.empty()) h.dir.write("B20.DAT", c.dataFile);
    std::vector<std::string> args{"print"};
    const std::string outDir = out.path().string();
    for (std::string a : c.args) {
      if (const auto at = a.find("OUT"); at != std::string::npos) a.replace(at, 3, outDir);
      args.push_back(a);
    }
    // Declared outside the if so that the changed PATH lasts through h.run; it is restored at the
    // end of each turn of the loop.
    std::optional<StandInSpooler> spooler;
    if (c.standIn) spooler.emplace(c.lp);
    const auto r = h.run(args);
    EXPECT_EQ(r.status, c.status);
    std::string err = c.err;
    for (std::size_t at; (at = err.find("OUT")) != std::string::npos;) err.replace(at, 3, outDir);
    EXPECT_EQ(r.err, err);
    // The listing goes to the printer and messages to standard error, so standard output stays
    // empty even on success.
    EXPECT_EQ(r.out, "");
    if (c.status != 0) {
      EXPECT_FALSE(out.exists("l.pdf")) << "nothing is left of a listing that did not print";
    } else if (!c.standIn) {
      EXPECT_EQ(out.read("l.pdf").substr(0, 5), "%PDF-");
    }
  }
}

// The listing is the one "P" prints: into a file, the exact bytes.
TEST(PrintCommand, PrintsTheListingOfP) {
  CommandHarness h;
  h.dir.write("B20.DAT", fixture("plain.dat"));
  TempDir out;
  // The name does not end in .pdf, so the path takes the raw printer bytes, which can be compared
  // with the fixture.
  const auto r = h.run({"print", "B20.DAT", "--printer", (out.path() / "l.prn").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(out.read("l.prn"), fixture("plain.prn"));
}

// A.DAT and B.DAT are never written, yet status 2 is expected and not the 3 of a missing file: the
// arguments are judged before a file is opened.
TEST(PrintCommand, UsageErrorsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"print"}, 2, "trp520 print: missing FILE\nTry 'trp520 print --help'.\n"},
      {{"print", "A.DAT", "B.DAT"}, 2, "trp520 print: unexpected argument: B.DAT\nTry 'trp520 print --help'.\n"},
      {{"print", "--copies", "2", "A.DAT"}, 2, "trp520 print: unknown option: --copies\nTry 'trp520 print --help'.\n"},
      {{"print", "--help"}, 0, ""},
  };
  for (const auto& c : cases) {
    CommandHarness h;
    const auto r = h.run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
  CommandHarness h;
  const std::string help = h.run({"print", "-h"}).out;
  EXPECT_TRUE(help.starts_with("Usage: trp520 print FILE [--printer DEST]\n")) << help;
  // The blank after each number matters: without it "\n  1" would also be found in the line of
  // 130, and a missing status 1 would go unnoticed.
  for (const char* status : {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  130 "})
    EXPECT_NE(help.find(status), std::string::npos) << status;
}

}  // namespace
}  // namespace trp520::commands
