// hashprobe-mark: the assignments (see mark/assignments.h).

#include "mark/assignments.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/exercise.h"
#include "core/explain.h"
#include "core/reader.h"
#include "core/sentence.h"
#include "core/shown.h"
#include "sheet/csv_rows.h"

/*** Finding a student ***/

std::string_view Assignments::identifierOf(const Row& row) const {
  // The bits of `at` above kBlockBits choose the block and the rest are the offset in it; the
  // length lies above the variant's bits. The view points into a block's own heap array, so it
  // stays good when blocks_ or rows_ grows or the rows are sorted.
  return {blocks_[row.at >> kBlockBits].get() + (row.at & (kBlock - 1)),
          row.variantAndLength >> kVariantBits};
}

// A binary search, so order() must have sorted the rows since the last add(). When the identifier
// is not there, *assignment is left as it was.
bool Assignments::find(std::string_view identifier, Assignment* assignment) const {
  const auto found = std::lower_bound(
      rows_.begin(), rows_.end(), identifier,
      [this](const Row& row, std::string_view wanted) { return identifierOf(row) < wanted; });
  if (found == rows_.end() || identifierOf(*found) != identifier) return false;
  // The method shares a word with the exercise, so its bit is cleared before the number is read.
  assignment->exercise = static_cast<std::int32_t>(found->exerciseAndMethod & ~kMethodBit);
  assignment->method =
      (found->exerciseAndMethod & kMethodBit) != 0 ? Probing::Quadratic : Probing::Linear;
  assignment->variant =
      static_cast<std::int32_t>(found->variantAndLength & ((1U << kVariantBits) - 1));
  return true;
}

bool Assignments::add(std::string_view identifier, const Assignment& assignment) {
  // The fields are packed below without a check at run time; a value too wide for its bits would
  // spill into its neighbour's.
  static_assert(kLastVariant < 1 << kVariantBits, "a variant has its bits");
  static_assert(kNameShown < 1U << (32 - kVariantBits), "an identifier's length has its bits");
  static_assert(kLastExercise < kMethodBit, "an exercise has its bits");
  // An identifier is never split over two blocks, as identifierOf gives it as one view. When it
  // does not fit in what is left of a block, that rest stays unused and a new block begins.
  if (identifier.size() > kBlock - blockUsed_) {
    // `at` has 32 - kBlockBits bits for the block's index, so one block more could not be
    // addressed. Nothing has been changed yet when this returns false.
    if (blocks_.size() == std::size_t{1} << (32 - kBlockBits)) return false;
    blocks_.push_back(std::make_unique<char[]>(kBlock));  // NOLINT(modernize-avoid-c-arrays)
    blockUsed_ = 0;
  }
  std::copy(identifier.begin(), identifier.end(), blocks_.back().get() + blockUsed_);
  // Blocks fill in order and each from its start, so `at` rises with every identifier added.
  // order() relies on this to tell which of two rows came first.
  const auto at = static_cast<std::uint32_t>((blocks_.size() - 1) << kBlockBits | blockUsed_);
  blockUsed_ += identifier.size();
  rows_.push_back({at,
                   static_cast<std::uint32_t>(assignment.exercise) |
                       (assignment.method == Probing::Quadratic ? kMethodBit : 0U),
                   static_cast<std::uint32_t>(assignment.variant) |
                       static_cast<std::uint32_t>(identifier.size()) << kVariantBits});
  return true;
}

