#include "commands/station.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "commands/radio_session.h"
#include "platform/key_press.h"
#include "platform/signals.h"
#include "platform/terminal.h"

namespace trp520::commands {

namespace {

// How often the rows are redrawn while transfers run, and how soon the
// owner looks at the signals again.
constexpr std::chrono::milliseconds kRedraw{100};
constexpr std::chrono::milliseconds kLook{50};

}  // namespace

StationPort::StationPort(Station& station, std::size_t index, std::string device, CommandContext& parent)
    : station_(station),
      index_(index),
      device_(std::move(device)),
      errBuffer_(*this, false),
      outBuffer_(*this, true),
      err_(&errBuffer_),
      out_(&outBuffer_) {
  ctx_ = std::make_unique<CommandContext>(CommandContext{out_, err_, noInput_, parent.files, parent.clock, false,
                                                         parent.environment});
  // One port opens at a time: the openers of the run are shared.
  if (parent.openSerial) {
    ctx_->openSerial = [&station, &parent](const std::string& name, int& error, std::string& why) {
      std::lock_guard<std::mutex> l(station.openLock_);
      return parent.openSerial(name, error, why);
    };
  }
}

StationPort::LineBuffer::int_type StationPort::LineBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

std::streamsize StationPort::LineBuffer::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) {
    // A bar's carriage return starts its line again: only whole lines are
    // the station's.
    if (s[i] == '\r') {
      line_.clear();
    } else if (s[i] == '\n') {
      std::lock_guard<std::recursive_mutex> l(port_.station_.lock_);
      port_.station_.lineLocked(port_.index_, line_, data_);
      line_.clear();
    } else {
      line_ += s[i];
    }
  }
  return n;
}

void StationPort::setLabel(const std::string& label) {
  std::lock_guard<std::recursive_mutex> l(station_.lock_);
  station_.rowStates_[index_].row.label = label;
  station_.labelWidth_ = std::max(station_.labelWidth_, shownWidth(label));
  station_.dirty_ = true;
}

void StationPort::setState(PortState s) {
  std::lock_guard<std::recursive_mutex> l(station_.lock_);
  auto& r = station_.rowStates_[index_];
  auto& row = r.row;
  if (r.begun && row.state == s) return;
  r.begun = true;
  row.state = s;
  if (s == PortState::Calling || s == PortState::Restarting || s == PortState::Leaving) row.done = row.total = 0;
  station_.eventLocked(index_, std::string(stateWord(s)));
}

void StationPort::progress(std::string_view transfer, int done, int total) {
  std::lock_guard<std::recursive_mutex> l(station_.lock_);
  auto& row = station_.rowStates_[index_].row;
  const PortState s = stateOfTransfer(transfer);
  row.done = done;
  row.total = total;
  station_.dirty_ = true;
  if (row.state != s) {
    station_.rowStates_[index_].begun = true;
    row.state = s;
    station_.eventLocked(index_, std::string(stateWord(s)));
  }
}

void StationPort::radioDone() {
  std::lock_guard<std::recursive_mutex> l(station_.lock_);
  ++station_.rowStates_[index_].row.radios;
  station_.dirty_ = true;
}

void StationPort::shared(const std::function<void()>& f) {
  std::lock_guard<std::recursive_mutex> l(station_.lock_);
  f();
}

Station::Station(CommandContext& ctx, std::string command, const std::vector<std::string>& devices)
    : ctx_(ctx),
      command_(std::move(command)),
      cursorMoves_(ctx.errIsTerminal && ctx.errCursorMoves ? ctx.errCursorMoves() : nullptr),
      rows_(cursorMoves_ != nullptr) {
  for (std::size_t i = 0; i < devices.size(); ++i) {
    ports_.push_back(std::unique_ptr<StationPort>(new StationPort(*this, i, devices[i], ctx)));
    Row r;
    r.row.port = devices[i];
    rowStates_.push_back(r);
    portWidth_ = std::max(portWidth_, shownWidth(devices[i]));
  }
  wakes_.resize(devices.size());
  ended_.assign(devices.size(), false);
}

Station::~Station() = default;

std::string Station::prefixLocked(std::size_t port) const {
  const PortRow& row = rowStates_[port].row;
  return "trp520 " + command_ + ": " + row.port + (row.label.empty() ? "" : " [" + row.label + "]") + ": ";
}

void Station::lineLocked(std::size_t port, const std::string& text, bool data) {
  if (text.empty()) return;
  // The session's own prefix gives way to the port's.
  const std::string own = "trp520 " + command_ + ": ";
  std::string_view rest = text;
  if (rest.rfind(own, 0) == 0) rest.remove_prefix(own.size());
  if (data) {
    const PortRow& row = rowStates_[port].row;
    said_.emplace_back(row.port + (row.label.empty() ? "" : " [" + row.label + "]") + ": " + std::string(rest), true);
  } else {
    said_.emplace_back(prefixLocked(port) + std::string(rest), false);
  }
  changed_.notify_all();
}

void Station::eventLocked(std::size_t port, const std::string& what) {
  dirty_ = true;
  // On a terminal the row says it; otherwise a line of its own.
  if (!rows_) said_.emplace_back(prefixLocked(port) + what, false);
  changed_.notify_all();
}

void Station::say(const std::string& text) {
  std::lock_guard<std::recursive_mutex> l(lock_);
  said_.emplace_back("trp520 " + command_ + ": " + text, false);
  drawLocked();
}

