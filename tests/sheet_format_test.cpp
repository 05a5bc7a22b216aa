// The sheet's format, in-process: the rule that both sheets give, an
// exercise set as values, and every line of a written sheet read back as
// what it was written to be.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>

#include "core/command_line.h"
#include "core/exercise.h"
#include "core/hashtable.h"
#include "memory_console.h"
#include "page/sheet_page.h"
#include "sheet/format.h"
#include "sheet/operations_sheet.h"
#include "sheet/reader.h"
#include "sheet/task.h"
#include "sheet/worksheet.h"

namespace {

// The pieces as plain text, the size in digits.
std::string plain(const TextPieces& pieces, std::int32_t size) {
  std::string text;
  for (const TextPiece& piece : pieces) {
    text += piece.kind == TextPiece::Kind::Size ? std::to_string(size) : std::string(piece.text);
  }
  return text;
}

// The notes at the head of a text sheet, as one text: each line's "# "
// left out, its lines joined by blanks, and a blank line a paragraph's end.
std::string notesOf(const std::string& sheet) {
  std::istringstream lines(sheet);
  std::string notes;
  for (std::string line; std::getline(lines, line) && line.rfind('#', 0) == 0;) {
    notes += line == "#" ? "\n" : line.substr(2) + " ";
  }
  return notes;
}

// The text of the printed sheet's paragraph of class `name`, its markup
// left out.
std::string paragraphOf(const std::string& page, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(page, match, std::regex("<p class=\"" + name + "\">(.*)</p>"))) return "";
  std::string text = std::regex_replace(match[1].str(), std::regex("<[^>]*>"), "");
  return std::regex_replace(text, std::regex("&#39;"), "'");
}

// The text sheet and the printed one give the rule and what to write in
// the same words, the format's, each marking them up its own way.
TEST(SheetFormat, GivesBothSheetsOneRule) {
  for (const std::int32_t exercise : {4, 17, 21}) {
    for (const Probing method : {Probing::Linear, Probing::Quadratic}) {
      SCOPED_TRACE(testing::Message() << exercise << " " << methodName(method));
      const std::int32_t size = makeExercise(exercise).size;
      const std::string rule = plain(probingRule(method), size);
      const std::string attempts = plain(attemptsToWrite(method), size);
      EXPECT_EQ(rule, "The home slot of key K is K % " + std::to_string(size) +
                          "; attempt i probes (home + " +
                          (method == Probing::Linear ? "i" : "i*i") + ") % " +
                          std::to_string(size));
      EXPECT_EQ(attempts.find(", then none") != std::string::npos, method == Probing::Quadratic);
      const std::string sheet =
          writtenThrough([&](Output& output) { writeSheet(output, exercise, 0, method, false); });
      EXPECT_NE(sheet.find("\n# " + rule + ".\n"), std::string::npos) << sheet;
      EXPECT_NE(notesOf(sheet).find("After each key's colon, " + attempts + ". "),
                std::string::npos)
          << sheet;
      const std::string page = writtenThrough([&](Output& output) {
        writeSheetPage(output, exercise, 0, method, false, Paper::Letter);
      });
      EXPECT_EQ(paragraphOf(page, "rule"),
                rule + ". In each key's row, " + attempts + ". Then write the finished table.");
      EXPECT_NE(page.find("<var>K</var>"), std::string::npos);
      EXPECT_EQ(page.find("<q>none</q>") != std::string::npos, method == Probing::Quadratic);
    }
  }
}

// An exercise set with a method is its values; the table size that the
// program's probes use stays as it was.
TEST(SheetFormat, SetsAnExerciseAsValues) {
  tsize = 3;
  const GivenAnswers set = exerciseSet(17, 0, Probing::Quadratic);
  EXPECT_EQ(tsize, 3);
  EXPECT_TRUE(set.tableGiven);
  EXPECT_EQ(set.size, 13);
  ASSERT_EQ(set.count, 10);
  EXPECT_EQ(set.keys[0], 48);
  EXPECT_EQ(set.keys[9], 6);
  EXPECT_TRUE(set.methodGiven);
  EXPECT_EQ(set.method, Probing::Quadratic);
  EXPECT_EQ(exerciseLine(17, 0, Probing::Quadratic).text(), "exercise 17 quadratic");
}

