// hashprobe: the sheet (see sheet/sheet.h).

#include "sheet/sheet.h"

#include "core/exercise.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/layout.h"
#include "core/probing.h"

// Solves a numbered exercise by one method and prints it as a sheet, blank or filled in as the
// answer key. writeSheet gets the set and its solution from setExercise, then prints the notes,
// the naming line, a line for each key and the table. Both share the global tsize: setExercise
// sets it before solve runs, and writeSheet reads it afterwards for its notes and for the length
// of the table.
SetExercise setExercise(std::int32_t exercise, Probing method) {
  SetExercise set{makeExercise(exercise), {}};
  set.given.methodGiven = true;
  set.given.method = method;
  tsize = set.given.size;
  solve(set.answer, set.given.keys, set.given.count, method);
  return set;
}

void writeSheet(Output& output, std::int32_t exercise, Probing method, bool filledIn) {
  const SetExercise set = setExercise(exercise, method);
  const GivenAnswers& given = set.given;
  const Solution& solution = set.answer;
  const bool linear = method == Probing::Linear;
  TextLine line(output);
  line << "# hashprobe worksheet: exercise " << exercise << ", " << methodName(method)
       << " probing\n#\n";
  // The sentence is a temporary that lives until the call ends, so its text is passed on here and
  // not kept in a view.
  putWrapped(output, "# ", {taskSentence(exercise, given).text()}, "# ");
  // With 13 slots, key 70 has home slot 5; attempt i = 2 probes slot 7 by linear probing and (5 +
  // 4) % 13 = 9 by quadratic.
  line << "# The home slot of key K is K % " << tsize << "; attempt i probes (home + "
       << (linear ? "i" : "i*i") << ") % " << tsize << ".\n#\n";
  putWrapped(output, "# ",
             {"After each key's colon, write the slots that its attempts probe, in order, the "
              "last where it is ",
              linear ? "stored. "
                     : "stored, or, for a key that quadratic probing cannot place, "
                       "the slots until every slot it can reach has been tried, "
                       "then none. ",
              "After \"table:\", write the finished table, slot 0 first: the key in each slot, "
              "or - for an empty one. After \"student:\", write your name, or the ID your "
              "teacher uses. A word that begins with # starts a note, which is not marked."},
             "# ");
  line << kSheetExercise << " " << exercise << " " << methodName(method) << "\n"
       << kSheetStudent << (filledIn ? " answer key" : "") << "\n";
  for (std::int32_t i = 0; i < given.count; ++i) {
    line << given.keys[i] << ":";
    // With filledIn false the loop ends at once, which leaves the key and its colon for the
    // student to complete.
    for (std::int32_t a = 0; filledIn && a < solution.attempts[i]; ++a) {
      line << " " << solution.slots[i][a];
    }
    if (filledIn && solution.leftOut[i]) line << " " << kSheetNone;
    line << "\n";
  }
  line << kSheetTable;
  for (std::int32_t slot = 0; filledIn && slot < tsize; ++slot) {
    line << " ";
    if (solution.table[slot] == kEmptySlot) {
      line << kSheetEmpty;
    } else {
      line << solution.table[slot];
    }
  }
  line << "\n";
}
