/*
 * Runs the header screen and the file banner on a headless console and checks the screen cells,
 * the stored comment and the beeps. Keys are queued before a run, which ends where the input runs
 * out, so the stopping place tells whether the screen was completed. The comment has 80
 * distinctively placed characters, which makes a shifted or cut piece show up.
 */
#include "editor/header_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/keys.h"
#include "datamemory/layout.h"
#include "editor/file_banner.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// 80 characters that show where each one lands.
const std::string kOldComment =
    "Frota 7 - base norte - canais revisados em marco; ver ordem 1142 antes de gravar";

// The size check protects the column arithmetic of the tests below. A failed ASSERT leaves only
// this helper, not the test that called it.
void setUp(Headless& h, const std::string& name = "A:\\DADOS\\RADIO1.DAT") {
  ASSERT_EQ(kOldComment.size(), 80u);
  h.state.currentFileName = name;
  h.state.memoryDate = "03-15-2024";
  h.state.memoryTime = "09:41:07";
  h.state.memoryLoaded = true;
  layout::setComment(h.state.mem, kOldComment);
}

std::string comment(const Headless& h) { return layout::comment(h.state.mem); }

TEST(HeaderScreen, Layout) {
  Headless h;
  setUp(h);
  // No keys are queued, so the run stops at the question with the screen fully drawn.
  auto r = h.run(Next::HeaderScreen);
  EXPECT_EQ(r.stoppedAt, Next::HeaderScreen);
  EXPECT_EQ(h.rowTrimmed(1), std::string(19, ' ') + "Arquivo de Dados em Edicao:  [A:\\DADOS\\RADIO1.DAT]");
  EXPECT_EQ(h.rowTrimmed(5), std::string(24, ' ') + "Data da ultima edicao:  03-15-2024");
  EXPECT_EQ(h.rowTrimmed(7), std::string(24, ' ') + "Hora da ultima edicao:  09:41:07");
  // The label takes 14 columns, which leaves 66 of the 80 for the comment; the other 14 characters
  // run on to row 21.
  EXPECT_EQ(h.row(20), "Comentarios:  " + kOldComment.substr(0, 66));
  EXPECT_EQ(h.row(21), kOldComment.substr(66) + std::string(66, ' '));
  EXPECT_EQ(h.rowTrimmed(23), "Muda comentarios, S ou [N]?");
  // The question with its closing blank is 28 characters long, so the answer is typed in column
  // 29.
  EXPECT_EQ(h.screen.col(), 29);
  for (int r2 : {2, 3, 4, 6, 8, 19, 22, 24}) EXPECT_EQ(h.rowTrimmed(r2), "") << r2;
}

// A letter that code page 437 lacks goes into the comment as its base
// letter; any other character without a code page 437 form is refused
// with a beep.
TEST(HeaderScreen, LettersWithoutACodePageForm) {
  auto u = [](char32_t c) { return keys::typedKey(c); };
  struct Case { std::vector<std::string> keys; std::string stored; int beeps; };
  // Literals are split after \x87 because a hex escape takes in every hex digit that follows, and
  // the "a" of "ao" is one.
  const std::vector<Case> cases = {
      {{"S", u(U'\u00E3'), "o"}, "Sao", 0},                              // São
      {{"J", "o", u(U'\u00E3'), "o"}, "Joao", 0},
      {{u(U'\u00C3'), u(U'\u00D5'), u(U'\u00F5'), u(U'\u00C2'), u(U'\u00D3')}, "AOoAO", 0},
      {{"\x87", u(U'\u00E3'), "o"}, "\x87" "ao", 0},                   // ç is in the code page
      {{"R", u(U'\u20AC'), "1"}, "R1", 1},                               // €
      {{"x", u(U'\u0152'), u(U'\u00FE'), u(U'\u4E2D'), "y"}, "xy", 3},  // Œ þ 中
      {{u(U'\u0142'), u(U'\u0161')}, "ls", 0},                           // ł š
  };
  for (const auto& c : cases) {
    Headless h;
    setUp(h);
    // The first line answers "Muda comentarios"; the keys after it form the new comment, and Enter
    // ends it.
    h.keys.typeLine("s");
    for (const auto& k : c.keys) h.keys.press(k);
    h.keys.press(std::string(1, keys::kEnter));
    h.run(Next::HeaderScreen);
    // The stored text counts one byte for each code page 437 character, so the padding is 80 less
    // that size.
    EXPECT_EQ(comment(h), c.stored + std::string(80 - c.stored.size(), ' ')) << c.stored;
    EXPECT_EQ(h.keys.beeps(), c.beeps) << c.stored;
  }
}