// Every line of a written sheet, blank or filled in, is read back as the
// line it was written to be, the notes as none.
TEST(SheetFormat, ReadsEachLineAsItWasWritten) {
  for (std::int32_t exercise = 1; exercise <= 60; ++exercise) {
    for (const Probing method : {Probing::Linear, Probing::Quadratic}) {
      for (const bool filledIn : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << exercise << " " << methodName(method) << (filledIn ? ", filled in" : ""));
        const GivenAnswers set = exerciseSet(exercise, 0, method);
        const std::string sheet = writtenThrough(
            [&](Output& output) { writeSheet(output, exercise, 0, method, filledIn); });
        MemoryConsole memory;
        memory.input = sheet;
        const Console console = memory.console();
        SheetReader reader(console);
        static SheetLine line;
        ASSERT_TRUE(reader.next(line));
        LineRead read = whatLineIs(line);
        ASSERT_EQ(read.kind, LineRead::Kind::Exercise);
        EXPECT_EQ(read.named.exercise, exercise);
        EXPECT_EQ(read.named.method, method);
        EXPECT_EQ(read.named.wordsAfter, 0U);
        ASSERT_TRUE(reader.next(line));
        ASSERT_EQ(whatLineIs(line).kind, LineRead::Kind::Student);
        EXPECT_EQ(studentName(line), filledIn ? "answer key" : "");
        for (std::int32_t i = 0; i < set.count; ++i) {
          ASSERT_TRUE(reader.next(line));
          read = whatLineIs(line);
          ASSERT_EQ(read.kind, LineRead::Kind::Key);
          EXPECT_EQ(read.key, set.keys[i]);
        }
        ASSERT_TRUE(reader.next(line));
        EXPECT_EQ(whatLineIs(line).kind, LineRead::Kind::Table);
        static SlotWords words;
        keepSlotWords(line, words);
        EXPECT_EQ(words.count, filledIn ? static_cast<std::size_t>(set.size) : 0U);
        EXPECT_FALSE(reader.next(line));
      }
    }
  }
}

// A task's sheet begins with its line, which reads back as the same task,
// set with the same method, whatever the task's file looked like.
TEST(SheetFormat, ReadsATasksLineBackAsTheTask) {
  for (const char* const file :
       {"13 48 70 44 20", "# notes\r\n1\r\ninsert 2147483647\r\n", "7, 1000, 0, 2001, 6",
        "20 insert 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"}) {
    for (const Probing method : {Probing::Linear, Probing::Quadratic}) {
      SCOPED_TRACE(testing::Message() << file << ", " << methodName(method));
      MemoryConsole memory;
      memory.input = file;
      static Task task;
      TaskRefusal refusal{0, {}};
      ASSERT_TRUE(readTask(memory.console(), false, method, task, refusal)) << refusal.what.text();
      const std::string sheet =
          writtenThrough([&](Output& output) { writeTaskSheet(output, task, method, true); });
      MemoryConsole written;
      written.input = sheet;
      const Console input = written.console();
      SheetReader reader(input);
      static SheetLine line;
      ASSERT_TRUE(reader.next(line));
      static LineRead read;
      read = whatLineIs(line);
      ASSERT_EQ(read.kind, LineRead::Kind::Task);
      EXPECT_TRUE(read.task == task);
      EXPECT_EQ(read.named.method, method);
      EXPECT_LE(std::string(line.bytes, line.length).size(), kWidth);
    }
  }
}

