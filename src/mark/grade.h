// hashprobe-mark: a sheet's grade, the one rule that every output takes:
// one point for each slot of the answer key (the none of a key that cannot
// be placed among them) and one for each slot of the finished table, out of
// as many as there are. With --points N it is scaled to N and rounded half
// up to two decimals, as a person rounds (13 of 16 of 10 is 8.13), in
// integers, so that no binary fraction rounds a 5 in the third decimal
// down. A sheet that is not marked has no grade.

#ifndef HASHPROBE_MARK_GRADE_H
#define HASHPROBE_MARK_GRADE_H

#include <cstdint>
#include <string_view>

#include "core/sentence.h"
#include "mark/sheet_mark.h"

struct Grade {
  std::int64_t score;     // the points right
  std::int64_t maxScore;  // the points to be had, above 0 for a marked sheet
};
Grade gradeOf(const SheetMark& mark);

class RosterIndex;

// What the command line gives the outputs: --points, --bom, --assignment,
// and --roster's students once read.
struct Grading {
  std::int64_t points;                  // kUnscaled, or --points N in hundredths
  bool byteOrderMark;                   // --bom: a CSV form begins with a UTF-8 byte-order mark
  const char* assignment;               // --assignment NAME; null: none given
  const RosterIndex* roster = nullptr;  // --roster FILE's; null: none given
};

// --points N, in hundredths of a point: from 1 (0.01) to kMostPoints;
// kUnscaled: none given, the grade as it counts.
constexpr std::int64_t kUnscaled = 0;
constexpr std::int64_t kMostPoints = std::int64_t{10000} * 100;
// False for a word that is not a number of points in that range with at
// most two decimals, digits with or without a point.
bool readPoints(std::string_view word, std::int64_t* hundredths);

// The score, its max_score, and the percent of the grade as counted, each
// in hundredths, rounded half up; the score is scaled by `points`.
std::int64_t scoreHundredths(Grade grade, std::int64_t points);
std::int64_t maxScoreHundredths(Grade grade, std::int64_t points);
std::int64_t percentHundredths(Grade grade);

// A grade split into its parts, parts[0, count), each with its own score
// and max_score in hundredths, scaled as the whole is: the max_scores sum
// to the whole's (each the whole's scaled up to it less that of the parts
// before), and the scores to the whole's score; each score is its part's
// share of its max_score, all of it for a part all right, none for one all
// wrong, but for the hundredths that make the sum, which go to parts
// partly right first, and never past a part's max_score or below 0.
constexpr int kMostParts = 32;
struct GradePart {
  std::int64_t right, toHave;  // as counted
  std::int64_t score, maxScore;
};
void splitGrade(Grade whole, std::int64_t points, GradePart* parts, int count);

// Hundredths as a person writes them, with no 0 at the end of the
// decimals: "8.13", "8.1", "10".
Sentence hundredthsText(std::int64_t hundredths);

#endif