TEST(HeaderScreen, ChangeOfComment) {
  // Cutting at 80 keeps the 50 a's and 30 b's and drops all 20 c's.
  const std::string hundred = std::string(50, 'a') + std::string(30, 'b') + std::string(20, 'c');
  using enum ConfirmResult;
  // The first line is the answer, the second the new comment. Cases that do not answer yes have no
  // second line, as the screen then asks for none.
  struct Case { std::vector<std::string> lines; std::string after; ConfirmResult confirm; };
  // Only a lone "s" or "S" is a yes. "sim" and answers with a blank around the letter count as
  // Other, which leaves the comment alone just as No does. An empty new comment, however, clears
  // the old one to blanks.
  const std::vector<Case> cases = {
      {{"s", ""}, std::string(80, ' '), Yes},
      {{"S", "Novo"}, "Novo" + std::string(76, ' '), Yes},
      {{"s", "  x  "}, "  x  " + std::string(75, ' '), Yes},
      {{"s", hundred}, hundred.substr(0, 80), Yes},
      {{"s", std::string(80, 'z')}, std::string(80, 'z'), Yes},
      {{"s", "R\x82" "dio"}, "R\x82" "dio" + std::string(75, ' '), Yes},  // CP437 e-acute kept as its code
      {{""}, kOldComment, No},
      {{"n"}, kOldComment, No},
      {{"N"}, kOldComment, No},
      {{"sim"}, kOldComment, Other},
      {{" s"}, kOldComment, Other},
      {{"S "}, kOldComment, Other},
  };
  for (const auto& c : cases) {
    Headless h;
    setUp(h);
    for (const auto& l : c.lines) h.keys.typeLine(l);
    auto r = h.run(Next::HeaderScreen);
    const std::string label = "\"" + c.lines.front() + "\" " + std::to_string(c.lines.size());
    // The header screen was completed, and the run came to rest in the screen that follows it.
    EXPECT_EQ(r.stoppedAt, Next::RadioParameters) << label;
    EXPECT_TRUE(h.keys.empty()) << label;
    EXPECT_EQ(comment(h), c.after) << label;
    EXPECT_EQ(h.state.confirmResult, c.confirm) << label;
    // Nothing but the comment changes.
    EXPECT_EQ(h.state.memoryDate, "03-15-2024");
    EXPECT_EQ(h.state.memoryTime, "09:41:07");
    EXPECT_EQ(h.state.currentFileName, "A:\\DADOS\\RADIO1.DAT");
  }
}

TEST(HeaderScreen, NewCommentPromptOnRow21) {
  Headless h;
  setUp(h);
  h.keys.typeLine("s");
  h.keys.type("Ola");  // the line is still being typed when the keys end
  auto r = h.run(Next::HeaderScreen);
  EXPECT_EQ(r.stoppedAt, Next::HeaderScreen);
  // The prompt is 18 characters long and so covers the 14 comment characters that stood on row 21.
  EXPECT_EQ(h.at(21, 1, 21), "Novo comentario:  Ola");
  EXPECT_EQ(h.at(23, 1, 29), "Muda comentarios, S ou [N]? s");
  // The comment is stored only once the line is finished with Enter.
  EXPECT_EQ(comment(h), kOldComment);
}

TEST(FileBanner, Rows1To3) {
  Headless h;
  setUp(h, "NOVO.DAT");
  // Left on the screen to show that the banner clears it first.
  h.con.writeAt(10, 10, "old screen");
  fileBanner(h.con, h.state);
  // The name part is 27 characters long, and 18 blanks bring the date to column 46. Its 29
  // characters end in column 74, with 6 blanks to the edge.
  EXPECT_EQ(h.row(1), "Arquivo de dados [NOVO.DAT]" + std::string(18, ' ') + "Data de gravacao:  03-15-2024" +
                          std::string(6, ' '));
  EXPECT_EQ(h.row(2), "Comentario:  " + std::string(44, ' ') + "Hora:  09:41:07" + std::string(8, ' '));
  EXPECT_EQ(h.row(3), kOldComment);
  EXPECT_EQ(h.rowTrimmed(10), "");
  // The 80 characters fill row 3, so the cursor wraps to row 4 without a line end being written.
  EXPECT_EQ(h.screen.row(), 4);
  EXPECT_EQ(h.screen.col(), 1);
}

// The date keeps its place on row 1; a long name is cut where it begins,
// and rows 2 and 3 keep their layout.
TEST(FileBanner, LongNameIsCutByTheDate) {
  Headless h;
  const std::string name = "C:\\TRABALHO\\CLIENTES\\FROTA_NORTE\\RADIO12.DAT";
  setUp(h, name);
  fileBanner(h.con, h.state);
  // The bracketed name would run to column 63 (18 + 44 + 1). The date is written afterwards from
  // column 46 on, so 45 characters remain.
  EXPECT_EQ(h.at(1, 1, 45), ("Arquivo de dados [" + name).substr(0, 45));
  EXPECT_EQ(h.at(1, 46, 29), "Data de gravacao:  03-15-2024");
  EXPECT_EQ(h.at(2, 1, 13), "Comentario:  ");
  EXPECT_EQ(h.at(2, 58, 15), "Hora:  09:41:07");
  EXPECT_EQ(h.row(3), kOldComment);
}

TEST(WriteComment, GoesToTheOutputDeviceWithNoLineEnd) {
  // Collects the text from either way of writing and counts line ends apart, so that a stray one
  // cannot hide in the text.
  struct Recorder final : OutputDevice {
    std::string text;
    int lineEnds = 0;
    void write(std::string_view t) override { text += t; }
    void endLine() override { ++lineEnds; }
    void writeAtColumn(int, std::string_view t) override { text += t; }
    bool isPrinter() const override { return true; }
  };
  Headless h;
  setUp(h);
  Recorder rec;
  writeComment(rec, h.state.mem);
  EXPECT_EQ(rec.text, kOldComment);
  EXPECT_EQ(rec.lineEnds, 0);
  // The text goes only to the device passed in, even though a console exists.
  EXPECT_EQ(h.rowTrimmed(1), "");  // nothing on the screen
}

}  // namespace
}  // namespace trp520
