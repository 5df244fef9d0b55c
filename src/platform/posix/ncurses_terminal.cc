#include "platform/posix/ncurses_terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstring>
#include <ctime>

#include "codec/cp437.h"
#include "codec/keys.h"
#include "codec/pc_keys.h"
#include "codec/utf8.h"
#include "platform/monotonic.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

attr_t attrFor(Colour c) {
  switch (c) {
    case Colour::Normal: return A_NORMAL;
    case Colour::Bright: return A_BOLD;
    case Colour::Blink: return A_BOLD | A_BLINK;
    case Colour::Reverse: return A_REVERSE;
  }
  return A_NORMAL;
}

chtype acsFor(std::uint8_t code) {
  switch (code) {
    case cp437::kBoxVertical: return ACS_VLINE;
    case cp437::kBoxHorizontal: return ACS_HLINE;
    case cp437::kBoxTopLeft: return ACS_ULCORNER;
    case cp437::kBoxTopRight: return ACS_URCORNER;
    case cp437::kBoxBottomLeft: return ACS_LLCORNER;
    case cp437::kBoxBottomRight: return ACS_LRCORNER;
    case cp437::kBoxLeftTee: return ACS_LTEE;
    case cp437::kBoxRightTee: return ACS_RTEE;
    case cp437::kArrowUp: return ACS_UARROW;
    case cp437::kArrowDown: return ACS_DARROW;
    default: return static_cast<chtype>(cp437::toAscii(code));
  }
}

// Whether a terminal description can draw the screen: it must position
// the cursor and clear the screen, and position it with the ANSI sequence
// (CSI ... H). Descriptions of older families (TERM=vt52, adm3a) address
// the cursor in their own way, which the terminal emulators in use show
// as stray characters all over an unreadable screen.
bool drawsTheScreen(const char* cursorAddress, const char* clearScreen) {
  auto present = [](const char* cap) { return cap != nullptr && cap != reinterpret_cast<const char*>(-1); };
  if (!present(cursorAddress) || !present(clearScreen)) return false;
  return std::strncmp(cursorAddress, "\033[", 2) == 0 || static_cast<unsigned char>(cursorAddress[0]) == 0x9B;
}

// The key for a key code of ncurses. Codes above KEY_MAX are the keys
// the terminal description adds under capability names ("kUP5").
std::string keyForCode(int code) {
  using keys::PcKey;
  if (code >= KEY_F(1) && code <= KEY_F(63)) return keys::fromFunctionKeyNumber(code - KEY_F(0));
  switch (code) {
    case KEY_BACKSPACE: return std::string(1, keys::kBackspace);
    case KEY_ENTER: return std::string(1, keys::kEnter);
    case KEY_UP: return keys::pcKey(PcKey::Up);
    case KEY_DOWN: return keys::pcKey(PcKey::Down);
    case KEY_LEFT: return keys::pcKey(PcKey::Left);
    case KEY_RIGHT: return keys::pcKey(PcKey::Right);
    case KEY_HOME: case KEY_A1: return keys::pcKey(PcKey::Home);
    case KEY_END: case KEY_C1: return keys::pcKey(PcKey::End);
    case KEY_PPAGE: case KEY_A3: return keys::pcKey(PcKey::PgUp);
    case KEY_NPAGE: case KEY_C3: return keys::pcKey(PcKey::PgDn);
    case KEY_IC: return keys::pcKey(PcKey::Ins);
    case KEY_DC: return keys::pcKey(PcKey::Del);
    case KEY_BTAB: return keys::pcKey(PcKey::Tab, keys::kShift);
    case KEY_SR: return keys::pcKey(PcKey::Up, keys::kShift);
    case KEY_SF: return keys::pcKey(PcKey::Down, keys::kShift);
    case KEY_SLEFT: return keys::pcKey(PcKey::Left, keys::kShift);
    case KEY_SRIGHT: return keys::pcKey(PcKey::Right, keys::kShift);
    case KEY_SHOME: return keys::pcKey(PcKey::Home, keys::kShift);
    case KEY_SEND: return keys::pcKey(PcKey::End, keys::kShift);
    case KEY_SPREVIOUS: return keys::pcKey(PcKey::PgUp, keys::kShift);
    case KEY_SNEXT: return keys::pcKey(PcKey::PgDn, keys::kShift);
    case KEY_SIC: return keys::pcKey(PcKey::Ins, keys::kShift);
    case KEY_SDC: return keys::pcKey(PcKey::Del, keys::kShift);
    default: break;
  }
  if (code > KEY_MAX) {
    if (const char* name = keyname(code)) return keys::fromCapabilityName(name);
  }
  return keys::kUnknownKey;
}

}  // namespace

std::unique_ptr<RealTerminal> openRealTerminal() { return std::make_unique<NcursesTerminal>(); }