// A task of operations, written on its sheet's first line, reads back as
// the same task and method; one of inserts alone given with --operations
// keeps its verb, and is never read as the task of inserts alone.
TEST(SheetFormat, ReadsAnOperationsTasksLineBackAsTheTask) {
  struct Case {
    const char* file;
    Probing method;
    const char* line;
  };
  for (const Case& given : {
           Case{"13\ninsert 48, 70, 44, 20\ndelete 70\nsearch 44\ninsert 57\nsearch 31",
                Probing::Linear,
                "task 13 linear: insert 48 70 44 20; delete 70; search 44; insert 57; search 31"},
           Case{"7 i 3 10 D 3 s 10 3", Probing::Quadratic,
                "task 7 quadratic: insert 3 10; delete 3; search 10 3"},
           Case{"13 insert 48 70 44 20", Probing::Linear, "task 13 linear: insert 48 70 44 20"},
           Case{"1 search 2147483647 insert 0 0", Probing::Linear,
                "task 1 linear: search 2147483647; insert 0 0"},
       }) {
    SCOPED_TRACE(given.file);
    MemoryConsole memory;
    memory.input = given.file;
    static Task task;
    TaskRefusal refusal{0, {}};
    ASSERT_TRUE(readTask(memory.console(), true, given.method, task, refusal))
        << refusal.what.text();
    const std::string sheet = writtenThrough([&](Output& output) {
      writeOperationsSheet(output, operationsTaskOf(task, given.method), true);
    });
    const std::string firstLine = sheet.substr(0, sheet.find('\n'));
    EXPECT_EQ(firstLine, "# hashprobe worksheet: your teacher's task, " +
                             std::string(methodName(given.method)) + " probing");
    // Its line, after the notes.
    const std::size_t at = sheet.find("\ntask ");
    ASSERT_NE(at, std::string::npos);
    const std::string named = sheet.substr(at + 1, sheet.find('\n', at + 1) - at - 1);
    EXPECT_EQ(named, given.line);
    MemoryConsole written;
    written.input = named;
    const Console input = written.console();
    SheetReader reader(input);
    static SheetLine line;
    ASSERT_TRUE(reader.next(line));
    static LineRead read;
    read = whatLineIs(line);
    ASSERT_EQ(read.kind, LineRead::Kind::Task);
    EXPECT_TRUE(read.task.ofOperations);
    EXPECT_TRUE(read.task == task);
    EXPECT_EQ(read.named.method, given.method);
  }
  // The same keys as a task of inserts alone: another task, its line
  // without the verb.
  MemoryConsole ofInserts;
  MemoryConsole ofOperations;
  ofInserts.input = ofOperations.input = "13 insert 48 70 44 20";
  static Task inserts;
  static Task operations;
  TaskRefusal refusal{0, {}};
  ASSERT_TRUE(readTask(ofInserts.console(), false, Probing::Linear, inserts, refusal));
  ASSERT_TRUE(readTask(ofOperations.console(), true, Probing::Linear, operations, refusal));
  EXPECT_TRUE(inserts != operations);
  EXPECT_EQ(std::string(taskLine(inserts, Probing::Linear).text()), "task 13 linear: 48 70 44 20");
}

// A line that names no task of operations is read as none: a key before
// its verb, a verb without keys, ";" but before a verb, more operations
// than a task may have.
TEST(SheetFormat, ReadsNoTaskFromAWrongOperationsLine) {
  for (const char* const text :
       {"task 13 linear: insert 48; 70", "task 13 linear: insert 48; delete",
        "task 13 linear: insert 48 delete 70", "task 13 linear: insert; delete 70",
        "task 13 linear: insert 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
        "task 13 linear: 48 70; search 44"}) {
    SCOPED_TRACE(text);
    MemoryConsole memory;
    memory.input = text;
    const Console input = memory.console();
    SheetReader reader(input);
    static SheetLine line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(whatLineIs(line).kind, LineRead::Kind::TaskUnread);
  }
}

}  // namespace
