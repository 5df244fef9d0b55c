// The least an ncurses program does for the keys of the screen figures
// (bench/screen_figures.cc): a two-character marker "->" moved down a
// list of rows, each with a label, by the down arrow, and after "T" the
// typed characters echoed where a frequency is typed. Its CPU and terminal bytes per key
// are what the program's are measured against.
//
//   minimal_screen ROW,ROW,...   (rows from 1; "q" ends it)
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncursesw/curses.h>

#include <clocale>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<int> rows;
  std::istringstream in(argc > 1 ? argv[1] : "9");
  for (std::string item; std::getline(in, item, ',');) rows.push_back(std::atoi(item.c_str()) - 1);
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // A label on every row of the list, as the screens have, so no two
  // rows look alike and ncurses draws the marker where it moves.
  for (int r : rows) mvprintw(r, 5, "Campo da linha %2d:      %d", r + 1, 100 + r);
  std::size_t at = 0;
  mvaddstr(rows[at], 0, "->");
  refresh();
  for (;;) {
    const int ch = getch();
    if (ch == 'q' || ch == ERR) break;
    if (ch == KEY_DOWN) {
      mvaddstr(rows[at], 0, "  ");
      at = (at + 1) % rows.size();
      mvaddstr(rows[at], 0, "->");
    } else if (ch == 'T') {
      mvaddstr(rows[at], 26, "? ");
    } else if (ch == '\r') {
      mvaddstr(rows[at], 22, "                  ");
      move(rows[at], 2);
    } else if (ch >= ' ' && ch < 127) {
      addch(static_cast<chtype>(ch));
    }
    refresh();
  }
  endwin();
  return 0;
}
