// hashprobe: a class's roster (see sheet/roster.h).

#include "sheet/roster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/reader.h"
#include "core/sentence.h"
#include "core/shown.h"
#include "sheet/csv_rows.h"

namespace {

/*** Columns ***/

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// Compares without regard to case for A to Z only; bytes of accented letters must match exactly.
// The size test comes first because the loop indexes both texts by the length of one.
bool sameName(std::string_view one, std::string_view other) {
  if (one.size() != other.size()) return false;
  for (std::size_t i = 0; i < one.size(); ++i) {
    const auto lower = [](char byte) {
      return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    };
    if (lower(one[i]) != lower(other[i])) return false;
  }
  return true;
}

// The leftmost match wins when a header repeats a name.
std::size_t columnOf(const std::vector<std::string>& header, std::string_view name) {
  for (std::size_t column = 0; column < header.size(); ++column) {
    if (sameName(header[column], name)) return column;
  }
  return kNoColumn;
}

// Whether a first row holds a student rather than the columns' names: an
// address, or a field all digits, is no column's name.
bool looksLikeAStudent(const std::vector<std::string>& row) {
  return std::any_of(row.begin(), row.end(), [](const std::string& field) {
    // An empty field must be ruled out by itself: find_first_not_of finds nothing in it either, so
    // it would pass as all digits.
    return field.find('@') != std::string::npos ||
           (!field.empty() && field.find_first_not_of("0123456789") == std::string::npos);
  });
}

// A row may be shorter than its header, and the missing fields read as empty. kNoColumn is the
// largest size_t, past the end of any row, so a column that the header lacks reads as empty too.
std::string fieldAt(const std::vector<std::string>& row, std::size_t column) {
  return column < row.size() ? row[column] : std::string();
}

// The columns that a roster's rows are read by.
struct Columns {
  std::size_t identifier = kNoColumn;
  std::size_t name = kNoColumn;
  std::size_t firstName = kNoColumn;
  std::size_t lastName = kNoColumn;
  std::vector<std::size_t> kept;  // KeptColumns', in its order