// Call it once, after the last add() and before find(). The rows are sorted even when it returns
// false, and *repeated is set only then.
bool Assignments::order(std::string* repeated) {
  // By identifier, and a student's rows in the file's order, which is that
  // of their identifiers' places.
  std::sort(rows_.begin(), rows_.end(), [this](const Row& one, const Row& other) {
    const std::string_view oneIdentifier = identifierOf(one);
    const std::string_view otherIdentifier = identifierOf(other);
    // std::sort may swap equal elements, so the tie on `at` is what keeps a student's first row
    // ahead of the repeats.
    return oneIdentifier != otherIdentifier ? oneIdentifier < otherIdentifier : one.at < other.at;
  });
  // Of the rows that repeat a student, the earliest in the file is said.
  const Row* repeat = nullptr;
  for (std::size_t i = 1; i < rows_.size(); ++i) {
    // Equal identifiers are neighbours now, and the first of each run is not a repeat. For B, A,
    // A, B in the file, the sorted rows are A, A, B, B; the repeats are the file's third and
    // fourth rows, and the third, an A, is kept.
    if (identifierOf(rows_[i]) == identifierOf(rows_[i - 1]) &&
        (repeat == nullptr || rows_[i].at < repeat->at)) {
      repeat = &rows_[i];
    }
  }
  if (repeat == nullptr) return true;
  *repeated = std::string(identifierOf(*repeat));
  return false;
}