NcursesTerminal::NcursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnavailable("standard input and output must be a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw TerminalUnavailable("TERM is not set");
  const std::string unknown = std::string("unknown terminal type \"") + term + "\"";
  // Read the description first, writing nothing: a terminal that cannot
  // position the cursor or clear the screen is refused before it is set up.
  int setupError = 0;
  if (setupterm(term, STDOUT_FILENO, &setupError) != OK) throw TerminalUnavailable(unknown);
  const bool drawable = drawsTheScreen(tigetstr("cup"), tigetstr("clear"));
  del_curterm(cur_term);
  if (!drawable)
    throw TerminalUnavailable(std::string("terminal type \"") + term +
                              "\" cannot position the cursor or clear the screen");
  // The user's locale decides the terminal's character encoding, and
  // nothing else: numbers, messages and the rest stay as in the C locale.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // newterm (unlike initscr) reports an unknown terminal instead of exiting.
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr) throw TerminalUnavailable(unknown);
  screen_ = s;
  set_term(s);
  active_ = true;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  curs_set(1);
}

NcursesTerminal::~NcursesTerminal() {
  restore();
  if (screen_ != nullptr) delscreen(static_cast<SCREEN*>(screen_));
}

void NcursesTerminal::restore() {
  if (!active_) return;
  active_ = false;
  endwin();
}

std::string NcursesTerminal::plainText(const std::string& cp437Text) const {
  std::string out;
  for (unsigned char code : cp437Text) {
    if (!utf8_) {
      out += cp437::toAscii(code);
      continue;
    }
    utf8::append(out, cp437::toUnicode(code));
  }
  return out;
}

bool NcursesTerminal::tooSmall() const { return LINES < TextScreen::kRows || COLS < TextScreen::kCols; }

void NcursesTerminal::paint(const TextScreen& screen, bool force) {
  if (!active_) return;
  if (tooSmall()) {
    if (!mirror_.showsTooSmall() || force) {
      erase();
      const auto message = tooSmallMessage(COLS, LINES);
      mvaddnstr(0, 0, message[0].c_str(), COLS);
      mvaddnstr(1, 0, message[1].c_str(), COLS);
      ::refresh();
      mirror_.drawnTooSmall();
    }
    return;
  }
  if (mirror_.leaveTooSmall()) {
    force = true;
    clearok(stdscr, TRUE);
  }
  if (!force && mirror_.mirrors(screen, false)) return;
  if (force) mirror_.forget();
  // Only the cells that changed since the last draw go to ncurses, so its
  // own comparison (refresh) looks at those alone.
  for (const CellRun& run : mirror_.changedRuns(screen)) {
    for (int c = run.first; c <= run.last; ++c) {
      const Cell& cell = screen.cell(run.row, c);
      const attr_t a = attrFor(cell.colour);
      if (utf8_) {
        wchar_t wc[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.ch)), 0};
        cchar_t cc;
        setcchar(&cc, wc, a, 0, nullptr);
        mvadd_wch(run.row - 1, c - 1, &cc);
      } else {
        mvaddch(run.row - 1, c - 1, acsFor(cell.ch) | a);
      }
    }
  }
  move(screen.row() - 1, screen.col() - 1);
  ::refresh();
  mirror_.drawn(screen, monotonicMicros());
}

bool NcursesTerminal::mirrors(const TextScreen& screen) const { return mirror_.mirrors(screen, tooSmall()); }

std::chrono::microseconds NcursesTerminal::refresh(const TextScreen& screen) {
  checkBreak();
  if (!active_ || mirrors(screen)) return std::chrono::microseconds(0);
  // During a transfer the screen changes for every character; mirror it at
  // most every kRepaintInterval so drawing never slows the line, and say
  // when the change held back is due, so a wait on a silent line still
  // shows it.
  if (const auto due = mirror_.untilNextDraw(monotonicMicros()); due.count() > 0) return due;
  paint(screen, false);
  return std::chrono::microseconds(0);
}

void NcursesTerminal::show(const TextScreen& screen) {
  checkBreak();
  paint(screen, false);
}

void NcursesTerminal::dropTypeAhead() {
  if (active_) flushinp();
}

void NcursesTerminal::setBreakSignal(bool on) {
  if (!active_) return;
  if (on) {
    cbreak();  // ISIG on: Ctrl+C becomes SIGINT
  } else {
    raw();
  }
}

void NcursesTerminal::beep() {
  if (active_) ::beep();
}

void NcursesTerminal::checkBreak() {
  if (int sig = signals::pending()) throw BreakRequested{sig};
}

