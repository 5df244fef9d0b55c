// A programming station: one radio exchange per port, all at the same
// time, each on a thread of its own running the exchange of a single port
// unchanged, with its own session, streams and state (nothing is shared
// but what the station guards). One owner, the thread that runs the
// station, says what happens: on a terminal one status row per port,
// redrawn in place under the messages; otherwise one plain line per
// event ("trp520 program: /dev/ttyUSB0 [VTR 1]: programando"). A failure
// on one port is that port's alone. Ctrl+C reaches every port: each puts
// its own line back and says what its radio may hold.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/station_rows.h"
#include "platform/standard_streams.h"
#include "platform/thread_wake.h"
#include "radiolink/cable_instructions.h"

namespace trp520::commands {

class Station;

// What one port's run sees: a context of its own (messages and data go to
// the station, no keyboard, no bars: the station draws) and its row.
class StationPort {
 public:
  const std::string& device() const { return device_; }
  std::size_t index() const { return index_; }
  CommandContext& context() { return *ctx_; }

  // The radio on the line now, shown on the row and in its lines.
  void setLabel(const std::string& label);
  void setState(PortState s);
  // A transfer's progress (RadioSession::observeProgress).
  void progress(std::string_view transfer, int done, int total);
  // One more radio done on this port.
  void radioDone();
  // Runs `f` with the station's lock held: for what the ports share (a
  // log, the labels, the output directory).
  void shared(const std::function<void()>& f);

 private:
  friend class Station;
  // Hands each line written to the port's streams to the station.
  class LineBuffer final : public std::streambuf {
   public:
    LineBuffer(StationPort& port, bool data) : port_(port), data_(data) {}
   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
   private:
    StationPort& port_;
    bool data_;
    std::string line_;
  };

  StationPort(Station& station, std::size_t index, std::string device, CommandContext& parent);

  Station& station_;
  std::size_t index_;
  std::string device_;
  LineBuffer errBuffer_, outBuffer_;
  std::ostream err_, out_;
  std::istringstream noInput_;
  std::unique_ptr<CommandContext> ctx_;
};

class Station {
 public:
  // `command` names the messages ("program"); `devices` are the ports, in
  // the order their rows are drawn.
  Station(CommandContext& ctx, std::string command, const std::vector<std::string>& devices);
  ~Station();
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  std::size_t size() const { return ports_.size(); }
  StationPort& port(std::size_t i) { return *ports_[i]; }

  // Runs `job` for every port at once, each on its own thread, and draws
  // what they say until every one has ended; Ctrl+C (or an ending signal)
  // wakes every port so that each ends its exchange. Each port's result,
  // in the order of the ports.
  std::vector<int> run(const std::function<int(StationPort&)>& job);

  // A line of the station's own, above the rows.
  void say(const std::string& text);
  // A line of data of the station's own, on standard output.
  void sayData(const std::string& text);

  // While the ports run, the owner looks at `keys` too: "q" calls `quit`
  // once, with the station's lock held (what the ports share may be
  // touched, the lock not taken again).
  void watchKeys(KeyWatch* keys, std::function<void()> quit) {
    keys_ = keys;
    quit_ = std::move(quit);
  }

 private:
  friend class StationPort;
  struct Row {
    PortRow row;
    bool begun = false;  // a state was set: the first one is an event too
  };
  // With the lock held.
  void lineLocked(std::size_t port, const std::string& text, bool data);
  void eventLocked(std::size_t port, const std::string& what);
  void drawLocked();
  std::string prefixLocked(std::size_t port) const;

  CommandContext& ctx_;
  std::string command_;
  std::unique_ptr<CursorMoves> cursorMoves_;  // while the rows are drawn
  bool rows_;                                 // status rows on a terminal, else plain lines
  std::vector<std::unique_ptr<StationPort>> ports_;
  // Taken again by the thread that holds it when what the ports share
  // says something (a log that fails, in StationPort::shared).
  std::recursive_mutex lock_;
  std::condition_variable_any changed_;
  std::vector<Row> rowStates_;
  std::vector<std::optional<ThreadWake>> wakes_;
  std::vector<bool> ended_;
  std::deque<std::pair<std::string, bool>> said_;  // lines not yet shown, and whether each is data
  std::exception_ptr failure_;  // what ended a port's thread unforeseen
  std::mutex openLock_;  // the ports are opened one at a time
  bool drawn_ = false;  // the rows are on the terminal, below the messages
  bool dirty_ = false;
  std::size_t portWidth_ = 0, labelWidth_ = 0;
  KeyWatch* keys_ = nullptr;
  std::function<void()> quit_;
};

// What the run of a station comes to: 0 when every port did its work;
// else 128 + the signal when Ctrl+C (or an ending signal) stopped any
// port, or the status of the first port, in the order given, that failed.
int stationStatus(const std::vector<int>& results, int signalled);

// The cable instructions of a station: once for every port, no key.
void stationInstructions(CommandContext& ctx, Transfer t, int variant);

}  // namespace trp520::commands
