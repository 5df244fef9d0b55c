/*
 * Turns the harness's fields into the context a command runs in, runs one command line in this
 * process and gives back its status with what it wrote. Prompted keys all pass through readKey,
 * which takes them off the queue; a decoder then joins their bytes into keys. The callbacks refer
 * to the harness and to streams local to run, so they hold good only while run is under way.
 */
#include "tests/support/command_harness.h"

#include "commands/command_line.h"
#include "platform/key_press.h"

namespace trp520::testing {

CommandResult CommandHarness::run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream text(input);
  std::istream in(inputBuffer != nullptr ? inputBuffer : text.rdbuf());
  commands::CommandContext ctx{out, err, in, files, clock, errIsTerminal,
                               [this](const char* name) -> std::optional<std::string> {
                                 // A variable set to "" is still found and gives an empty string;
                                 // only a name not in the map counts as unset.
                                 auto it = environment.find(name);
                                 if (it == environment.end()) return std::nullopt;
                                 return it->second;
                               }};
  ctx.openSerial = openSerial;
  ctx.inIsTerminal = inIsTerminal;
  if (errColumns > 0) ctx.errColumns = [this] { return errColumns; };
  std::function<char()> readKey = [this]() -> char {
    ++keysAsked;
    char k = 0;
    if (!keys.empty()) {
      k = keys.front();
      keys.pop_front();
    }
    // Called with 0 too once the queue is empty, so a test can act or throw at the moment the keys
    // run out.
    if (onKey) onKey(k);
    return k;
  };
  // The keys, typed one after another at the prompts (through a terminal's
  // key decoder: a key of several bytes is one key).
  class Typed final : public KeyTyping {
   public:
    Typed(const std::deque<char>& keys, std::function<char()> readKey) : keys_(keys), readKey_(std::move(readKey)) {}
    TypedKey next() override {
      for (;;) {
        if (std::optional<TypedKey> k = decoder_.take()) return *k;
        // The bytes of a key come together: none left ends the one held.
        if (keys_.empty() && decoder_.holdsPart()) {
          decoder_.finish();
          continue;
        }
        const char k = readKey_();
        // The 0 of an empty queue ends the typing here instead of being fed to the decoder.
        if (k == 0) return TypedKey{TypedKey::Kind::Ended, {}};
        decoder_.feed(k);
      }
    }

   private:
    const std::deque<char>& keys_;
    std::function<char()> readKey_;
    TerminalKeyDecoder decoder_;
  };
  ctx.typeKeys = [this, readKey, &err]() -> std::unique_ptr<KeyTyping> {
    errWhenKeysTaken.push_back(err.str());
    return std::make_unique<Typed>(keys, readKey);
  };
  if (keyWatched) {
    class Watched final : public KeyWatch {
     public:
      // Held by reference: a function that counts its calls goes on counting from one watch to the
      // next.
      explicit Watched(std::function<char()>& key) : key_(key) {}
      char poll() override { return key_(); }

     private:
      std::function<char()>& key_;
    };
    ctx.watchKeys = [this]() -> std::unique_ptr<KeyWatch> { return std::make_unique<Watched>(keyWatched); };
  }
  CommandResult r;
  r.status = commands::runCommandLine(args, ctx);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace trp520::testing