namespace {

/*** The file ***/

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
constexpr std::string_view kColumns[] = {"student", "exercise", "variant", "method"};
// The values index both kColumns and the `columns` arrays, so the two lists must keep the same
// order.
enum Column : std::size_t { kStudent, kExercise, kVariant, kMethod };

std::size_t columnOf(const std::vector<std::string>& header, std::string_view name) {
  // When a header names a column twice, the first one is used.
  for (std::size_t column = 0; column < header.size(); ++column) {
    if (isKeyword(header[column], name)) return column;
  }
  return kNoColumn;
}

std::string lineProblem(std::int64_t line, std::string_view what) {
  return std::string((Sentence() << "the assignments' line " << line << " " << what).text());
}

// The row at `line` as an assignment; false, with *problem, when one of
// its fields is not what it must be.
bool readRow(const std::vector<std::string>& fields, const std::size_t (&columns)[4],
             std::int64_t line, Assignment* assignment, std::string* problem) {
  // A row shorter than the header gives an empty field here, not a read past its end, and the
  // checks below then judge that field like any other.
  const auto field = [&](Column column) {
    return columns[column] < fields.size() ? std::string_view(fields[columns[column]])
                                           : std::string_view();
  };
  if (field(kStudent).empty()) {
    *problem = lineProblem(line, "has no student");
    return false;
  }
  // An identifier is taken only if ShownName leaves it unchanged, so that messages name a student
  // exactly as the file does.
  if (ShownName(field(kStudent)).text() != field(kStudent)) {
    *problem = std::string((Sentence() << "the student on the assignments' line " << line
                                       << " would not show as it is")
                               .text());
    return false;
  }
  assignment->exercise = exerciseNumber(field(kExercise));
  // Zero marks a field that is no exercise, while for the variant below zero is a value and a
  // negative number is the mark.
  if (assignment->exercise == 0) {
    *problem = lineProblem(line, "needs an exercise from 1 to 999999999");
    return false;
  }
  assignment->variant = variantNumber(field(kVariant));
  if (assignment->variant < 0) {
    *problem = lineProblem(line, "needs a variant from 0 to 999999");
    return false;
  }
  const std::string_view method = field(kMethod);
  if (isKeyword(method, methodName(Probing::Linear))) {
    assignment->method = Probing::Linear;
  } else if (isKeyword(method, methodName(Probing::Quadratic))) {
    assignment->method = Probing::Quadratic;
  } else {
    *problem = lineProblem(line, "needs a method, linear or quadratic");
    return false;
  }
  return true;
}

// The header row, and in `columns` where each column is; false, with
// *problem, when it has not all of them.
bool readHeader(CsvRows& rows, std::size_t (&columns)[4], std::string* problem) {
  rows.chooseSeparator();
  std::vector<std::string> fields;
  std::int64_t line = 0;
  bool unclosed = false;
  // next() returns false both at the end and at an unclosed quote; only `unclosed` tells them
  // apart.
  if (!rows.next(fields, &line, &unclosed)) {
    *problem = unclosed ? lineProblem(line, "opens a quote that never closes")
                        : "the assignments are empty: they need the header row "
                          "student,exercise,variant,method";
    return false;
  }
  for (std::size_t column = 0; column < 4; ++column) {
    columns[column] = columnOf(fields, kColumns[column]);
    if (columns[column] != kNoColumn) continue;
    *problem = columnOf(fields, kColumns[kStudent]) == kNoColumn &&
                       columnOf(fields, kColumns[kExercise]) == kNoColumn
                   ? "the assignments have no header row: their line 1 must be "
                     "student,exercise,variant,method"
                   : std::string("the assignments' header has no column ").append(kColumns[column]);
    return false;
  }
  return true;
}

// The file's students into `assignments`; false, with *problem, at the
// first row that cannot be used, or with `repeated` the student who is
// there twice, and *problem empty.
bool readRows(CsvBytes& bytes, Assignments* assignments, std::string* problem,
              std::string* repeated) {
  CsvRows rows(bytes);
  std::size_t columns[4] = {kNoColumn, kNoColumn, kNoColumn, kNoColumn};
  if (!readHeader(rows, columns, problem)) return false;
  std::vector<std::string> fields;
  std::int64_t line = 0;
  bool unclosed = false;
  Assignment assignment{};
  while (rows.next(fields, &line, &unclosed)) {
    if (!readRow(fields, columns, line, &assignment, problem)) return false;
    // The index is in range: readRow has already refused a row too short to have a student.
    if (!assignments->add(fields[columns[kStudent]], assignment)) {
      *problem = lineProblem(line, "is past the last that the assignments may have");
      return false;
    }
  }
  // An unclosed quote ends the loop just as the end of the file does, so without this check the
  // rows before it would pass for the whole file.
  if (unclosed) {
    *problem = lineProblem(line, "opens a quote that never closes");
    return false;
  }
  // A false from here leaves *problem empty, which is how readAssignments knows a repeated student
  // from a bad row.
  return assignments->order(repeated);
}

// The lines of the first two rows of `student`, read again, as the rows
// keep no line of their own.
std::string sayRepeat(CsvBytes& bytes, std::string_view student) {
  CsvRows rows(bytes);
  std::size_t columns[4] = {kNoColumn, kNoColumn, kNoColumn, kNoColumn};
  std::string problem;
  if (!readHeader(rows, columns, &problem)) return problem;
  std::vector<std::string> fields;
  std::int64_t line = 0;
  std::int64_t first = 0;
  bool unclosed = false;
  while (rows.next(fields, &line, &unclosed)) {
    if (columns[kStudent] >= fields.size() || fields[columns[kStudent]] != student) continue;
    if (first != 0) {
      return std::string((Sentence() << "the assignments' line " << line
                                     << " repeats the student of line " << first)
                             .text());
    }
    first = line;
  }
  return problem;
}

// Reads the file at `path` by `read`, which is given its bytes; false when
// it cannot be opened or read, with *error.
template <typename Read>
bool readFile(const char* path, int* error, Read read) {
  InputFile file;
  if (!openInputFile(path, &file, error)) return false;
  const Console console = openStandardConsole(&file);
  Reader reader(console);
  CsvBytes bytes(reader);
  read(bytes);
  // The reading is over before the file is closed. The error is asked for only afterwards, so
  // `read` may have worked on a file cut short, and its results count only when this returns true.
  closeInputFile(file);
  *error = bytes.readError();
  return *error == 0;
}

}  // namespace

// On false, a nonzero *error means the file could not be opened or read, and otherwise *problem
// says what is wrong in it. *assignments may then hold part of the rows.
bool readAssignments(const char* path, Assignments* assignments, std::string* problem, int* error) {
  *error = 0;
  problem->clear();
  *assignments = Assignments();
  bool read = false;
  std::string repeated;
  if (!readFile(path, error, [&](CsvBytes& bytes) {
        read = readRows(bytes, assignments, problem, &repeated);
      })) {
    // A failed read can look like a fault in the rows, such as a quote left open, so what was said
    // of them is dropped in favour of *error.
    problem->clear();
    return false;
  }
  if (read || !problem->empty()) return read;
  // A student there twice, whose rows' lines are found again.
  if (!readFile(path, error, [&](CsvBytes& bytes) { *problem = sayRepeat(bytes, repeated); })) {
    problem->clear();
  }
  return false;
}