void Station::sayData(const std::string& text) {
  std::lock_guard<std::recursive_mutex> l(lock_);
  said_.emplace_back(text, true);
  drawLocked();
}

void Station::drawLocked() {
  const bool anySaid = !said_.empty();
  if (!rows_) {
    for (const auto& [text, data] : said_) (data ? ctx_.out : ctx_.err) << text << "\n";
    said_.clear();
    ctx_.err << std::flush;
    ctx_.out << std::flush;
    return;
  }
  if (!anySaid && !dirty_ && drawn_) return;
  std::string s;
  // Back to the first row; what is said goes where the rows were, and the
  // rows below it.
  if (drawn_) s += "\r\x1b[" + std::to_string(rowStates_.size()) + "A";
  if (anySaid) s += "\x1b[J";
  std::string data;
  for (const auto& [text, isData] : said_) {
    if (isData) data += text + "\n";
    else s += text + "\n";
  }
  said_.clear();
  // Standard output may be the same terminal: its lines go where the rows
  // were, before the rows are drawn again below them.
  if (!data.empty()) {
    ctx_.err << s << std::flush;
    s.clear();
    ctx_.out << data << std::flush;
  }
  const int columns = ctx_.errColumns ? ctx_.errColumns() : 0;
  for (const Row& r : rowStates_) s += statusRow(r.row, portWidth_, labelWidth_, columns) + "\x1b[K\n";
  ctx_.err << s << std::flush;
  drawn_ = true;
  dirty_ = false;
}

std::vector<int> Station::run(const std::function<int(StationPort&)>& job) {
  std::vector<int> results(ports_.size(), 0);
  std::vector<std::thread> threads;
  threads.reserve(ports_.size());
  for (std::size_t i = 0; i < ports_.size(); ++i) {
    threads.emplace_back([this, i, &job, &results] {
      {
        std::lock_guard<std::recursive_mutex> l(lock_);
        wakes_[i] = ThreadWake::ofThisThread();
      }
      int status = kExitOk;
      try {
        status = job(*ports_[i]);
      } catch (const BreakRequested& b) {
        status = kExitSignalBase + (b.signal > 0 ? b.signal : SIGINT);
      } catch (...) {
        // Kept for the owner, who ends the run as any command would end.
        std::lock_guard<std::recursive_mutex> l(lock_);
        if (!failure_) failure_ = std::current_exception();
        status = kExitFailed;
      }
      std::lock_guard<std::recursive_mutex> l(lock_);
      results[i] = status;
      ended_[i] = true;
      changed_.notify_all();
    });
  }
  {
    // Keys typed while the rows are drawn must not be echoed among them
    // (nor left for the shell): the keyboard is watched, and what no one
    // asked for dropped.
    std::unique_ptr<KeyWatch> unasked;
    if (!keys_ && rows_ && ctx_.inIsTerminal && ctx_.watchKeys) unasked = ctx_.watchKeys();
    std::unique_lock<std::recursive_mutex> l(lock_);
    auto lastDrawn = std::chrono::steady_clock::now() - kRedraw;
    drawLocked();
    for (;;) {
      bool allEnded = true;
      for (std::size_t i = 0; i < ports_.size(); ++i) allEnded = allEnded && ended_[i];
      // A signal lands in one thread, whichever the system picks: every
      // port that still runs is woken to see it, again at each look (a
      // wake that found a port between two reads is lost).
      if (signals::pending() != 0)
        for (std::size_t i = 0; i < ports_.size(); ++i)
          if (!ended_[i] && wakes_[i]) wakes_[i]->wake();
      if (unasked)
        while (unasked->poll() != 0) {
        }
      if (keys_ && quit_)
        while (const char c = keys_->poll()) {
          if (c != 'q' && c != 'Q') continue;
          said_.emplace_back("trp520 " + command_ + ": q: a serie termina; cada porta acaba o radio em que esta",
                             false);
          quit_();
          quit_ = nullptr;
          break;
        }
      const auto now = std::chrono::steady_clock::now();
      if (!said_.empty() || allEnded || now - lastDrawn >= kRedraw) {
        drawLocked();
        lastDrawn = now;
      }
      if (allEnded) break;
      changed_.wait_for(l, kLook);
    }
  }
  for (auto& t : threads) t.join();
  if (failure_) std::rethrow_exception(failure_);
  std::lock_guard<std::recursive_mutex> l(lock_);
  dirty_ = true;
  drawLocked();
  // The rows are final: what is said after them (the summary, a log that
  // failed) goes below as plain lines, and the terminal's mode back.
  rows_ = false;
  cursorMoves_.reset();
  return results;
}

// What the run of a station comes to: 0 when every port did its work;
// else Ctrl+C (or the ending signal) when it stopped any port, or the
// status of the first port, in the order given, that failed.
int stationStatus(const std::vector<int>& results, int signalled) {
  if (signalled != 0) return kExitSignalBase + signalled;
  for (int r : results)
    if (r != kExitOk) return r;
  return kExitOk;
}

// The cable instructions of a station: once for every port, no key.
void stationInstructions(CommandContext& ctx, Transfer t, int variant) {
  for (const CableLine& line : cableInstructionLines(t, variant)) {
    if (line.waitsForKey) continue;
    std::string_view text = line.text;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    ctx.err << text << "\n";
  }
  ctx.err << std::flush;
}

}  // namespace trp520::commands
