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
// to case, and blanks at either end of a field are left out. A roster
// holds students' names and addresses: what is wrong with one is said by
// the line its row starts on, never by what the row holds.

#ifndef HASHPROBE_SHEET_ROSTER_H
#define HASHPROBE_SHEET_ROSTER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The columns that may hold the identifier, in the order they are looked for.
constexpr std::string_view kIdentifierColumns[] = {
    "email", "Email address", "username", "Username", "SIS Login ID", "ID number", "id"};

struct RosterStudent {
  std::string identifier;  // not empty, the same as shown (see core/shown.h), and the roster's only
  std::string name;        // empty where the roster has no name
  std::int64_t line;       // the line in the file where the student's row starts, from 1
};

struct Roster {
  std::vector<RosterStudent> students;  // in the roster's order
};

// Reads the roster at `path`, its identifiers from the column `idColumn`
// (null: the first of kIdentifierColumns that it has). False when it cannot
// be used, with *problem the one line that says why, after the program's
// name: "the roster's row on line 7 has the identifier of the row on line
// 3"; a file that cannot be opened sets *error to the system's error
// number too, and *problem empty, for writeCannotOpen.
bool readRoster(const char* path, const char* idColumn, Roster* roster, std::string* problem,
                int* error);

#endif
