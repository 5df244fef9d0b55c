/*
 * Shows the program's virtual text screen on a real terminal through ncurses and turns key presses
 * into the program's key strings. Drawing goes through paint, which remembers the screen version
 * and cursor it last drew and skips the work when neither has changed; refresh adds a limit on how
 * often that happens. Reading a key also paints first, so the user sees the current screen before
 * a wait. Ctrl+C, pending signals and a lost terminal leave as a BreakRequested exception, and
 * after restore the drawing methods do nothing.
 */
#include "platform/ncurses_terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
// Has to come before curses.h, which declares the wide-character calls used below (get_wch,
// setcchar, mvadd_wch) only when it is set.
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstring>
#include <ctime>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

std::int64_t nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

attr_t attrFor(Colour c) {
  switch (c) {
    case Colour::Normal: return A_NORMAL;
    case Colour::Bright: return A_BOLD;
    case Colour::Blink: return A_BOLD | A_BLINK;
    case Colour::Reverse: return A_REVERSE;
  }
  return A_NORMAL;
}

// The ACS_ values are read from a table that ncurses fills when the terminal is set up, so this
// works only after newterm. Codes without a line-drawing or arrow counterpart fall back to ASCII.
chtype acsFor(std::uint8_t code) {
  switch (code) {
    case 186: return ACS_VLINE;
    case 205: return ACS_HLINE;
    case 201: return ACS_ULCORNER;
    case 187: return ACS_URCORNER;
    case 200: return ACS_LLCORNER;
    case 188: return ACS_LRCORNER;
    case 204: return ACS_LTEE;
    case 185: return ACS_RTEE;
    case 24: return ACS_UARROW;
    case 25: return ACS_DARROW;
    default: return static_cast<chtype>(cp437::toAscii(code));
  }
}

// Function keys have consecutive numbers on both sides: F3 is 59 + 2 = 61. A key without an entry
// gives -1, which translate turns into no key.
int scanFor(int key) {
  if (key >= KEY_F(1) && key <= KEY_F(10)) return keys::kF1 + (key - KEY_F(1));
  switch (key) {
    case KEY_UP: return keys::kUp;
    case KEY_DOWN: return keys::kDown;
    case KEY_LEFT: return keys::kLeft;
    case KEY_RIGHT: return keys::kRight;
    case KEY_HOME: return keys::kHome;
    case KEY_END: return keys::kEnd;
    case KEY_PPAGE: return keys::kPgUp;
    case KEY_NPAGE: return keys::kPgDn;
    case KEY_IC: return keys::kIns;
    case KEY_DC: return keys::kDel;
    default: return -1;
  }
}

}  // namespace

NcursesTerminal::NcursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnavailable("standard input and output must be a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw TerminalUnavailable("TERM is not set");
  // The locale must be set before the character set is asked for and before newterm, since ncurses
  // also takes its encoding from it.
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // newterm (unlike initscr) reports an unknown terminal instead of exiting.
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr) throw TerminalUnavailable(std::string("unknown terminal type \"") + term + "\"");
  screen_ = s;
  set_term(s);
  active_ = true;
  // Raw mode delivers Ctrl+C as byte 3 instead of a signal; translate turns that byte into
  // BreakRequested.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // get_wch then returns ERR at once when nothing was typed, which leaves the waiting to ppoll in
  // readKey.
  nodelay(stdscr, TRUE);
  // Milliseconds ncurses waits after an ESC byte for the rest of a key sequence; the long default
  // would make the Esc key feel slow.
  set_escdelay(25);
  curs_set(1);
}

NcursesTerminal::~NcursesTerminal() {
  restore();
  if (screen_ != nullptr) delscreen(static_cast<SCREEN*>(screen_));
}

// May be called more than once: the flag is cleared first, so endwin runs a single time even when
// the destructor follows an explicit call.
void NcursesTerminal::restore() {
  if (!active_) return;
  active_ = false;
  endwin();
}

std::string NcursesTerminal::plainText(const std::string& cp437Text) const {
  std::string out;
  // The unsigned type keeps codes from 128 up positive for the table lookups.
  for (unsigned char code : cp437Text) {
    if (!utf8_) {
      out += cp437::toAscii(code);
      continue;
    }
    const char32_t c = cp437::toUnicode(code);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+00E9, for example, goes out as C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool NcursesTerminal::tooSmall() const { return LINES < TextScreen::kRows || COLS < TextScreen::kCols; }

void NcursesTerminal::paint(const TextScreen& screen, bool force) {
  if (!active_) return;
  if (tooSmall()) {
    // The message is drawn once and then left alone until a resize forces it again, as it contains
    // the current size.
    if (!showedTooSmall_ || force) {
      erase();
      char msg[160];
      std::snprintf(msg, sizeof msg, "trp520 needs a terminal of at least 80x25 (now %dx%d).", COLS, LINES);
      mvaddnstr(0, 0, msg, COLS);
      mvaddnstr(1, 0, "Enlarge the window to continue.", COLS);
      ::refresh();
      showedTooSmall_ = true;
    }
    return;
  }
  if (showedTooSmall_) {
    showedTooSmall_ = false;
    force = true;
    // Makes the next refresh redraw the whole terminal, so nothing of the message stays behind.
    clearok(stdscr, TRUE);
  }
  if (!force && screen.version() == paintedVersion_ && screen.row() == paintedRow_ &&
      screen.col() == paintedCol_)
    return;
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    for (int c = 1; c <= TextScreen::kCols; ++c) {
      const Cell& cell = screen.cell(r, c);
      const attr_t a = attrFor(cell.colour);
      if (utf8_) {
        wchar_t wc[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.ch)), 0};
        cchar_t cc;
        setcchar(&cc, wc, a, 0, nullptr);
        // The virtual screen counts rows and columns from 1, curses from 0.
        mvadd_wch(r - 1, c - 1, &cc);
      } else {
        mvaddch(r - 1, c - 1, acsFor(cell.ch) | a);
      }
    }
  }
  move(screen.row() - 1, screen.col() - 1);
  ::refresh();
  // Recorded only after a full paint; the early returns above leave the old values, so mirrors
  // still sees a difference.
  paintedVersion_ = screen.version();
  paintedRow_ = screen.row();
  paintedCol_ = screen.col();
  lastPaintMicros_ = nowMicros();
}

