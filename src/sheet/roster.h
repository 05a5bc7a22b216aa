// hashprobe-trace --roster, hashprobe-mark --roster: a class's roster, a
// CSV file with a header row as a gradebook exports it (RFC 4180: fields in
// quotes may hold the separator, quotes doubled and line breaks), in UTF-8
// with or without a byte-order mark or in UTF-16 with one, its fields
// separated by commas or, where its header row has more of them, by
// semicolons.
//
// Each student is a row: their identifier, from the column that --id names
// or else the first of kIdentifierColumns that the header has, and the name
// shown, from a column `name`, or `First name` and `Last name`, or
// `Student`, where one is there. Columns are found by name without regard
// to case, and blanks at either end of a field are left out. A first row
// with no identifier and `Points Possible` for its name is the points row
// of Canvas's export, no student's, and is skipped. A roster
// holds students' names and addresses: what is wrong with one is said by
// the line its row starts on, never by what the row holds.

#ifndef HASHPROBE_SHEET_ROSTER_H
#define HASHPROBE_SHEET_ROSTER_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The columns that may hold the identifier, in the order they are looked for.
constexpr std::string_view kIdentifierColumns[] = {
    "email", "Email address", "username", "Username", "SIS Login ID", "ID number", "id"};

// A student as the roster has them.
struct RosterStudent {
  std::string_view
      identifier;         // not empty, the same as shown (see core/shown.h), the roster's only
  std::string_view name;  // empty where the roster has no name
  std::int64_t line;      // the line in the file where the student's row starts, from 1
};

// The columns that a roster's reader keeps of each row as they stand, in
// their order, besides the identifier and the name; none: names null.
struct KeptColumns {
  const std::string_view* names;
  std::size_t count;
};

// The students, in the roster's order, kept in about as much memory as the
// roster's file takes: their identifiers and names one after the other in
// blocks that never move, so that a class of 30,000 costs little more
// than its file.
class Roster {
 public:
  [[nodiscard]] std::size_t size() const { return rows_.size(); }
  [[nodiscard]] RosterStudent student(std::size_t i) const {
    const Row& row = rows_[i];
    return {{row.at, row.identifierLength},
            {row.at + row.identifierLength, row.nameLength},
            std::int64_t{row.line}};
  }
  // Row i's field of KeptColumns' column `column`, as the roster has it.
  [[nodiscard]] std::string_view kept(std::size_t i, std::size_t column) const;
  // The last line that a row may start on.
  static constexpr std::int64_t kLastLine = 0xFFFFFFFF;
  // Adds a student, whose identifier is at most kNameShown bytes (as one
  // that is shown as it is is), starting on a line up to kLastLine; a
  // name past kNameKept bytes is cut there, and so is each kept field.
  void add(std::string_view identifier, std::string_view name, std::int64_t line,
           const std::vector<std::string>& kept = {});

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 16;
  static constexpr std::size_t kNameKept = 1024;
  struct Row {
    const char* at;  // the identifier, the name, then each kept field
    std::uint16_t identifierLength;
    std::uint16_t nameLength;
    std::uint32_t line;  // the kept fields follow the name, each after two bytes of its length
  };
  std::deque<Row> rows_;
  std::vector<std::unique_ptr<char[]>> blocks_;  // NOLINT(modernize-avoid-c-arrays)
  std::size_t blockUsed_ = kBlock;               // of the last block
};

// Reads the roster at `path`, its identifiers from the column `idColumn`
// (null: the first of kIdentifierColumns that it has). False when it cannot
// be used, with *problem the one line that says why, after the program's
// name: "the roster's line 7 repeats the identifier of line 3"; a file that
// cannot be opened sets *error to the system's error number too, and
// *problem empty, for writeCannotOpen.
// The header must have each of `kept`'s columns, whose fields are kept:
// "the roster's header has no column Section".
bool readRoster(const char* path, const char* idColumn, Roster* roster, std::string* problem,
                int* error, KeptColumns kept = {nullptr, 0});

#endif
