// The exchanges end to end: the real serial port adapter on one side of a
// pseudo-terminal, the simulated radio on the other, a headless console.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <sstream>

#include "codec/keys.h"
#include "datamemory/layout.h"
#include "doubles/scripted_terminal.h"
#include "platform/file_store.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/serial_trace.h"
#include "program/program.h"
#include "radiolink/codec.h"
#include "radiolink/exchange.h"
#include "radiolink/radio_on_pty.h"
#include "radiolink/simulated_radio.h"
#include "shell/program_loop.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using namespace std::chrono_literals;

// Keys from a script or from a pipe that stands for the keyboard (so the
// port's wait can watch it); keeps what the screen showed at every wait,
// mirror and beep.
class RigTerminal final : public Terminal {
 public:
  RigTerminal() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) std::abort();
    keyboardRead_ = fds[0];
    keyboardWrite_ = fds[1];
  }
  ~RigTerminal() override {
    ::close(keyboardRead_);
    ::close(keyboardWrite_);
  }
  // Keys typed on the "keyboard": seen by a serial read that waits.
  void typeOnKeyboard(const std::string& k) { (void)!::write(keyboardWrite_, k.data(), k.size()); }
  void watchKeyboard() { watched_ = true; }

  std::optional<std::string> readKey(const TextScreen& screen, std::chrono::microseconds timeout) override {
    waits.push_back(screen);
    timeouts.push_back(timeout);
    char c;
    if (::read(keyboardRead_, &c, 1) == 1) {
      if (c == keys::kBreak) throw BreakRequested{0};
      return std::string(1, c);
    }
    if (!script.empty()) {
      std::string k = script.front();
      script.pop_front();
      return k;
    }
    if (timeout.count() < 0) throw KeysExhausted{};
    return std::nullopt;
  }
  std::chrono::microseconds refresh(const TextScreen& screen) override {
    shown = screen;
    if (onRefresh) onRefresh(screen);
    return std::chrono::microseconds(0);
  }
  void beep() override { atBeeps.push_back(shown); }
  void dropTypeAhead() override {
    char c;
    while (::read(keyboardRead_, &c, 1) == 1) {
    }
  }
  int inputFd() const override { return watched_ ? keyboardRead_ : -1; }

  std::deque<std::string> script;
  // Called at every mirror of the screen (a transfer mirrors it before
  // every read of the line).
  std::function<void(const TextScreen&)> onRefresh;
  std::vector<TextScreen> waits;
  std::vector<std::chrono::microseconds> timeouts;  // of each wait, negative: without bound
  std::vector<TextScreen> atBeeps;
  TextScreen shown;

 private:
  int keyboardRead_, keyboardWrite_;
  bool watched_ = false;
};

// A clock that does not wait: it counts the pauses and can act in them.
class RigClock final : public Clock {
 public:
  std::string date() const override { return "12-22-2026"; }
  std::string time() const override { return "14:30:05"; }
  void pause(std::chrono::microseconds) override {
    ++pauses_;
    if (onPause) onPause(pauses_);
  }
  int pauses() const { return pauses_; }
  std::function<void(int pause)> onPause;

 private:
  int pauses_ = 0;
};

// Counts what the exchange asks of the port.
struct PortUse {
  int writes = 0;
  std::size_t bytesWritten = 0;
  std::size_t longestWrite = 0;
  PosixSerialPort::Counters sys;
};

class CountingPort final : public WrappedSerialPort<PosixSerialPort> {
 public:
  CountingPort(std::unique_ptr<PosixSerialPort> port, PortUse& use)
      : WrappedSerialPort(std::move(port)), use_(use) {}
  ~CountingPort() override { close(); }
  int write(std::string_view b) override {
    ++use_.writes;
    use_.bytesWritten += b.size();
    use_.longestWrite = std::max(use_.longestWrite, b.size());
    return port_->write(b);
  }
  void close() override {
    use_.sys = port_->counters();
    port_->close();
  }

 private:
  PortUse& use_;
};

struct RigRun {
  bool keysExhausted = false;
  bool broke = false;
  Next stoppedAt = Next::Exit;
  RunResult result;
};

class Rig {
 public:
  ~Rig() {
    if (host) host->stop();
  }

  void startRadio(SimulatedRadioSettings s, const DataMemory& eeprom) {
    radio = SimulatedRadio(std::move(s), eeprom);
    std::string why;
    PtyPeer::Options o;
    o.idleTimeout = 10s;  // a program that hangs is told, never a test
    host = RadioOnPty::start(radio, o, why);
    ASSERT_TRUE(host) << why;
    program.openSerial = [this](int& e, std::string& why2) -> std::unique_ptr<SerialPort> {
      auto port = PosixSerialPort::open(host->path(), &terminal, e, why2);
      if (!port) return nullptr;
      std::unique_ptr<SerialPort> counted = std::make_unique<CountingPort>(std::move(port), use);
      if (!trace) return counted;
      return std::make_unique<TracingSerialPort>(std::move(counted), trace, "pty");
    };
  }

