// hashprobe-mark: a sheet's grade (see mark/grade.h).

#include "mark/grade.h"

#include <algorithm>
#include <cstddef>

// Counts a sheet's right slots, scales them to the points asked for and writes them as text, in
// whole hundredths throughout. The score, the percent and the parts of a split grade share one
// rounding, so equal fractions come out alike.
Grade gradeOf(const SheetMark& mark) {
  return {std::int64_t{mark.slotsRight} + mark.tableRight,
          std::int64_t{mark.slots} + mark.tableSlots};
}

bool readPoints(std::string_view word, std::int64_t* hundredths) {
  const std::size_t point = word.find('.');
  const std::string_view whole = word.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
  // Past seven digits of whole points the number is past kMostPoints:
  // none is read, so that none overflows.
  if (whole.empty() || whole.size() > 7 || decimals.size() > 2 ||
      (point != std::string_view::npos && decimals.empty())) {
    return false;
  }
  std::int64_t read = 0;
  // The digits on both sides of the point are read as one number: "8.1" gives 81, which the step
  // below pads to 810.
  for (const std::string_view digits : {whole, decimals}) {
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      read = read * 10 + (c - '0');
    }
  }
  for (std::size_t i = decimals.size(); i < 2; ++i) read *= 10;
  // Zero is refused, as it would mean kUnscaled.
  if (read < 1 || read > kMostPoints) return false;
  *hundredths = read;
  return true;
}

namespace {

// numerator / denominator, rounded half up, for numbers of 0 and more.
std::int64_t roundedHalfUp(std::int64_t numerator, std::int64_t denominator) {
  // Adding half the divisor before dividing rounds up from a half: 13 * 1000 / 16 is 812.5, and
  // 26016 / 32 gives 813.
  return denominator == 0 ? 0 : (2 * numerator + denominator) / (2 * denominator);
}

// `part` of the grade `whole`, scaled by `points`, in hundredths.
std::int64_t scaledUpTo(std::int64_t points, Grade whole, std::int64_t part) {
  if (points == kUnscaled) return part * 100;
  return roundedHalfUp(part * points, whole.maxScore);
}

}  // namespace

std::int64_t scoreHundredths(Grade grade, std::int64_t points) {
  return scaledUpTo(points, grade, grade.score);
}

void splitGrade(Grade whole, std::int64_t points, GradePart* parts, int count) {
  std::int64_t toHave = 0;
  std::int64_t given = 0;
  for (int i = 0; i < count; ++i) {
    GradePart& part = parts[i];
    // Differences of rounded running totals sum exactly: three equal parts of 10 points get 333,
    // 334 and 333.
    const std::int64_t before = scaledUpTo(points, whole, toHave);
    toHave += part.toHave;
    part.maxScore = scaledUpTo(points, whole, toHave) - before;
    part.score = roundedHalfUp(part.maxScore * part.right, part.toHave);
    given += part.score;
  }
  // The hundredths that the shares, each rounded, miss or pass the score by.
  std::int64_t left = scoreHundredths(whole, points) - given;
  // Three such parts, each with 1 of 2 slots right, round to 167 each, 501 for a score of 500, so
  // the first gives one back. The second pass takes what the partly right parts could not.
  for (const bool partlyRightOnly : {true, false}) {
    for (int i = 0; i < count && left != 0; ++i) {
      GradePart& part = parts[i];
      if (partlyRightOnly && (part.right == 0 || part.right == part.toHave)) continue;
      const std::int64_t moved =
          left > 0 ? std::min(left, part.maxScore - part.score) : std::max(left, -part.score);
      part.score += moved;
      left -= moved;
    }
  }
}

std::int64_t maxScoreHundredths(Grade grade, std::int64_t points) {
  return points == kUnscaled ? grade.maxScore * 100 : points;
}

std::int64_t percentHundredths(Grade grade) {
  return roundedHalfUp(grade.score * 100 * 100, grade.maxScore);
}

Sentence hundredthsText(std::int64_t hundredths) {
  Sentence text;
  text << hundredths / 100;
  const std::int64_t decimals = hundredths % 100;
  if (decimals == 0) return text;
  // The tenths digit is written even when it is 0, so 805 is "8.05".
  text << "." << decimals / 10;
  if (decimals % 10 != 0) text << decimals % 10;
  return text;
}