  [[nodiscard]] std::string nameOf(const std::vector<std::string>& row) const {
    // A name column settles it even where this row's field is empty; first and last name are then
    // not tried.
    if (name != kNoColumn) return fieldAt(row, name);
    const std::string first = fieldAt(row, firstName);
    const std::string last = fieldAt(row, lastName);
    // The space goes in only between two names that are both there, so a lone last name gets no
    // leading blank.
    return first.empty() || last.empty() ? first + last : first + " " + last;
  }
};

Columns columnsOf(const std::vector<std::string>& header, const char* idColumn, KeptColumns kept) {
  Columns columns;
  for (std::size_t i = 0; i < kept.count; ++i) {
    // A column not found is still pushed, as kNoColumn, so that kept[i] stays in step with
    // kept.names[i]; readRows refuses the roster for it afterwards.
    columns.kept.push_back(columnOf(header, kept.names[i]));
  }
  if (idColumn != nullptr) {
    // A column asked for by name has no fallback: if the header lacks it, identifier stays
    // kNoColumn.
    columns.identifier = columnOf(header, idColumn);
  } else {
    // The order of kIdentifierColumns decides, not the header's: with the header "id,email" the
    // identifier comes from email.
    for (const std::string_view name : kIdentifierColumns) {
      columns.identifier = columnOf(header, name);
      if (columns.identifier != kNoColumn) break;
    }
  }
  columns.name = columnOf(header, "name");
  columns.firstName = columnOf(header, "First name");
  columns.lastName = columnOf(header, "Last name");
  // Student is looked for only when none of the three other name columns is there.
  if (columns.name == kNoColumn && columns.firstName == kNoColumn &&
      columns.lastName == kNoColumn) {
    columns.name = columnOf(header, "Student");
  }
  return columns;
}

std::string rowProblem(std::int64_t line, std::string_view what) {
  // The text is copied into a string within this expression, as the Sentence that it comes from
  // ends with it.
  return std::string((Sentence() << "the roster's line " << line << " " << what).text());
}

// The repeat of an identifier on the earliest line before `before`, said
// in *problem; false when there is none.
bool sayFirstRepeat(const Roster& roster, std::int64_t before, std::string* problem) {
  std::vector<std::uint32_t> order(roster.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  // Sorts row numbers, not rows, to bring equal identifiers together. It must be stable: within a
  // run of equals the roster's order then holds, so the run's first entry is the earliest row.
  std::stable_sort(order.begin(), order.end(), [&roster](std::uint32_t one, std::uint32_t other) {
    return roster.student(one).identifier < roster.student(other).identifier;
  });
  std::int64_t repeat = before;
  std::int64_t earlier = 0;
  for (std::size_t first = 0, i = 1; i < order.size(); ++i) {
    if (roster.student(order[i]).identifier != roster.student(order[first]).identifier) {
      first = i;
    } else if (roster.student(order[i]).line < repeat) {
      repeat = roster.student(order[i]).line;
      earlier = roster.student(order[first]).line;
    }
  }
  if (repeat == before) return false;
  *problem = std::string((Sentence() << "the roster's line " << repeat
                                     << " repeats the identifier of line " << earlier)
                             .text());
  return true;
}

// The rows after the header into `roster`, until one that cannot be used:
// its line, with *problem saying why, or 0.
std::int64_t readStudents(CsvRows& rows, const Columns& columns, Roster* roster,
                          std::string* problem) {
  std::vector<std::string> fields;
  std::vector<std::string> kept(columns.kept.size());
  std::int64_t line = 0;
  bool unclosed = false;
  bool first = true;
  while (rows.next(fields, &line, &unclosed)) {
    // fieldAt returns a new string, which this reference keeps alive to the end of the loop's
    // body.
    const std::string& identifier = fieldAt(fields, columns.identifier);
    // Only the first row after the header can be the points row; a later one like it is refused
    // for having no identifier.
    const bool pointsRow =
        first && identifier.empty() && columns.nameOf(fields) == "Points Possible";
    first = false;
    if (pointsRow) continue;
    if (identifier.empty()) {
      *problem = rowProblem(line, "has no identifier");
      return line;
    }
    // An identifier that its shown form would alter is refused. This also bounds its length, which
    // Roster::add relies on when it stores it in 16 bits.
    if (ShownName(identifier).text() != identifier) {
      *problem = std::string((Sentence() << "the identifier on the roster's line " << line
                                         << " would not show as it is")
                                 .text());
      return line;
    }
    // Row holds the line in 32 bits, so a larger number would be cut when stored.
    if (line > Roster::kLastLine) {
      *problem = rowProblem(line, "is past the last that a roster may have");
      return line;
    }
    // kept is reused from row to row; each entry is overwritten, with an empty string where the
    // row is short, so nothing carries over.
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = fieldAt(fields, columns.kept[i]);
    roster->add(identifier, columns.nameOf(fields), line, kept);
  }
  // next() returns false both at the end of the rows and at a quote left open; unclosed tells the
  // two apart.
  if (!unclosed) return 0;
  *problem = rowProblem(line, "opens a quote that never closes");
  return line;
}

// The roster that `bytes` reads; false, with *problem, when it cannot be used.
bool readRows(CsvBytes& bytes, const char* idColumn, KeptColumns kept, Roster* roster,
              std::string* problem) {
  CsvRows rows(bytes);
  // Must come before the first next(), since the header row is already split by the separator
  // chosen here.
  rows.chooseSeparator();
  std::vector<std::string> header;
  std::int64_t line = 0;
  bool unclosed = false;
  if (!rows.next(header, &line, &unclosed)) {
    *problem = unclosed ? rowProblem(line, "opens a quote that never closes")
                        : "the roster is empty: it needs a header row naming its columns";
    return false;
  }
  const Columns columns = columnsOf(header, idColumn, kept);
  for (std::size_t i = 0; i < kept.count; ++i) {
    if (columns.kept[i] == kNoColumn) {
      *problem = "the roster's header has no column ";
      problem->append(kept.names[i]);
      return false;
    }
  }
  if (columns.identifier == kNoColumn) {
    if (idColumn != nullptr) {
      *problem = "the roster's header has no column ";
      problem->append(ShownName(idColumn).text());
    } else if (looksLikeAStudent(header)) {
      *problem = "the roster has no header row: its line 1 is a student's";
    } else {
      *problem = "no identifier column in the roster's header: give --id COLUMN";
    }
    return false;
  }
  const std::int64_t stopped = readStudents(rows, columns, roster, problem);
  // After a clean end every repeat counts, hence the largest value; otherwise only one on a line
  // before the row that stopped the reading.
  const std::int64_t before = stopped == 0 ? std::numeric_limits<std::int64_t>::max() : stopped;
  return !sayFirstRepeat(*roster, before, problem) && stopped == 0;
}

}  // namespace

// Kept fields have no index, so this steps over the ones before `column`, each two length bytes
// and then its text. `column` must be below the number of fields stored with the row, as nothing
// here stops at the row's end.
std::string_view Roster::kept(std::size_t i, std::size_t column) const {
  const Row& row = rows_[i];
  const char* at = row.at + row.identifierLength + row.nameLength;
  for (;;) {
    // High byte first, as add() writes it: a length of 300 is stored as 1 and 44, and 1 << 8 | 44
    // gives 300. The casts to unsigned char keep a byte of 0x80 or more from turning negative.
    const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(at[0])) << 8 |
                               static_cast<unsigned char>(at[1]);
    if (column == 0) return {at + 2, length};
    at += 2 + length;
    --column;
  }
}