  RigRun run(Next first) {
    RigRun r;
    try {
      r.result = runProgram(program, first);
    } catch (const KeysExhausted&) {
      r.keysExhausted = true;
    } catch (const BreakRequested&) {
      r.broke = true;
    }
    r.stoppedAt = program.current;
    if (host) host->stop();
    return r;
  }

  std::string at(const TextScreen& s, int row, int col, int len) const { return s.text(row, col, col + len - 1); }

  RigTerminal terminal;
  TextScreen screen;
  RigClock clock;
  testing::TempDir dir;
  FileStore files{dir.path()};
  Console con{screen, terminal};
  Program program{con, clock, files};
  ProgramState& state = program.state;
  SimulatedRadio radio;
  std::unique_ptr<RadioOnPty> host;
  PortUse use;
  std::shared_ptr<SerialTrace> trace;
};

// Every byte of the EEPROM set to something, with a header that makes a
// standard 99-channel UHF data set.
DataMemory filledImage(unsigned seed, int word10 = 49) {
  std::mt19937 rng(seed);
  DataMemory m;
  for (auto& w : m.w) w = static_cast<Word>(rng() % 256);
  m[layout::kVariantConfig] = 128 + layout::kVariantStandard;
  m[layout::kOscPrescaler] = static_cast<Word>(word10);
  m[layout::kIfMultiplier] = 18;
  return m;
}

DataMemory clearedOver(const DataMemory& header) {
  DataMemory m = header;
  clearDataMemory(m);
  return m;
}

// A data set in memory, ready for "T".
void loadDataSet(Rig& rig, const DataMemory& m) {
  rig.state.mem = m;
  rig.state.memoryLoaded = true;
  rig.state.menuChoice = MenuChoice::ProgramRadio;
  rig.terminal.script.push_back(" ");  // the key of the cable instructions
}

// "R" over the data set `previous` (its header words stay until the radio's arrive).
void prepareRead(Rig& rig, const DataMemory& previous) {
  rig.state.mem = previous;
  rig.state.memoryLoaded = true;
  rig.state.menuChoice = MenuChoice::ReadRadio;
  rig.state.memoryFileName = "OLD.DAT";
  rig.state.currentFileName = "NEW.DAT";
  rig.terminal.script.push_back(" ");
}

TEST(RadioLinkPty, ProgrammingLeavesTheDataMemoryInTheRadio) {
  Rig rig;
  const DataMemory m = filledImage(1);
  SimulatedRadioSettings s;
  s.answer = '7';  // a remote radio: its code goes into word 3
  rig.startRadio(s, DataMemory{});
  loadDataSet(rig, m);
  const RigRun r = rig.run(Next::ProgramRadio);

  EXPECT_TRUE(r.keysExhausted);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(rig.state.mem[layout::kVariantConfig], 128 + layout::kVariantRemote);
  DataMemory expected = m;
  expected[layout::kVariantConfig] = 128 + 7;
  EXPECT_EQ(rig.state.mem, expected);
  EXPECT_EQ(rig.radio.eeprom(), expected);
  EXPECT_EQ(rig.radio.scanTable(), buildScanTable(expected));
  EXPECT_EQ(rig.radio.counts().recordsAccepted, 162);
  EXPECT_EQ(rig.radio.counts().badRecords, 0);
  EXPECT_EQ(rig.radio.counts().last, SimulatedRadio::Outcome::Programmed);
  // One write per record, plus the call.
  EXPECT_EQ(rig.use.writes, 1 + 162);
  EXPECT_EQ(rig.use.longestWrite, 22u);
  // Two beeps around the closing pause, with the closing message shown.
  ASSERT_EQ(rig.terminal.atBeeps.size(), 2u);
  const TextScreen& end = rig.terminal.atBeeps[0];
  EXPECT_EQ(rig.at(end, 12, 19, 24), "Programando a partir da ");
  EXPECT_EQ(rig.at(end, 12, 46, 6), " 1272 ");
  EXPECT_EQ(rig.at(end, 13, 33, 13), "... executado");
  EXPECT_EQ(rig.clock.pauses(), 1);  // the beep pause only: no call was repeated
}

