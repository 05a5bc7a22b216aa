// hashprobe's dialogue at the edges of its streams: input that cannot be
// read, streams too long to keep, output that cannot be written, and the
// observers that other programs watch it through; last, the program's own
// console.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/dialogue.h"
#include "memory_console.h"
#include "transcripts.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

/*** Input that cannot be read ***/

TEST(Dialogue, StopsWhenTheInputCannotBeRead) {
  const std::string reason =
      std::string("hashprobe: the input could not be read: ") + std::strerror(EIO) + ".\n";
  const std::string head = kSize + kCount + kElements;
  struct Case {
    const char* name;
    const char* input;  // then the next read fails
    std::string out;
  };
  const Case cases[] = {
      {"at once", "", kSize},
      {"at the count", "3 ", kSize + kCount},
      {"after a key", "3 1 4", head + kMenu},
      {"at an option", "3 1 4 ", head + kMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole memory;
    memory.input = c.input;
    memory.readError = EIO;
    EXPECT_EQ(runDialogue(memory.console()), 1);
    EXPECT_EQ(memory.out, c.out);
    EXPECT_EQ(memory.err, reason);
  }
}

/*** Streams too long to keep ***/

// Ten keys fill every slot that quadratic probing reaches from slot 0 of 19;
// key 19 then misses `quadraticMisses` times quadratically before five linear
// options, which land on the first free slot at or after attempt number
// quadraticMisses % 19.
std::string circlingInput(long long quadraticMisses) {
  std::string input = "19 11 0 1 1 1 4 1 5 1 6 1 7 1 9 1 11 1 16 1 17 1 19\n";
  input.reserve(input.size() + 2 * static_cast<std::size_t>(quadraticMisses) + 16);
  for (long long i = 0; i < quadraticMisses; ++i) input += "2\n";
  return input + "1 1 1 1 1\n";
}

TEST(Dialogue, FollowsMillionsOfAttemptsForOneKey) {
  // Attempts 2,999,990 to 2,999,993 land on the taken slots 4 to 7, the fifth
  // linear one on slot 8.
  constexpr long long kQuadraticMisses = 2999990;
  const std::string input = circlingInput(kQuadraticMisses);

  MemoryConsole memory;
  memory.input = input;
  memory.keptBytes = 4096;
  ASSERT_EQ(runDialogue(memory.console()), 0);
  EXPECT_EQ(memory.err, "");
  const std::string expected =
      listing({0, 1, -1, -1, 4, 5, 6, 7, 19, 9, -1, 11, -1, -1, -1, -1, 16, 17, -1});
  ASSERT_GE(memory.out.size(), expected.size());
  EXPECT_EQ(memory.out.substr(memory.out.size() - expected.size()), expected);
  const long long menuCount = 10 + kQuadraticMisses + 5;
  EXPECT_EQ(memory.written, kSize.size() + kCount.size() + kElements.size() + expected.size() +
                                static_cast<std::uint64_t>(menuCount) * kMenu.size());
  // Output is written in large pieces, not one per prompt.
  EXPECT_LT(memory.writes, 1000U);
}

/*** Output that cannot be written ***/

TEST(Dialogue, StopsAtOnceWhenTheOutputCannotBeWritten) {
  // A long stream, so that a run that went on after a failed write would read
  // far more of it than the first pieces.
  // Reads of 4 KiB fill less than the output buffer each, so the output is
  // written before every read; whole reads of 64 KiB fill it several times
  // over, so a write fails while the dialogue is placing keys.
  const std::string input = circlingInput(500000);
  for (const std::size_t readSize : {std::size_t{4096}, MemoryConsole::kNoLimit}) {
    for (const std::size_t writesAllowed : {0U, 1U, 3U}) {
      SCOPED_TRACE(testing::Message()
                   << "reads of " << readSize << ", " << writesAllowed << " writes allowed");
      MemoryConsole memory;
      memory.input = input;
      memory.readSize = readSize;
      memory.writesAllowed = writesAllowed;
      EXPECT_EQ(runDialogue(memory.console()), 1);
      EXPECT_EQ(memory.err, "hashprobe: the output could not be written.\n");
      EXPECT_EQ(memory.writes, writesAllowed + 1);  // nothing is written after the failure
      EXPECT_LE(memory.reads, writesAllowed + 1);
    }
  }
}

TEST(Dialogue, ReportsAListingThatCouldNotBeWritten) {
  MemoryConsole memory;
  memory.input = "3 1 4 1";
  memory.writesAllowed = 2;  // the first prompt, then all the rest up to the listing
  EXPECT_EQ(runDialogue(memory.console()), 1);
  EXPECT_EQ(memory.out, kSize + kCount + kElements + kMenu);
  EXPECT_EQ(memory.err, "hashprobe: the output could not be written.\n");
}

// An observer that is told everything and does nothing, to start from.
Observer silentObserver(void* context) {
  return {context,
          {context, [](void*, Output&, const AnswerPiece&) {}},
          nullptr,
          [](void*, Output&, std::string_view) {},
          [](void*, Output&, std::int32_t) {},
          nullptr,
          [](void*, Output&, const Attempt&) {},
          [](void*, Output&, const std::int32_t*, std::int32_t) {},
          [](void*, Output&, std::int32_t) {},
          [](void*, Output&, Reader&, const std::int32_t*) {},
          [](void*, Output&, const RunEnd&) {}};
}

// What an observer writes goes through the dialogue's own output, in any
// length: here, at the listing, a text three times the output's buffer.
TEST(Dialogue, WritesAnObserversTextOfAnyLength) {
  static const std::string kLong(3 << 19, 'y');
  Observer observer = silentObserver(nullptr);
  observer.listed = [](void*, Output& output, Reader&, const std::int32_t*) { put(output, kLong); };
  MemoryConsole memory;
  memory.input = "1 0";
  ASSERT_EQ(runDialogue(memory.console(), &observer), 0);
  EXPECT_TRUE(memory.out == kSize + kCount + kElements + listing({-1}) + kLong);
}

// An observer may read answers of its own after each option, before the
// attempt is made; the dialogue's answers come after them, and the run is
// the one it would be without them. When the input ends at the observer's
// answer, the run ends with the observer's words, and the observer is told.
struct AskingObserver {
  std::string asked;  // each attempt's slot, then the observer's answer
  std::vector<RunEnd> ends;

  static const char* beforeAttempt(void* context, Output& output, Reader& reader,
                                   const Attempt& attempt) {
    auto& self = *static_cast<AskingObserver*>(context);
    put(output, "which slot? ");
    const Word word = readWord(reader);
    if (word.kind == WordKind::End) return "a slot for key";
    self.asked += std::to_string(attempt.slot) + "=" +
                  (word.kind == WordKind::Number ? std::to_string(word.value) : "?") + " ";
    return nullptr;
  }

  Observer observer() {
    Observer observer = silentObserver(this);
    observer.beforeAttempt = beforeAttempt;
    observer.ended = [](void* context, Output&, const RunEnd& end) {
      static_cast<AskingObserver*>(context)->ends.push_back(end);
    };
    return observer;
  }
};

TEST(Dialogue, LetsAnObserverReadAnswersOfItsOwnBeforeEachAttempt) {
  AskingObserver asking;
  const Observer observer = asking.observer();
  MemoryConsole memory;
  memory.input = "5 2 7 1 2 12 1 x 1 3";
  ASSERT_EQ(runDialogue(memory.console(), &observer), 0);
  EXPECT_EQ(asking.asked, "2=2 2=? 3=3 ");
  const std::string ask = "which slot? ";
  EXPECT_EQ(memory.out, kSize + kCount + kElements + kMenu + ask + kMenu + ask + kMenu + ask +
                            listing({-1, -1, 7, 12, -1}));
  EXPECT_TRUE(asking.ends.empty());

  AskingObserver cut;
  const Observer cutObserver = cut.observer();
  MemoryConsole cutShort;
  cutShort.input = "5 1 7 1";
  EXPECT_EQ(runDialogue(cutShort.console(), &cutObserver), 1);
  EXPECT_EQ(cutShort.err, ended("a slot for key 1 of 1"));
  ASSERT_EQ(cut.ends.size(), 1U);
  EXPECT_EQ(cut.ends[0].reason, EndReason::InputEnded);
  EXPECT_EQ(cut.ends[0].keyNumber, 1);
}

#ifndef _WIN32
// The program's own console: input that cannot be read, and output that
// cannot be written, end the run with a line that says which.
TEST(Program, StopsWhenItCannotReadOrWrite) {
  struct Redirection {
    const char* redirections;
    std::string err;
  };
  const Redirection cases[] = {
      {"< / > /dev/null", "hashprobe: the input could not be read: Is a directory.\n"},
      {"<&- > /dev/null", "hashprobe: the input could not be read: Bad file descriptor.\n"},
      {"< /dev/null > /dev/full", "hashprobe: the output could not be written.\n"},
  };
  // Named with the process id, apart from another copy of the suite's.
  const std::string errPath =
      testing::TempDir() + "hashprobe_cannot_" + std::to_string(getpid()) + ".err";
  for (const Redirection& c : cases) {
    SCOPED_TRACE(c.redirections);
    const std::string command =
        std::string("\"") + HASHPROBE_EXE + "\" " + c.redirections + " 2> \"" + errPath + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(errPath), c.err);
  }
  static_cast<void>(std::remove(errPath.c_str()));
}
#endif

}  // namespace
