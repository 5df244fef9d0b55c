// Screen conventions on top of the text screen and the terminal:
// positioned output, key polling and waiting, beeps, line input and item
// input. Every screen of the program goes through one Console.
#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "codec/text_screen.h"
#include "platform/terminal.h"

namespace trp520 {

class Console {
 public:
  Console(TextScreen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}

  TextScreen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }

  void clear() { screen_.clear(); }
  void at(int row, int col) { screen_.position(row, col); }
  void write(std::string_view text) { screen_.write(text); }
  void writeAt(int row, int col, std::string_view text) {
    at(row, col);
    write(text);
  }
  void writeLine(std::string_view text) {
    write(text);
    endLine();
  }
  void endLine() { screen_.endLine(); }
  void writeAtColumn(int col, std::string_view text) { screen_.writeAtColumn(col, text); }
  void colour(Colour c) { screen_.setColour(c); }
  // Writes in colour `c`, then returns to the normal pair.
  void writeIn(Colour c, std::string_view text) {
    colour(c);
    write(text);
    colour(Colour::Normal);
  }
  int row() const { return screen_.row(); }
  int col() const { return screen_.col(); }

  // One poll of the keyboard: no key, one character, or a zero and a scan
  // code.
  std::optional<std::string> pollKey();
  // Up to `polls` polls of the keyboard, about 0.1 ms each, so a counted
  // wait lasts a predictable time; the real terminal takes them as one
  // wait for the key or the whole time. The key, or nothing.
  std::optional<std::string> pollKeys(int polls);
  // Waits without bound for a key (repainting first), and consumes it.
  std::string waitKey();
  void beep() { terminal_.beep(); }
  // Mirrors the screen during long operations with no key wait, at most
  // every few tens of milliseconds; returns how long a change held back
  // waits for its turn (zero: the terminal shows the screen).
  std::chrono::microseconds refresh() { return terminal_.refresh(screen_); }
  // Mirrors the screen now, before a wait that shows nothing itself.
  void show() { terminal_.show(screen_); }
  // Waits up to `limit` for a key and consumes it.
  std::optional<std::string> waitKeyFor(std::chrono::milliseconds limit);

  // The longest answer a line input takes.
  static constexpr std::size_t kLongestLine = 255;

  // What a line input does with a typed character that code page 437
  // lacks (keys.h), one choice for each kind of answer.
  enum class Uncoded {
    Refuse,      // beep and type nothing: every answer but the two below
    BaseLetter,  // its unaccented base letter, a beep for a character that
                 // is no such letter: the comment
    Keep,        // keep it, drawn as cp437::kPlaceholder: a file name
  };

  // Writes the prompt at the cursor and reads a line with editing until
  // Enter. The line is returned exactly as typed: as the code page 437
  // cells on the screen, or with Uncoded::Keep as the UTF-8 text typed
  // (every character kept). The cursor then moves to the start of the
  // next row. A key that the editing does not use beeps.
  std::string lineInput(std::string_view prompt, Uncoded uncoded = Uncoded::Refuse);
  // Like lineInput, but takes one item: blanks around it dropped, quotes
  // removed; a comma outside quotes writes "Redo from start" on the next
  // line and asks again.
  std::string itemInput(std::string_view prompt);
  // lineInput and itemInput for an entry typed over the fields of an
  // editor screen: when the entry ends, every cell is put back as it was
  // before the prompt, so neither a long answer nor a "Redo from start"
  // retry leaves anything over the fields; the screen then draws the
  // field's value itself. The cursor goes to the start of the next row.
  std::string fieldLineInput(std::string_view prompt);
  std::string fieldItemInput(std::string_view prompt);

 private:
  template <typename Input>
  std::string overFields(Input input);

  TextScreen& screen_;
  Terminal& terminal_;
};

// A fixed text at its place on the screen; menus are tables of these.
struct PlacedText {
  int row;
  int col;
  std::string_view text;
};

// Clears the screen, writes every text at its place, and leaves the cursor
// at (cursorRow, cursorCol) for the prompt that follows.
void drawTextTable(Console& con, std::initializer_list<PlacedText> texts, int cursorRow, int cursorCol);

// The item of an item-input line, or nothing when the line holds more
// than one item (a comma outside quotes).
std::optional<std::string> parseItem(std::string_view line);

}  // namespace trp520