TEST(RadioLinkPty, ReadingGivesTheRadioImageInTheDataMemory) {
  struct Case {
    int word10;
    int group;
  };
  for (const Case c : {Case{49, 1}, Case{17, 5}}) {
    Rig rig;
    const DataMemory image = filledImage(2, c.word10);
    rig.startRadio({}, image);
    DataMemory previous = filledImage(3);
    previous[layout::kVariantConfig] = 16 + 6;  // 2 channels before the read
    prepareRead(rig, previous);
    const RigRun r = rig.run(Next::ReadRadio);

    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    EXPECT_EQ(rig.state.mem, image);
    EXPECT_TRUE(rig.state.memoryLoaded);
    EXPECT_EQ(rig.state.memoryDate, "12-22-2026");
    EXPECT_EQ(rig.state.memoryTime, "14:30:05");
    EXPECT_EQ(rig.state.referenceGroup, c.group);
    EXPECT_EQ(rig.state.channelCount, 99);  // the radio's configuration, not the old one
    EXPECT_FALSE(rig.state.pending.has_value());
    EXPECT_EQ(rig.radio.counts().echoErrors, 0);
    EXPECT_EQ(rig.radio.counts().last, SimulatedRadio::Outcome::Read);
    ASSERT_EQ(rig.terminal.atBeeps.size(), 2u);
    const TextScreen& end = rig.terminal.atBeeps[0];
    EXPECT_EQ(rig.at(end, 12, 21, 13), "Lendo memoria");
    EXPECT_EQ(rig.at(end, 12, 35, 6), " 1279 ");
    EXPECT_EQ(rig.at(end, 12, 41, 8), "do radio");
    EXPECT_EQ(rig.at(end, 13, 33, 13), "... executado");
    // One write per character sent: the call, 5 commands, 2 x 1280 echoes.
    EXPECT_EQ(rig.use.writes, 1 + 5 + 2560);
  }
}

TEST(RadioLinkPty, JNoiseBeforeEveryReplyIsSkipped) {
  SimulatedRadioSettings s;
  s.jsBeforeReply = 4;
  {
    Rig rig;
    const DataMemory m = filledImage(4);
    rig.startRadio(s, DataMemory{});
    loadDataSet(rig, m);
    rig.run(Next::ProgramRadio);
    EXPECT_EQ(rig.radio.eeprom(), rig.state.mem);
    EXPECT_EQ(rig.radio.counts().last, SimulatedRadio::Outcome::Programmed);
  }
  {
    Rig rig;
    const DataMemory image = filledImage(5);
    rig.startRadio(s, image);
    prepareRead(rig, image);
    rig.run(Next::ReadRadio);
    EXPECT_EQ(rig.state.mem, image);
    EXPECT_TRUE(rig.state.memoryLoaded);
  }
}

TEST(RadioLinkPty, HandshakeAnswers) {
  struct Case {
    int sixes;
    std::string others;
    char answer;
    int callPauses;
  };
  // "6" is asked again at once, anything else after a pause, and there is
  // no limit on the rounds; "@", "C", "A" and "B" are no errors here.
  const Case cases[] = {{500, "", 'J', 0}, {0, "x@CAB?", 'J', 6}, {3, "0", '7', 1}};
  for (const auto& c : cases) {
    Rig rig;
    SimulatedRadioSettings s;
    s.sixesFirst = c.sixes;
    s.othersFirst = c.others;
    s.answer = c.answer;
    rig.startRadio(s, DataMemory{});
    loadDataSet(rig, filledImage(6));
    rig.run(Next::ProgramRadio);
    EXPECT_EQ(rig.radio.counts().calls, c.sixes + static_cast<int>(c.others.size()) + 1);
    EXPECT_EQ(rig.clock.pauses(), c.callPauses + 1) << c.others;
    EXPECT_EQ(rig.radio.counts().last, SimulatedRadio::Outcome::Programmed);
    EXPECT_EQ(layout::get(rig.state.mem, layout::kVariant), c.answer == '7' ? 7 : 6);
  }
}

TEST(RadioLinkPty, AnIncompatibleRadioChangesNothing) {
  for (Next n : {Next::ProgramRadio, Next::ReadRadio}) {
    Rig rig;
    SimulatedRadioSettings s;
    s.answer = '5';
    rig.startRadio(s, filledImage(7));
    const DataMemory before = filledImage(8);
    if (n == Next::ProgramRadio)
      loadDataSet(rig, before);
    else
      prepareRead(rig, before);
    const RigRun r = rig.run(n);
    // Stopped in the "Opcao ignorada" wait after the message.
    EXPECT_EQ(r.stoppedAt, n);
    EXPECT_EQ(rig.at(rig.screen, 12, 15, 56), "ESTE RADIO NAO E COMPATIVEL COM O PROGRAMA DO TR 520/510");
    EXPECT_EQ(rig.at(rig.screen, 23, 16, 14), "Opcao ignorada");
    EXPECT_EQ(rig.state.mem, before);
    EXPECT_TRUE(rig.state.memoryLoaded);
    EXPECT_EQ(rig.radio.counts().recordsAccepted, 0);
  }
}

// The screen the last key before the one at `fromEnd` was read on.
const TextScreen& waitBefore(const Rig& rig, std::size_t fromEnd) {
  return rig.terminal.waits[rig.terminal.waits.size() - 1 - fromEnd];
}

