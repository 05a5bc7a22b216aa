// hashprobe-mark --assignments: which exercise, variant and method each
// student was set, from a CSV file as hashprobe-trace's class set writes it
// (assignments.csv: `student,exercise,variant,method`, in the roster's
// order) or as a teacher edits it: columns found by name without regard to
// case and in any order, read as the roster is (see sheet/csv_rows.h). The
// file holds students' addresses: what is wrong with it is said by the line
// its row starts on, never by what the row holds.

#ifndef HASHPROBE_MARK_ASSIGNMENTS_H
#define HASHPROBE_MARK_ASSIGNMENTS_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/probing.h"

// What one student was set.
struct Assignment {
  std::int32_t exercise;
  std::int32_t variant;
  Probing method;
};

// The students and what each was set, found by identifier in log n, kept
// in less memory than their file takes (a class of 30,000 is marked in
// little more than one of 30): each a row of 12 bytes in the order of
// their identifiers once ordered, the identifiers one after another in
// blocks that never move.
class Assignments {
 public:
  [[nodiscard]] std::size_t size() const { return rows_.size(); }
  // The assignment of the student `identifier`, exactly as the file has
  // it; false when the file has no such student.
  bool find(std::string_view identifier, Assignment* assignment) const;
  // Adds a student, whose identifier is at most kNameShown bytes (as one
  // that is shown as it is is); false when there is no room left for them. Then, once all are
  // added, orders them to be found: false, with *repeated the student whose second row comes first
  // of all the rows that repeat a student.
  bool add(std::string_view identifier, const Assignment& assignment);
  bool order(std::string* repeated);

 private:
  static constexpr std::uint32_t kBlockBits = 16;
  static constexpr std::size_t kBlock = std::size_t{1} << kBlockBits;
  static constexpr std::uint32_t kMethodBit = 1U << 31U;
  static constexpr std::uint32_t kVariantBits = 20;  // kLastVariant < 2^20
  struct Row {
    std::uint32_t at;                 // its identifier: block at >> kBlockBits, from at % kBlock
    std::uint32_t exerciseAndMethod;  // the exercise, kMethodBit set for quadratic
    std::uint32_t variantAndLength;   // the variant, then the identifier's length above it
  };
  [[nodiscard]] std::string_view identifierOf(const Row& row) const;
  std::deque<Row> rows_;  // a deque, which grows without copying what it holds
  std::vector<std::unique_ptr<char[]>> blocks_;  // NOLINT(modernize-avoid-c-arrays)
  std::size_t blockUsed_ = kBlock;               // of the last block
};

// Reads the assignments at `path`. False when they cannot be used, with
// *problem the one line that says why, after the program's name: "the
// assignments' line 7 repeats the student of line 3"; a file that cannot
// be opened sets *error to the system's error number too, and *problem
// empty, for writeCannotOpen.
bool readAssignments(const char* path, Assignments* assignments, std::string* problem, int* error);

#endif
