#include "platform/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace trp520 {
namespace {

// A pipe whose write end is held by a UniqueFd: the read end sees end of
// file exactly when the last owner of the write end has closed it.
class UniqueFdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    reader_ = UniqueFd(fds[0]);
    writer_ = UniqueFd(fds[1]);
  }
  // True once every descriptor of the write end is closed.
  bool writeEndClosed() const {
    char c;
    return ::read(reader_.get(), &c, 1) == 0;
  }
  UniqueFd reader_;
  UniqueFd writer_;
};

TEST_F(UniqueFdTest, ClosesWhenItsOwnerGoes) {
  {
    UniqueFd held = std::move(writer_);
    EXPECT_FALSE(writer_);
    EXPECT_TRUE(held);
    EXPECT_FALSE(writeEndClosed());
  }
  EXPECT_TRUE(writeEndClosed());
}

TEST_F(UniqueFdTest, MoveAssignmentClosesWhatTheTargetHeld) {
  int other[2];
  ASSERT_EQ(::pipe2(other, O_CLOEXEC), 0);
  UniqueFd otherReader(other[0]);
  writer_ = UniqueFd(other[1]);  // the first pipe's write end is closed now
  EXPECT_TRUE(writeEndClosed());
  EXPECT_EQ(::write(writer_.get(), "x", 1), 1);
}

TEST_F(UniqueFdTest, ReleaseGivesTheDescriptorUpOpen) {
  const int fd = writer_.release();
  EXPECT_FALSE(writer_);
  writer_.reset();  // holds nothing: closes nothing
  EXPECT_FALSE(writeEndClosed());
  ::close(fd);
  EXPECT_TRUE(writeEndClosed());
}

TEST_F(UniqueFdTest, CleanUpKeepsErrnoAndCloseReportsOnce) {
  errno = ENOSPC;  // the failure a caller is about to report
  writer_.reset();
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_TRUE(writeEndClosed());
  EXPECT_EQ(reader_.close(), 0);
  EXPECT_FALSE(reader_);
  EXPECT_EQ(reader_.close(), 0);  // nothing held any more
}

}  // namespace
}  // namespace trp520