std::optional<std::string> NcursesTerminal::translate(int rc, unsigned int ch) {
  if (rc == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) return std::nullopt;
    return keyForCode(static_cast<int>(ch));
  }
  if (ch == 3) throw BreakRequested{0};
  if (ch == 0) return keys::extended(3);  // Ctrl+Space, Ctrl+@: the PC's code for it
  if (ch == static_cast<unsigned int>(keys::kEsc)) return afterEscape();
  if (ch == '\n' || ch == '\r') return std::string(1, keys::kEnter);
  if (ch == 127) return std::string(1, keys::kBackspace);
  if (ch < 128) return std::string(1, static_cast<char>(ch));
  // The code page's characters as their code, any other as its UTF-8
  // text (keys.h); a code that is no character (a C1 control) is still a
  // key, one the PC has no code for.
  std::string k = keys::typedKey(static_cast<char32_t>(ch));
  if (k.empty()) return keys::kUnknownKey;
  return k;
}

// ncurses hands over an ESC on its own when what follows is no key of the
// terminal description: a key sequence the description lacks (Ctrl+Up or
// Shift+F5 with TERM=screen). Its characters are already waiting; read
// them as one key, so they never arrive as Esc and typed text. An ESC with
// nothing of a sequence after it is the Esc key.
std::string NcursesTerminal::afterEscape() {
  const std::string esc(1, keys::kEsc);
  auto next = [](bool wait) -> std::optional<wint_t> {
    wint_t c = 0;
    int rc = get_wch(&c);
    if (rc == ERR && wait) {
      pollfd pfd{STDIN_FILENO, POLLIN, 0};
      ::poll(&pfd, 1, 25);
      rc = get_wch(&c);
    }
    if (rc == ERR) return std::nullopt;
    if (rc == KEY_CODE_YES) {
      ungetch(static_cast<int>(c));
      return std::nullopt;
    }
    return c;
  };
  const std::optional<wint_t> intro = next(false);
  if (!intro) return esc;
  if (*intro != '[' && *intro != 'O') {
    unget_wch(static_cast<wchar_t>(*intro));
    return esc;
  }
  std::string seq(1, static_cast<char>(*intro));
  // Parameters and intermediates, then one final character (or, for the
  // Linux console's "[[A", one more after the second "[").
  while (seq.size() < 16) {
    const std::optional<wint_t> c = next(true);
    if (!c) return keys::kUnknownKey;
    if (*c < 0x20 || *c > 0x7E) {  // no part of a sequence: a key of its own (Ctrl+C)
      unget_wch(static_cast<wchar_t>(*c));
      return keys::kUnknownKey;
    }
    seq.push_back(static_cast<char>(*c));
    const bool more = (*c >= 0x20 && *c <= 0x3F) || (seq == "[[");
    if (!more) return keys::fromEscapeSequence(seq);
  }
  return keys::kUnknownKey;
}

std::optional<std::string> NcursesTerminal::readKey(const TextScreen& screen,
                                                    std::chrono::microseconds timeout) {
  const std::int64_t start = monotonicMicros();
  for (;;) {
    checkBreak();
    paint(screen, false);
    wint_t ch = 0;
    int rc = get_wch(&ch);
    if (rc != ERR) {
      if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
        paint(screen, true);
        continue;
      }
      auto k = translate(rc, static_cast<unsigned int>(ch));
      if (k && !tooSmall()) return k;
      continue;
    }
    // Every key typed before the terminal went away has been read.
    if (hungUp_) throw BreakRequested{SIGHUP};
    std::int64_t waitMicros = -1;
    if (timeout.count() >= 0) {
      waitMicros = timeout.count() - (monotonicMicros() - start);
      if (waitMicros <= 0) return std::nullopt;
    }
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    timespec ts{};
    timespec* tsp = nullptr;
    if (waitMicros >= 0) {
      ts.tv_sec = waitMicros / 1000000;
      ts.tv_nsec = (waitMicros % 1000000) * 1000;
      tsp = &ts;
    }
    int pr = ppoll(&pfd, 1, tsp, nullptr);
    if (pr < 0 && errno != EINTR) throw BreakRequested{SIGHUP};
    // The terminal went away (hung up, its other side closed), whether or
    // not a SIGHUP comes with it: the keys typed before are read first,
    // then the wait ends. A hung-up terminal also says it is readable,
    // and a read gives nothing, for ever.
    if (pr > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      if (!(pfd.revents & POLLIN)) throw BreakRequested{SIGHUP};
      hungUp_ = true;
    }
  }
}

// The counted wait as one: ppoll sleeps until a key comes or the whole
// time has passed, instead of waking for each poll (a sleep of 0.1 ms
// would also cost the kernel's timer slack on top, so 30000 of them would
// last far longer than they say).
std::optional<std::string> NcursesTerminal::readKeyWithin(const TextScreen& screen, int polls,
                                                          std::chrono::microseconds pace) {
  return readKey(screen, pace * std::max(polls, 0));
}

}  // namespace trp520