TEST(RadioLinkPty, ErrorLettersShowTheirMessageAndGoBackToTheMenu) {
  struct Case {
    bool programming;
    int block, at;
    char letter;
    const char* message;
    const char* number;  // the progress number the message follows on row 12
  };
  const Case cases[] = {
      {true, 0, 8, 'A', "Erro de programacao", " 8 "},
      {true, 0, 0, '@', "Erro de consistencia de dados", " 0 "},
      {true, 3, 128, 'C', "Erro de comunicacao", " 896 "},
      {true, 2, 0, 'B', "Erro de leitura", " 512 "},       // block 2 is not block 1
      {true, 1, 8, 'A', "Erro de programacao", " 264 "},   // nor is the second record of block 1
      {false, 0, 10, '@', "Erro de consistencia de dados", " 4 "},
      {false, 2, 0, 'B', "Erro de leitura", " 512 "},
      {false, 0, 512, 'A', "Erro de programacao", " 255 "},  // the end-of-block answer
      {false, 1, 2, 'B', "Erro de leitura", " 256 "},        // block 1, but past its start
      {false, 4, 300, 'C', "Erro de comunicacao", " 1173 "},  // the high character of byte 150
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.programming ? "programming " : "reading ") + c.letter + " at " +
                 std::to_string(c.block) + "/" + std::to_string(c.at));
    Rig rig;
    SimulatedRadioSettings s;
    SimulatedRadioSettings::Fault f{c.block, c.at, c.letter};
    if (c.programming)
      s.recordFault = f;
    else
      s.readFault = f;
    rig.startRadio(s, filledImage(9));
    // Reading keeps the data set that was in memory before.
    const DataMemory before = filledImage(c.programming ? 9 : 31);
    if (c.programming)
      loadDataSet(rig, before);
    else
      prepareRead(rig, before);
    rig.terminal.script.push_back(" ");  // the key after the message
    const RigRun r = rig.run(c.programming ? Next::ProgramRadio : Next::ReadRadio);
    EXPECT_TRUE(r.keysExhausted);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    EXPECT_EQ(r.result.exitStatus, 0);
    const TextScreen& atKey = waitBefore(rig, 1);
    const int col = c.programming ? 46 : 35;
    const std::string number = c.number;
    const std::string message = c.message;
    EXPECT_EQ(rig.at(atKey, 12, col, static_cast<int>(number.size() + message.size())), number + message);
    const std::string advice = c.programming ? "O radio pode ter so parte dos dados" : "Leitura interrompida";
    EXPECT_EQ(rig.at(atKey, 13, 1, static_cast<int>(advice.size())), advice);
    EXPECT_EQ(rig.at(atKey, 23, 16, 14), "Opcao ignorada");
    EXPECT_EQ(rig.terminal.atBeeps.size(), 1u);  // the key wait's: no "... executado"
    EXPECT_EQ(rig.state.mem, before);
    EXPECT_TRUE(rig.state.memoryLoaded);
    EXPECT_FALSE(rig.state.pending.has_value());
    if (!c.programming) {
      EXPECT_EQ(rig.state.memoryFileName, "OLD.DAT");
    }
  }
}