// On a terminal that is too small, the message being up counts as up to date; otherwise refresh
// would keep reporting a repaint as due.
bool NcursesTerminal::mirrors(const TextScreen& screen) const {
  if (tooSmall()) return showedTooSmall_;
  return !showedTooSmall_ && screen.version() == paintedVersion_ && screen.row() == paintedRow_ &&
         screen.col() == paintedCol_;
}

std::chrono::microseconds NcursesTerminal::refresh(const TextScreen& screen) {
  checkBreak();
  if (!active_ || mirrors(screen)) return std::chrono::microseconds(0);
  // During a transfer the screen changes for every character; mirror it at
  // most every kRepaintInterval so drawing never slows the line, and say
  // when the change held back is due, so a wait on a silent line still
  // shows it.
  const std::int64_t due = lastPaintMicros_ + kRepaintInterval.count() - nowMicros();
  if (due > 0) return std::chrono::microseconds(due);
  paint(screen, false);
  return std::chrono::microseconds(0);
}

// Paints without the interval limit of refresh, but a paint made here still starts a new interval
// for it.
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

// BreakRequested carries the signal's number here; 0 is used for a Ctrl+C read as a key.
void NcursesTerminal::checkBreak() {
  if (int sig = signals::pending()) throw BreakRequested{sig};
}

std::optional<std::string> NcursesTerminal::translate(int rc, unsigned int ch) {
  // The return code has to be looked at first, because function-key numbers overlap with ordinary
  // character codes.
  if (rc == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) return std::nullopt;
    if (ch == KEY_BACKSPACE) return std::string(1, keys::kBackspace);
    if (ch == KEY_ENTER) return std::string(1, keys::kEnter);
    int scan = scanFor(static_cast<int>(ch));
    if (scan < 0) return std::nullopt;
    return keys::extended(scan);
  }
  if (ch == 3) throw BreakRequested{0};
  if (ch == '\n' || ch == '\r') return std::string(1, keys::kEnter);
  if (ch == 127) return std::string(1, keys::kBackspace);
  if (ch < 128) return std::string(1, static_cast<char>(ch));
  if (auto code = cp437::fromUnicode(static_cast<char32_t>(ch)))
    return std::string(1, static_cast<char>(*code));
  return std::nullopt;  // a character the code page does not have
}

// A negative timeout waits without limit, zero looks at the keyboard once, and a positive one
// gives nullopt when the time is up.
std::optional<std::string> NcursesTerminal::readKey(const TextScreen& screen,
                                                    std::chrono::microseconds timeout) {
  const std::int64_t start = nowMicros();
  for (;;) {
    checkBreak();
    paint(screen, false);
    // A short paced wait is only counted here, with no look at the
    // keyboard: the title screen's 30000 polls would otherwise cost a
    // read of the terminal each. The time is taken below, 10 ms at once.
    if (timeout.count() > 0 && pacingDebtMicros_ + timeout.count() < 10000) {
      pacingDebtMicros_ += timeout.count();
      return std::nullopt;
    }
    wint_t ch = 0;
    int rc = get_wch(&ch);
    if (rc != ERR) {
      if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
        // Forced because the size changed while the screen's version did not.
        paint(screen, true);
        continue;
      }
      auto k = translate(rc, static_cast<unsigned int>(ch));
      // Keys typed while the size message hides the screen are dropped.
      if (k && !tooSmall()) return k;
      continue;
    }
    std::int64_t waitMicros = -1;
    if (timeout.count() >= 0) {
      // Short waits are gathered and taken 10 ms at a time: a sleep of
      // 0.1 ms costs the kernel's timer slack on top, so 30000 of them
      // would last far longer than they say.
      pacingDebtMicros_ += timeout.count();
      if (pacingDebtMicros_ < 10000) return std::nullopt;
      // Time already spent since start is taken off, so a wait of 10 ms or more that a dropped key
      // interrupts resumes with the remainder only.
      waitMicros = pacingDebtMicros_ - (nowMicros() - start);
      pacingDebtMicros_ = 0;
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
    // A null timeout blocks until input or a signal. EINTR just goes round the loop, where
    // checkBreak sees a pending signal and get_wch reports a resize.
    int pr = ppoll(&pfd, 1, tsp, nullptr);
    if (pr < 0 && errno != EINTR) throw BreakRequested{SIGHUP};
    // Input that is still readable is taken first, even after a hang-up.
    if (pr > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(pfd.revents & POLLIN))
      throw BreakRequested{SIGHUP};  // the terminal went away
  }
}

}  // namespace trp520