void Roster::add(std::string_view identifier, std::string_view name, std::int64_t line,
                 const std::vector<std::string>& kept) {
  name = name.substr(0, kNameKept);
  const std::size_t keptBytes = std::accumulate(
      kept.begin(), kept.end(), std::size_t{0}, [](std::size_t sum, const std::string& field) {
        // Must count just what the copying below writes, two length bytes and the cut field, since
        // the space is set aside from this sum.
        return sum + 2 + std::min(field.size(), kNameKept);
      });
  const std::size_t bytes = identifier.size() + name.size() + keptBytes;
  // blockUsed_ starts at kBlock, so the first student finds no room and gets the first block. When
  // blocks_ grows, only the pointers move, not the characters, so the addresses held in rows_ stay
  // good.
  if (bytes > kBlock - blockUsed_) {
    blocks_.push_back(std::make_unique<char[]>(std::max(bytes, kBlock)));  // NOLINT
    blockUsed_ = 0;
  }
  char* const at = blocks_.back().get() + blockUsed_;
  char* end =
      std::copy(name.begin(), name.end(), std::copy(identifier.begin(), identifier.end(), at));
  for (const std::string& field : kept) {
    const std::string_view cut = std::string_view(field).substr(0, kNameKept);
    *end++ = static_cast<char>(cut.size() >> 8);
    *end++ = static_cast<char>(cut.size() & 0xFF);
    end = std::copy(cut.begin(), cut.end(), end);
  }
  blockUsed_ += bytes;
  // The name was cut to kNameKept above, so its length fits 16 bits; the identifier's length and
  // the line rest on the caller's checks.
  rows_.push_back({at, static_cast<std::uint16_t>(identifier.size()),
                   static_cast<std::uint16_t>(name.size()), static_cast<std::uint32_t>(line)});
}

bool readRoster(const char* path, const char* idColumn, Roster* roster, std::string* problem,
                int* error, KeptColumns kept) {
  *error = 0;
  problem->clear();
  InputFile file;
  // Returns before *roster is reset, so a file that does not open leaves the caller's roster as it
  // was.
  if (!openInputFile(path, &file, error)) return false;
  const Console console = openStandardConsole(&file);
  Reader reader(console);
  CsvBytes bytes(reader);
  *roster = Roster();
  const bool read = readRows(bytes, idColumn, kept, roster, problem);
  closeInputFile(file);
  // A failed read outranks whatever readRows concluded, since the rows may simply have been cut
  // short. The caller gets the error number and an empty *problem, as when the file does not open.
  if (bytes.readError() != 0) {
    *error = bytes.readError();
    problem->clear();
    return false;
  }
  // When this is false, *roster may still hold the students read before the trouble.
  return read;
}
