#include "report/plain_text_sink.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/error_numbers.h"
#include "report/printed_report.h"

namespace trp520 {
namespace {

TEST(PlainTextSink, PrinterBytesBecomePlainLines) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"Radio Movel\r\n", "Radio Movel\n"},
      {"\r\n     DATA: ", "\n     DATA: "},
      {"\f", ""},
      {"fim\r\n\f", "fim\n"},
      // A comment's own bytes: a lone CR or LF, an ESC, the upper half.
      {"a\rb\nc\x1b" "d\x87", "a\u266ab\u25d9c\u2190d\u00e7"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    PlainTextSink sink(out);
    EXPECT_EQ(sink.write(c.bytes), 0);
    EXPECT_EQ(sink.close(), 0);
    EXPECT_EQ(out.str(), c.text) << c.bytes;
  }
}

// The writes reach the stream together, in their order, when the sink
// is closed: none of them before.
TEST(PlainTextSink, WritesGoOutTogetherAtClose) {
  std::ostringstream out;
  PlainTextSink sink(out);
  EXPECT_EQ(sink.write("Arquivo: "), 0);
  EXPECT_EQ(sink.write("B20.DAT\r\n"), 0);
  EXPECT_EQ(sink.write("\x87\r"), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(sink.close(), 0);
  EXPECT_EQ(out.str(), "Arquivo: B20.DAT\n\u00e7\u266a");
}

TEST(PlainTextSink, ControlBytesAreDropped) {
  std::ostringstream out;
  PlainTextSink sink(out);
  PrinterSink& printer = sink;
  EXPECT_EQ(printer.control(kCompressedStart), 0);
  EXPECT_EQ(printer.write("x"), 0);
  EXPECT_EQ(printer.control(kCompressedEnd), 0);
  EXPECT_EQ(printer.close(), 0);
  EXPECT_EQ(out.str(), "x");
}

TEST(PlainTextSink, AFailedStreamIsADeviceError) {
  std::ostringstream out;
  // The stream has failed before the sink first uses it, so write and close must each report it by
  // themselves.
  out.setstate(std::ios::badbit);
  PlainTextSink sink(out);
  EXPECT_EQ(sink.write("x\r\n"), err::kDeviceIo);
  EXPECT_EQ(sink.close(), err::kDeviceIo);
}

}  // namespace
}  // namespace trp520