TEST(RadioLinkPty, AOrBAtTheStartOfBlockOneEndsAfterBlockZero) {
  // Programming: the reply to the first record of block 1. A data set
  // that uses nothing beyond channel 20 is whole in such a radio; of one
  // that does, what was left out is said below "... executado" until a key.
  DataMemory fits = clearedOver(filledImage(11));
  for (int i = 0; i < layout::rxBase(21); ++i) fits[i] = filledImage(11)[i];
  struct Case {
    char letter;
    DataMemory data;
    const char* kept;  // nullptr: nothing is said
    const char* lost;
  };
  const Case cases[] = {
      {'A', filledImage(11), "o radio guardou so os canais 1 a 20;", "canais 21 a 99 e o comentario nao foram gravados"},
      {'B', filledImage(11), "o radio guardou so os canais 1 a 20;", "canais 21 a 99 e o comentario nao foram gravados"},
      {'A', fits, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    Rig rig;
    SimulatedRadioSettings s;
    s.oneBlockLetter = c.letter;
    const DataMemory blank = clearedOver(filledImage(10));
    rig.startRadio(s, blank);
    const DataMemory& m = c.data;
    loadDataSet(rig, m);
    rig.state.channelCount = 99;
    if (c.kept != nullptr) rig.terminal.script.push_back("z");  // the key that has read the note
    const RigRun r = rig.run(Next::ProgramRadio);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    for (int i = 0; i < 1280; ++i) ASSERT_EQ(rig.radio.eeprom()[i], i < 256 ? m[i] : blank[i]) << i;
    ASSERT_EQ(rig.terminal.atBeeps.size(), 2u);
    const TextScreen& shown = rig.terminal.atBeeps[0];
    EXPECT_EQ(rig.at(shown, 12, 46, 5), " 256 ");
    EXPECT_EQ(rig.at(shown, 13, 33, 13), "... executado");
    ASSERT_GE(rig.terminal.waits.size(), 2u);
    if (c.kept == nullptr) {
      EXPECT_EQ(rig.at(shown, 15, 1, 80), std::string(80, ' '));
      EXPECT_GE(rig.terminal.timeouts[1].count(), 0);  // the closing message's few seconds
      continue;
    }
    EXPECT_EQ(rig.at(shown, 15, 19, 36), c.kept);
    EXPECT_EQ(shown.cell(15, 19).colour, Colour::Blink);
    EXPECT_EQ(rig.at(shown, 16, 19, 48), c.lost);
    EXPECT_EQ(rig.at(shown, 18, 19, 42), "Digitar qualquer tecla para continuar ... ");
    EXPECT_LT(rig.terminal.timeouts[1].count(), 0);  // until a key
  }
  // Reading: the answer to "d", or to the echo of block 1's first character.
  struct ReadCase {
    bool oneBlock;
    int at;
    char letter;
  };
  for (const ReadCase c : {ReadCase{true, 0, 'B'}, ReadCase{true, 0, 'A'}, ReadCase{false, 1, 'A'},
                           ReadCase{false, 1, 'B'}}) {
    Rig rig;
    SimulatedRadioSettings s;
    if (c.oneBlock)
      s.oneBlockLetter = c.letter;
    else
      s.readFault = SimulatedRadioSettings::Fault{1, c.at, c.letter};
    const DataMemory image = filledImage(12);
    rig.startRadio(s, image);
    prepareRead(rig, filledImage(13));
    const RigRun r = rig.run(Next::ReadRadio);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    const DataMemory cleared = clearedOver(filledImage(13));
    for (int i = 0; i < 1280; ++i) ASSERT_EQ(rig.state.mem[i], i < 256 ? image[i] : cleared[i]) << i;
    EXPECT_TRUE(rig.state.memoryLoaded);
    ASSERT_EQ(rig.terminal.atBeeps.size(), 2u);
    EXPECT_EQ(rig.at(rig.terminal.atBeeps[0], 12, 35, 5), " 256 ");
    EXPECT_EQ(rig.at(rig.terminal.atBeeps[0], 13, 33, 13), "... executado");
  }
}

TEST(RadioLinkPty, ScanTableRepliesAreNotExamined) {
  Rig rig;
  SimulatedRadioSettings s;
  s.recordFault = SimulatedRadioSettings::Fault{-1, 0, 'A'};  // "A" to the first "P" record
  rig.startRadio(s, DataMemory{});
  const DataMemory m = filledImage(14);
  loadDataSet(rig, m);
  const RigRun r = rig.run(Next::ProgramRadio);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(rig.radio.eeprom(), rig.state.mem);
}

TEST(RadioLinkPty, ControlDataThatSelectNoTableEntryAreNotAccepted) {
  const struct { int word10, word11; } cases[] = {{255, 18}, {0x37, 18}, {49, 0x10}, {0x09, 18}};
  for (const auto& c : cases) {
    Rig rig;
    DataMemory image = filledImage(15);
    image[layout::kOscPrescaler] = static_cast<Word>(c.word10);
    image[layout::kIfMultiplier] = static_cast<Word>(c.word11);
    rig.startRadio({}, image);
    prepareRead(rig, filledImage(16));
    const RigRun r = rig.run(Next::ReadRadio);
    EXPECT_EQ(r.stoppedAt, Next::ReadRadio);  // in the "Opcao ignorada" wait
    EXPECT_EQ(rig.at(rig.screen, 15, 15, 44), "******    RADIO NAO FOI PROGRAMADO    ******");
    EXPECT_EQ(rig.at(rig.screen, 13, 33, 13), "... executado");
    EXPECT_EQ(rig.state.mem, image);
    EXPECT_FALSE(rig.state.memoryLoaded);
  }
}

TEST(RadioLinkPty, ALineThatDropsIsReportedAndTheMenuFollows) {
  struct Case {
    Next step;
    long after;  // characters the radio takes before it drops the line
    int location;
  };
  const Case cases[] = {
      {Next::ProgramRadio, 1, 511},     // during the call, under the general handler
      {Next::ProgramRadio, 1000, 531},  // during the records
      {Next::ReadRadio, 1, 511},
      {Next::ReadRadio, 2000, 541},
  };
  for (const auto& c : cases) {
    Rig rig;
    SimulatedRadioSettings s;
    s.hangUpAfter = c.after;
    rig.startRadio(s, filledImage(17));
    const DataMemory before = filledImage(18);
    if (c.step == Next::ProgramRadio)
      loadDataSet(rig, before);
    else
      prepareRead(rig, before);
    rig.terminal.script.push_back(" ");  // the key after the report
    const auto t0 = std::chrono::steady_clock::now();
    const RigRun r = rig.run(c.step);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    EXPECT_EQ(r.result.exitStatus, 0);
    // Below the progress line during a transfer; on a cleared screen when
    // the call's instructions filled the screen down to row 24.
    const int row = c.location == 511 ? 12 : 13;
    const std::string report = "Erro 68 na linha " + std::to_string(c.location) + " ";
    EXPECT_EQ(rig.at(waitBefore(rig, 1), row, 1, static_cast<int>(report.size())), report);
    EXPECT_EQ(rig.at(waitBefore(rig, 1), row + 1, 1, 18), "Cabo desconectado:");
    ASSERT_EQ(rig.program.exitNotes.size(), 1u);
    EXPECT_NE(rig.program.exitNotes[0].find("went away"), std::string::npos) << rig.program.exitNotes[0];
    EXPECT_EQ(rig.state.mem, before);
    EXPECT_TRUE(rig.state.memoryLoaded);
    EXPECT_EQ(rig.clock.pauses(), 0);  // not taken for a radio that is merely slow
  }
}

TEST(RadioLinkPty, CableInstructionsInBothOrders) {
  struct Case {
    Next step;
    int variant;
    int keyRow;
    const char* keyText;
    int onRow;
    const char* title;
  };
  const Case cases[] = {
      {Next::ProgramRadio, 6, 13, "Digitar qualquer tecla para continuar ... ", 16, "... Antes de programar a EEPROM:"},
      {Next::ProgramRadio, 7, 15, "Digitar qualque tecla para continuar ... ", 12, "... Antes de programar a EEPROM:"},
      {Next::ReadRadio, 6, 13, "Digitar qualquer tecla para continuar ... ", 16, "... Antes de ler a EEPROM"},
      {Next::ReadRadio, 0, 15, "Digitar qualque tecla para continuar ... ", 12, "... Antes de ler a EEPROM"},
  };
  for (const auto& c : cases) {
    Rig rig;
    SimulatedRadioSettings s;
    s.answer = 0;  // switched off: the call waits until Esc
    rig.startRadio(s, DataMemory{});
    DataMemory m = filledImage(19);
    layout::set(m, layout::kVariant, c.variant);
    rig.state.mem = m;
    rig.state.memoryLoaded = true;
    rig.terminal.watchKeyboard();
    rig.terminal.typeOnKeyboard(" ");
    rig.terminal.typeOnKeyboard(std::string(1, keys::kEsc));
    const RigRun r = rig.run(c.step);
    EXPECT_TRUE(r.keysExhausted);
    ASSERT_GE(rig.terminal.waits.size(), 2u);
    const std::string title = c.title;
    const std::string key = c.keyText;
    // At the key: the lines up to the key's own.
    const TextScreen& atKey = rig.terminal.waits[0];
    EXPECT_EQ(rig.at(atKey, 1, 1, static_cast<int>(title.size())), title);
    EXPECT_EQ(rig.at(atKey, 8, 25, 20), "1.) Desligar o radio");
    EXPECT_EQ(rig.at(atKey, 10, 25, 34), "2.) Conectar o cabo de programacao");
    EXPECT_EQ(rig.at(atKey, c.keyRow, 25, static_cast<int>(key.size())), key);
    EXPECT_EQ(rig.at(atKey, c.onRow, 25, 17), c.variant == 6 ? std::string(17, ' ') : "3.) Ligar o radio");
    EXPECT_EQ(rig.at(atKey, 23, 25, 10), std::string(10, ' '));
    // While the call waits: the rest.
    const TextScreen& calling = rig.terminal.waits[1];
    EXPECT_EQ(rig.at(calling, c.onRow, 25, 17), "3.) Ligar o radio");
    EXPECT_EQ(rig.at(calling, 23, 25, 56), "Para interromper programacao teclar <CONTROL-BREAK> ... ");
  }
}

TEST(RadioLinkPty, EscWhileCallingGoesBackToTheMenuAndKeepsTheDataSet) {
  for (Next n : {Next::ProgramRadio, Next::ReadRadio}) {
    Rig rig;
    SimulatedRadioSettings s;
    s.answer = 0;
    rig.startRadio(s, filledImage(20));
    const DataMemory before = filledImage(21);
    if (n == Next::ProgramRadio)
      loadDataSet(rig, before);
    else
      prepareRead(rig, before);
    rig.terminal.script.clear();
    rig.terminal.watchKeyboard();
    rig.terminal.typeOnKeyboard(" ");
    rig.terminal.typeOnKeyboard(std::string(1, keys::kEsc));
    const RigRun r = rig.run(n);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    EXPECT_EQ(rig.state.mem, before);
    EXPECT_TRUE(rig.state.memoryLoaded);
    EXPECT_FALSE(rig.state.pending.has_value());
    if (n == Next::ReadRadio) {
      EXPECT_EQ(rig.state.currentFileName, "OLD.DAT");
    }
    EXPECT_TRUE(rig.program.exitNotes.empty());
  }
}

TEST(RadioLinkPty, TheBreakKeyEndsABlockedRead) {
  Rig rig;
  SimulatedRadioSettings s;
  s.answer = 0;
  rig.startRadio(s, DataMemory{});
  loadDataSet(rig, filledImage(22));
  rig.terminal.script.clear();
  rig.terminal.watchKeyboard();
  rig.terminal.typeOnKeyboard(" ");
  rig.terminal.typeOnKeyboard(std::string(1, keys::kBreak));
  const auto t0 = std::chrono::steady_clock::now();
  const RigRun r = rig.run(Next::ProgramRadio);
  EXPECT_TRUE(r.broke);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
}

// The break key in the middle of a transfer leaves one note on what the
// radio holds, and the final screen (how far the transfer got) is kept;
// during the call nothing was sent but "J": no note, no screen.
TEST(RadioLinkPty, TheBreakKeyInATransferLeavesANoteOnWhatTheRadioHolds) {
  struct Case {
    Next step;
    const char* breakWhenShown;  // the break key comes once the screen shows this
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {Next::ProgramRadio, "Programando", {kInterruptedProgramming}},
      {Next::ReadRadio, "Lendo memoria", {kInterruptedReading}},
      {Next::ProgramRadio, "Para interromper", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breakWhenShown);
    Rig rig;
    rig.startRadio({}, filledImage(34));
    if (c.step == Next::ProgramRadio)
      loadDataSet(rig, filledImage(35));
    else
      prepareRead(rig, filledImage(35));
    const std::string sought = c.breakWhenShown;
    rig.terminal.onRefresh = [&](const TextScreen& shown) {
      for (int row = 1; row <= TextScreen::kRows; ++row)
        if (shown.text(row).find(sought) != std::string::npos) throw BreakRequested{0};
    };
    const RigRun r = rig.run(c.step);
    EXPECT_TRUE(r.broke);
    EXPECT_EQ(rig.program.exitNotes, c.notes);
    EXPECT_EQ(rig.program.keepFinalScreen, !c.notes.empty());
  }
}

TEST(RadioLinkPty, TheClosingMessageStaysUntilAKey) {
  for (Next n : {Next::ProgramRadio, Next::ReadRadio}) {
    Rig rig;
    const DataMemory m = filledImage(26);
    rig.startRadio({}, m);
    if (n == Next::ProgramRadio)
      loadDataSet(rig, m);
    else
      prepareRead(rig, m);
    rig.terminal.script.push_back("z");  // read while "... executado" shows
    const RigRun r = rig.run(n);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    // The wait after the cable instructions' key: the closing message,
    // for a few seconds.
    ASSERT_GE(rig.terminal.waits.size(), 3u);
    EXPECT_EQ(rig.at(rig.terminal.waits[1], 13, 33, 13), "... executado");
    EXPECT_GE(rig.terminal.timeouts[1], 2s);
    EXPECT_LE(rig.terminal.timeouts[1], 5s);
    // Its key is used up: the main menu's answer is empty.
    EXPECT_EQ(rig.at(rig.screen, 23, 19, 19), "Entrar com Opcao:  ");
  }
}

TEST(RadioLinkPty, EscAndTheBreakKeyActAtTheFirstPauseOfAFloodedCall) {
  for (const char key : {keys::kEsc, keys::kBreak}) {
    Rig rig;
    SimulatedRadioSettings s;
    s.flood = 100;  // not a radio: noise for every character
    rig.startRadio(s, DataMemory{});
    const DataMemory before = filledImage(27);
    loadDataSet(rig, before);
    rig.terminal.script.clear();
    rig.terminal.watchKeyboard();
    rig.terminal.typeOnKeyboard(" ");
    // The key comes in the first pause after a noise character, with the
    // rest of the noise already waiting on the line.
    rig.clock.onPause = [&](int pause) {
      if (pause == 1) rig.terminal.typeOnKeyboard(std::string(1, key));
    };
    const RigRun r = rig.run(Next::ProgramRadio);
    EXPECT_EQ(rig.clock.pauses(), 1) << "key " << int{key};
    EXPECT_EQ(rig.radio.counts().received, 1);  // one call
    if (key == keys::kEsc) {
      EXPECT_EQ(r.stoppedAt, Next::MainMenu);
      EXPECT_EQ(rig.state.mem, before);
    } else {
      EXPECT_TRUE(r.broke);
    }
  }
}

TEST(RadioLinkPty, OtherKeysDuringATransferAreDropped) {
  Rig rig;
  rig.startRadio({}, DataMemory{});
  loadDataSet(rig, filledImage(23));
  rig.terminal.script.clear();
  rig.terminal.watchKeyboard();
  rig.terminal.typeOnKeyboard(" ");
  rig.run(Next::ProgramRadio);
  // Esc after the call is answered: no effect on the transfer.
  EXPECT_EQ(rig.radio.counts().last, SimulatedRadio::Outcome::Programmed);
}

// Keys typed while the transfer ran (the keyboard is not read then) do not
// answer the failure report's key wait, nor reach the main menu after it.
TEST(RadioLinkPty, KeysTypedDuringAFailedTransferDoNotAnswerTheFailureReport) {
  struct Case {
    const char* what;
    Next step;
    SimulatedRadioSettings settings;
    int adviceRow;  // below the radio's message, or below "Erro 68 ..."
    const char* advice;
  };
  SimulatedRadioSettings letter;
  letter.recordFault = SimulatedRadioSettings::Fault{0, 8, 'A'};
  SimulatedRadioSettings drop;
  drop.hangUpAfter = 2000;
  const Case cases[] = {
      {"an error letter while programming", Next::ProgramRadio, letter, 13, "O radio pode ter so parte dos dados"},
      {"a line that drops while reading", Next::ReadRadio, drop, 14, "Cabo desconectado:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.startRadio(c.settings, filledImage(32));
    const DataMemory before = filledImage(33);
    if (c.step == Next::ProgramRadio)
      loadDataSet(rig, before);
    else
      prepareRead(rig, before);
    // "x Enter s Enter" typed once the transfer runs.
    bool typed = false;
    rig.terminal.onRefresh = [&](const TextScreen& shown) {
      const std::string row = shown.text(12);
      if (typed || (row.find("Programando") == std::string::npos && row.find("Lendo") == std::string::npos)) return;
      typed = true;
      rig.terminal.typeOnKeyboard("x\rs\r");
    };
    const RigRun r = rig.run(c.step);
    EXPECT_TRUE(r.keysExhausted);
    EXPECT_EQ(r.result.exitStatus, 0);
    EXPECT_TRUE(typed);
    EXPECT_EQ(r.stoppedAt, c.step) << "the failure report's wait was answered";
    const std::string advice = c.advice;
    EXPECT_EQ(rig.at(rig.terminal.waits.back(), c.adviceRow, 1, static_cast<int>(advice.size())), advice);
    EXPECT_EQ(rig.at(rig.terminal.waits.back(), 23, 16, 14), "Opcao ignorada");
    EXPECT_EQ(rig.state.mem, before);
  }
}

TEST(RadioLinkPty, ThePortThatCannotBeOpenedIsReportedAndNamedForTheExit) {
  Rig rig;
  rig.program.openSerial = [](int& e, std::string& why) -> std::unique_ptr<SerialPort> {
    return PosixSerialPort::open("/nonexistent/ttyUSB9", nullptr, e, why);
  };
  const DataMemory before = filledImage(24);
  loadDataSet(rig, before);
  const RigRun r = rig.run(Next::ProgramRadio);
  EXPECT_TRUE(r.keysExhausted);  // in the key wait after the report
  EXPECT_EQ(r.result.exitStatus, 0);
  EXPECT_EQ(rig.at(rig.screen, 12, 1, 21), "Erro 68 na linha 501 ");
  EXPECT_EQ(rig.at(rig.screen, 13, 1, 27), "Porta serial nao encontrada");
  EXPECT_EQ(rig.state.mem, before);
  ASSERT_EQ(rig.program.exitNotes.size(), 1u);
  EXPECT_NE(rig.program.exitNotes[0].find("/nonexistent/ttyUSB9"), std::string::npos);
}

TEST(RadioLinkPty, TraceHoldsEveryCharacterBothWays) {
  Rig rig;
  std::string why;
  rig.trace = SerialTrace::open((rig.dir.path() / "trace.txt").string(), why);
  ASSERT_TRUE(rig.trace) << why;
  SimulatedRadioSettings s;
  s.oneBlockLetter = 'B';
  rig.startRadio(s, DataMemory{});
  loadDataSet(rig, filledImage(25));
  rig.run(Next::ProgramRadio);
  const std::string t = rig.dir.read("trace.txt");
  std::size_t sent = 0, received = 0;
  std::istringstream lines(t);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() == 16 && line.compare(12, 3, " > ") == 0) ++sent;
    if (line.size() == 16 && line.compare(12, 3, " < ") == 0) ++received;
  }
  // The call, 2 + 33 records of 22; the answer and 2 + 33 replies.
  EXPECT_EQ(sent, 1u + 35u * 22u);
  EXPECT_EQ(received, 1u + 35u);
  EXPECT_NE(t.find(" > J\n"), std::string::npos);
  EXPECT_NE(t.find(" < B\n"), std::string::npos);
}

}  // namespace
}  // namespace trp520
