/*
 * Runs calls and transfers between the computer and one radio, and turns what happens into an
 * ExchangeEnd that the caller can report. program() and read() each give their steps to
 * exchange(), which opens the link, shakes hands, runs the steps and translates the exceptions
 * StepFailed and BreakRequested. The session passes itself to the link and the transfer; what its
 * progress and port methods store on the way (address reached, port note, bar state) is what
 * exchange() builds its messages from, so exchange() clears the port state before each run.
 */
#include "commands/radio_session.h"

#include <csignal>
#include <istream>
#include <ostream>
#include <thread>

#include "commands/name_prompt.h"
#include "commands/radio_labels.h"
#include "platform/error_numbers.h"
#include "platform/key_press.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "program/failure_advice.h"
#include "program/run_error.h"
#include "radiolink/codec.h"
#include "radiolink/read_backups.h"

namespace trp520::commands {

namespace {

// The whole memory in bytes: the end of the scale for the bar and the progress lines.
constexpr int kImageBytes = kEepromBlocks * kBlockBytes;
constexpr const char* kUnchangedByCall = "o radio nao foi alterado";
// How often the bar is redrawn while the transfer runs.
constexpr std::chrono::milliseconds kRedraw{100};

std::string_view withoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

int exitStatus(const ExchangeEnd& e) {
  switch (e.kind) {
    case ExchangeEnd::Kind::Done: return kExitOk;
    case ExchangeEnd::Kind::Incompatible:
    case ExchangeEnd::Kind::Refused: return kExitFailed;
    case ExchangeEnd::Kind::NoPort: return kExitNoPort;
    case ExchangeEnd::Kind::BrokenOff:
    case ExchangeEnd::Kind::NoAnswer:
    case ExchangeEnd::Kind::Silent: return kExitBrokenOff;
    // An interruption that recorded no signal counts as Ctrl+C, so the status stays above the
    // base.
    case ExchangeEnd::Kind::Interrupted: return kExitSignalBase + (e.signal > 0 ? e.signal : SIGINT);
  }
  return kExitFailed;
}

RadioSession::RadioSession(CommandContext& ctx, std::string_view command, std::string device,
                           RadioRunOptions options)
    : ctx_(ctx), command_(command), device_(std::move(device)), options_(std::move(options)) {}

void RadioSession::say(std::string_view text) { ctx_.err << "trp520 " << command_ << ": " << text << "\n" << std::flush; }

// Shows the cable instructions and waits where a line asks for it: for a key or a typed name at a
// terminal, for a line of input in an unattended series. False means the user ended the series, or
// the input did; an interruption leaves as BreakRequested.
bool RadioSession::cableInstructions(Transfer t, int variant, bool series, std::optional<std::string>* typed) {
  // Cleared first, so that the name typed for one radio does not pass to the next.
  if (typed) typed->reset();
  for (const CableLine& line : cableInstructionLines(t, variant)) {
    if (!line.waitsForKey) {
      ctx_.err << withoutTrailingBlanks(line.text) << "\n";
      continue;
    }
    // Nobody at a terminal to press a key: one radio goes on at once; a
    // series takes one line of the input per radio.
    if (!ctx_.inIsTerminal && !series) continue;
    // At a terminal, a series asking for names takes one typed there.
    const bool naming = ctx_.inIsTerminal && series && typed;
    // The keyboard is taken before the prompt shows (the keys typed during
    // the transfer dropped, nothing echoed): a key pressed the moment the
    // prompt shows answers it.
    const std::unique_ptr<KeyTyping> keys = ctx_.inIsTerminal ? ctx_.typeKeys() : nullptr;
    if (naming) {
      ctx_.err << "(nome e Enter, ou so Enter para o numero; q termina a serie)\n";
    } else if (series) {
      ctx_.err << "(q termina a serie)\n";
    }
    ctx_.err << line.text << std::flush;
    if (naming) {
      if (!typeName(*keys, *typed)) return false;
      continue;
    }
    if (keys) {
      TypedKey key;
      try {
        key = keys->next();
      } catch (const BreakRequested&) {
        ctx_.err << "\n" << std::flush;  // what is said next starts a line
        throw;
      }
      ctx_.err << "\n";
      // Outside a series there is nothing to end: q goes on like any other key.
      const bool q = key.kind == TypedKey::Kind::Text && (key.text == "q" || key.text == "Q");
      if (series && (q || key.kind == TypedKey::Kind::Ended)) return false;
      continue;
    }
    std::string answer;
    const bool gotLine = static_cast<bool>(std::getline(ctx_.in, answer));
    ctx_.err << "\n";
    // Asked before the answer is looked at: a read cut off by a signal may give no line, and would
    // otherwise pass for the normal end of the series.
    if (int sig = signals::pending()) throw BreakRequested{sig};
    // A line written on Windows ends in CR LF: "q\r" ends the series too.
    const std::string_view name = trimmedLabel(answer);
    if (!gotLine || name == "q" || name == "Q") return false;
    // A blank line goes on with `typed` empty, which tells the caller that no name was given.
    if (typed && !name.empty()) *typed = std::string(name);
  }
  ctx_.err << std::flush;
  return true;
}

// Feeds keys to the prompt until it leaves Typing. False only when it ended; a step other than
// Named or Ended goes on and leaves `typed` as it was.
bool RadioSession::typeName(KeyTyping& keys, std::optional<std::string>& typed) {
  NamePrompt prompt;
  NamePrompt::Step step = NamePrompt::Step::Typing;
  try {
    while (step == NamePrompt::Step::Typing) {
      step = prompt.press(keys.next());
      ctx_.err << prompt.takeEcho() << std::flush;
    }
  } catch (const BreakRequested&) {
    ctx_.err << "\n" << std::flush;  // what is said next starts a line
    throw;
  }
  ctx_.err << "\n" << std::flush;
  if (step == NamePrompt::Step::Ended) return false;
  if (step == NamePrompt::Step::Named) typed = prompt.name();
  return true;
}

// Says where the copy went or why there is none, so the caller only has to act on the result.
bool RadioSession::keepBackup(const DataMemory& image) {
  const auto kept = ReadBackups::fromEnvironment(ctx_.environment)
                         .keep(image, ctx_.clock.date(), ctx_.clock.time(), radioLabel_);
  say(kept.failure.empty() ? "copia do radio lido: " + kept.path.string() : kept.failure);
  return kept.failure.empty();
}

void RadioSession::sayLastWords() {
  if (!options_.trace) return;
  if (const std::string note = options_.trace->failureNote(); !note.empty()) say(note);
}

// Does not return. StepFailed carries only the Failure, so the note waits in portNote_ until
// exchange() adds it to the message.
void RadioSession::portFailed(const Failure& f, const std::string& note) {
  portNote_ = note;
  throw StepFailed{f};
}

void RadioSession::portUnavailable(const Failure& f, const std::string& why) {
  // Tells a port that did not open from a line that broke later; exchange() and callOnce() both
  // read it after catching StepFailed.
  noPort_ = true;
  portNote_ = why;
  throw StepFailed{f};
}

void RadioSession::beginProgress(std::string_view label) {
  label_ = label;
  reached_ = 0;
  lastLine_ = 0;
  // With no bar shown, the first one is drawn at once, even if the last bar of an earlier transfer
  // was drawn less than kRedraw ago.
  barShown_ = false;
  barLength_ = 0;
  started_ = std::chrono::steady_clock::now();
  progress(0);
}

void RadioSession::drawBar(int done) {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
  const int columns = ctx_.errColumns ? ctx_.errColumns() : 0;
  std::string bar = progressBar(label_, done, kImageBytes, elapsed, columns);
  // A terminal made narrower keeps what the last bar left beyond this one.
  const std::size_t cover = columns > 0 ? std::min(barLength_, static_cast<std::size_t>(columns - 1)) : barLength_;
  if (bar.size() < cover) bar.append(cover - bar.size(), ' ');
  ctx_.err << "\r" << bar << std::flush;
  barLength_ = bar.size();
  barShown_ = true;
}

void RadioSession::progress(int address) {
  // Stored before any return below, so that a message about a broken transfer names the true
  // address even when the redraw was skipped.
  reached_ = address;
  if (observer_) {
    observer_(label_, address, kImageBytes);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (ctx_.errIsTerminal) {
    if (barShown_ && now - drawn_ < kRedraw) return;
    drawBar(address);
    drawn_ = now;
    return;
  }
  // Output that is not a terminal gets one line per whole block. Address 0, or one already
  // reported, is not above lastLine_ and gives none.
  if (address > lastLine_ && address % kBlockBytes == 0) {
    ctx_.err << progressLine(label_, address, kImageBytes) << "\n" << std::flush;
    lastLine_ = address;
  }
}

void RadioSession::endProgress(int done) {
  reached_ = done;
  if (observer_) {
    observer_(label_, done, kImageBytes);
    return;
  }
  if (ctx_.errIsTerminal) {
    // Drawn without regard to kRedraw, or the bar could stop short of its end.
    drawBar(done);
    ctx_.err << "\n";
    barShown_ = false;
    barLength_ = 0;
  } else if (done > lastLine_) {
    ctx_.err << progressLine(label_, done, kImageBytes) << "\n";
  }
  ctx_.err << std::flush;
}

// A transfer cut short leaves its bar on a line of its own, at the address
// it reached, which the message then names.
void RadioSession::breakProgressLine() {
  // Only a bar leaves the cursor in mid-line; the plain progress lines have ended theirs.
  if (barShown_ && !observer_) {
    drawBar(reached_);
    ctx_.err << "\n" << std::flush;
  }
  barShown_ = false;
  barLength_ = 0;
}

// Runs one call and one transfer from opening the port to closing it. `steps` gets the open link
// and the radio's variant, and returns false when the transfer ended after a single block.
// StepFailed and BreakRequested become the returned end; any other exception passes through.
template <typename Steps>
ExchangeEnd RadioSession::exchange(Transfer t, std::string_view label, Steps steps) {
  using Kind = ExchangeEnd::Kind;
  noPort_ = false;
  portNote_.clear();
  radioMessage_.clear();
  // A bar left over from an earlier run would otherwise be drawn again if this call fails before
  // its own progress begins.
  barShown_ = false;
  const bool programming = t == Transfer::Programming;
  bool transferring = false;
  ExchangeEnd end;
  try {
    LinkPort link([this](int& error, std::string& why) -> std::unique_ptr<SerialPort> {
      if (!ctx_.openSerial) return nullptr;
      auto port = ctx_.openSerial(device_, error, why);
      if (!port || !options_.trace) return port;
      return std::make_unique<TracingSerialPort>(std::move(port), options_.trace, device_);
    }, *this, t, options_.limits);
    const auto variant = handshake(link, ctx_.clock, *this);
    // The radio answered but gave no variant: the steps are not run, so no block is sent or read.
    if (!variant) {
      end.kind = Kind::Incompatible;
      end.why = "radio nao compativel";
      end.lines = {"ESTE RADIO NAO E COMPATIVEL COM O PROGRAMA DO TR 520/510"};
      return end;
    }
    // From here on the same timeout means something else: before, that no radio answered; after,
    // that a radio fell silent halfway. An interruption picks its message by this flag too.
    transferring = true;
    end.transferBegun = true;
    beginProgress(label);
    end.oneBlock = !steps(link, *variant);
    endProgress(end.oneBlock ? kBlockBytes : kImageBytes);
    // Closed inside the try and before the success line, so a StepFailed from closing still counts
    // as a failed transfer.
    link.close();
    ctx_.err << "... executado\n" << std::flush;
  } catch (const StepFailed& failed) {
    // Ends the bar before anything is said, so the message does not run on behind it.
    breakProgressLine();
    const Failure& f = failed.failure;
    const std::string advice = failureAdvice(f, Audience::Command);
    if (f.number == err::kDeviceTimeout && !transferring) {
      end = noAnswer();
    } else if (f.number == err::kDeviceTimeout) {
      end.kind = Kind::Silent;
      end.why = "o radio parou de responder";
      end.lines = {"o radio parou de responder (endereco " + std::to_string(reached_) + ")", advice};
    } else if (f.radioLetter != 0) {
      end.kind = Kind::Refused;
      end.why = radioMessage_;
      end.lines = {radioMessage_ + " (endereco " + std::to_string(reached_) + ")", advice};
    } else {
      // What is left is the port or the line: neither a timeout nor a refusal by the radio.
      end.kind = noPort_ ? Kind::NoPort : Kind::BrokenOff;
      end.why = noPort_ ? "porta serial nao abre"
                        : f.number == err::kDeviceUnavailable ? "cabo desconectado"
                                                              : errorLineText(f);
      end.lines = {advice};
      if (!portNote_.empty()) end.lines.push_back(portNote_);
    }
  } catch (const BreakRequested& b) {
    breakProgressLine();
    // The terminal has echoed "^C" where the cursor stood: what follows
    // starts a line of its own, as after a bar.
    if (!transferring && ctx_.errIsTerminal && b.signal == SIGINT) ctx_.err << "\n" << std::flush;
    end.kind = Kind::Interrupted;
    end.signal = b.signal;
    end.why = "interrompido";
    end.lines = {!transferring ? kInterruptedCall : programming ? kInterruptedProgramming : kInterruptedReading};
  }
  return end;
}

// Calls the radio once, for `within` instead of --wait, and transfers nothing. The variant is
// ignored: a radio that is not compatible also counts as answering. These calls are not written to
// the trace.
RadioSession::Presence RadioSession::callOnce(std::chrono::milliseconds within) {
  noPort_ = false;
  portNote_.clear();
  LinkLimits limits = options_.limits;
  limits.calling = within;
  try {
    LinkPort link([this](int& error, std::string& why) -> std::unique_ptr<SerialPort> {
      if (!ctx_.openSerial) return nullptr;
      return ctx_.openSerial(device_, error, why);
    }, *this, Transfer::Reading, limits);
    handshake(link, ctx_.clock, *this);
    link.close();
    return Presence::Answers;
  } catch (const StepFailed& failed) {
    if (noPort_) return Presence::NoPort;
    // A line that failed is as good as a radio taken away.
    return failed.failure.number == err::kDeviceTimeout ? Presence::Silent : Presence::NoPort;
  } catch (const BreakRequested&) {
    return Presence::Stopped;
  }
}

// Waits for the radio to go off and then to answer again; nullopt means it is back. Each half has
// the whole limit to itself: with --wait 120 this can take about 240 seconds. Otherwise the end
// says which half ran out, or that the user stopped it.
std::optional<ExchangeEnd> RadioSession::awaitPowerCycle() {
  // A radio switched on answers a call at once; one answered is called
  // again after a rest. A call to a radio switched off is lost: the radio
  // coming back is called again and again, as it would not answer a call
  // sent before it was on.
  constexpr std::chrono::milliseconds kAnswer{500}, kRest{500};
  using Kind = ExchangeEnd::Kind;
  const auto limit = options_.limits.calling;
  // A limit of 0 is no limit. The time is looked at only between calls, so a wait can run over by
  // about one call and one rest.
  const auto overAfter = [&limit](std::chrono::steady_clock::time_point since) {
    return limit.count() > 0 && std::chrono::steady_clock::now() - since >= limit;
  };
  const auto interrupted = [] {
    ExchangeEnd end;
    end.kind = Kind::Interrupted;
    end.signal = signals::pending();
    end.why = "interrompido";
    return end;
  };
  auto since = std::chrono::steady_clock::now();
  for (;;) {
    const Presence p = callOnce(kAnswer);
    // A port that is gone counts as switched off, like a radio that does not answer.
    if (p == Presence::Silent || p == Presence::NoPort) break;
    if (p == Presence::Stopped) return interrupted();
    if (overAfter(since)) {
      ExchangeEnd end;
      end.kind = Kind::NoAnswer;
      end.why = "o radio nao foi desligado";
      end.lines = {"o radio nao foi desligado e religado em " + secondsText(limit) + " (--wait)"};
      return end;
    }
    std::this_thread::sleep_for(kRest);
  }
  // Switched off: called until it is on again, for --wait at most.
  since = std::chrono::steady_clock::now();
  for (;;) {
    const Presence p = callOnce(kAnswer);
    if (p == Presence::Answers) return std::nullopt;
    if (p == Presence::Stopped) return interrupted();
    if (overAfter(since)) return noAnswer();
    // A silent call has already used its time waiting; a missing port can fail at once, and
    // without this rest the loop would spin.
    if (p == Presence::NoPort) std::this_thread::sleep_for(kRest);
  }
}

// Shared by a call that timed out in exchange() and a radio that did not come back in
// awaitPowerCycle(); both waited for the calling limit named in the message.
ExchangeEnd RadioSession::noAnswer() const {
  ExchangeEnd end;
  end.kind = ExchangeEnd::Kind::NoAnswer;
  end.why = "nenhum radio respondeu";
  end.lines = {"nenhum radio respondeu em " + secondsText(options_.limits.calling) +
                   ": conferir o cabo, a porta (--port) e se o radio foi ligado",
               kUnchangedByCall};
  return end;
}

ExchangeEnd RadioSession::program(DataMemory& image) {
  return exchange(Transfer::Programming, "Programando", [&](LinkPort& link, int variant) {
    // Changes the caller's image, and must come first: the scan table and the blocks are then made
    // from an image that carries the variant of the radio on the cable.
    setVariantCode(image, variant);
    sendScanTable(link, buildScanTable(image));
    return sendBlocks(link, *this, image);
  });
}

ExchangeEnd RadioSession::read(DataMemory& image, std::string_view label) {
  // What the caller had in the image is gone even if the call fails, so a read cut short cannot
  // mix old contents with the blocks that arrived.
  image = DataMemory{};
  clearDataMemory(image);
  return exchange(Transfer::Reading, label, [&](LinkPort& link, int variant) {
    setVariantCode(image, variant);
    return readBlocks(link, *this, image);
  });
}

}  // namespace trp520::commands
