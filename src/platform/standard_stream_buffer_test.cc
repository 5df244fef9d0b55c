#include "platform/standard_stream_buffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace trp520 {
namespace {

struct Written {
  std::string bytes;
  std::vector<std::u16string> texts;
};

class SinkDouble final : public StandardStreamBuffer::Sink {
 public:
  explicit SinkDouble(Written& w) : w_(w) {}
  bool writeBytes(std::string_view bytes) override {
    w_.bytes.append(bytes);
    return true;
  }
  bool writeText(std::u16string_view text) override {
    w_.texts.emplace_back(text);
    return true;
  }

 private:
  Written& w_;
};

// Into a file or a pipe: the bytes as written, CR LF and LF alike, with
// nothing added (a CSV's CR LF stays CR LF).
TEST(StandardStreamBuffer, ARedirectedStreamTakesTheBytesAsTheyAre) {
  Written w;
  {
    StandardStreamBuffer buffer(std::make_unique<SinkDouble>(w), false);
    std::ostream out(&buffer);
    out << "Canal;Freq RX\r\n1;450,0000\r\n" << "can\xc3\xa7\xc3\xa3o\n" << std::flush;
    out << std::string(10000, 'x');  // more than the buffer holds
  }
  EXPECT_EQ(w.bytes, "Canal;Freq RX\r\n1;450,0000\r\ncan\xc3\xa7\xc3\xa3o\n" + std::string(10000, 'x'));
  EXPECT_TRUE(w.texts.empty());
}

// Onto a console: whole characters in UTF-16, also when a flush cuts one
// in two; a byte that is no UTF-8 shows as the replacement character.
TEST(StandardStreamBuffer, AConsoleTakesWholeCharactersInUtf16) {
  Written w;
  StandardStreamBuffer buffer(std::make_unique<SinkDouble>(w), true);
  std::ostream out(&buffer);
  out << "can\xc3" << std::flush;
  out << "\xa7\xc3\xa3o \xe2\x82" << std::flush;
  out << "\xac \xf0\x9f\x93\xbb\n" << std::flush;
  out << "a\xff" "b\n" << std::flush;
  ASSERT_EQ(w.texts.size(), 4u);
  EXPECT_EQ(w.texts[0], u"can");
  EXPECT_EQ(w.texts[1], u"\u00e7\u00e3o ");
  EXPECT_EQ(w.texts[2], u"\u20ac \U0001F4FB\n");
  EXPECT_EQ(w.texts[3], u"a\uFFFDb\n");
  EXPECT_EQ(w.bytes, "");
}

}  // namespace
}  // namespace trp520
