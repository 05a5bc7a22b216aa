// hashprobe: the words in which every output explains a run, each said in
// one place: the task, a key left out, the hint, a verdict on a slot
// guessed, a search's stop, the totals, the load factor, the answers left
// over, and what any list leaves out.
// They are plain text of numbers and fixed words, nothing from the input,
// so a console writes them as they are and a page writes them as text.

#ifndef HASHPROBE_CORE_EXPLAIN_H
#define HASHPROBE_CORE_EXPLAIN_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dialogue.h"
#include "core/hashtable.h"
#include "core/probing.h"
#include "core/sentence.h"

/*** The task ***/

// "linear", "quadratic".
std::string_view methodName(Probing method);

// "exercise 17", or, for its variant 5, "exercise 17 variant 5": how every
// output names an exercise.
Sentence exerciseName(std::int32_t exercise, std::int32_t variant);

// "Exercise 17: insert the keys 48, 70, 9 in this order into a table of 13
// slots, by linear probing.", or "..., choosing linear or quadratic probing
// at every attempt." when the run is given no method; for its variant 5,
// "Exercise 17, variant 5: insert ...". For an exercise's table, whose keys
// have at most two digits.
Sentence taskSentence(std::int32_t exercise, std::int32_t variant, const GivenAnswers& given);

/*** A key left out ***/

// "key 5 cannot be placed by quadratic probing: it reaches only slots 0, 1
// and 4, all taken", the slots in the order its attempts first reach them.
Sentence leftOutSentence(std::int32_t key);
// "1 key was left out: quadratic probing could not place it"
Sentence leftOutCountSentence(std::int32_t count);

/*** The hint ***/

// "slot 4 was tried before: quadratic probing from home slot 0"
Sentence hintOpening(const Hint& hint);
// "answer 2 at attempt 5 to reach the empty slot 3", or, when no quadratic
// attempt reaches one, "none of them is empty: answer 1 at attempt 7 to
// reach the empty slot 2".
Sentence adviceSentence(const Advice& advice);
// For linear advice, what the attempts before it find: "attempts 4 to 6
// find taken slots whatever the answer", "attempts 4 and 5 find ...",
// "attempt 4 finds a taken slot whatever the answer"; empty when there are
// none, or the advice is quadratic.
Sentence adviceAside(const Advice& advice);

/*** A slot guessed ***/

// The verdict on the guess `guess` of the slot of attempt `number` of `key`
// (see judgeGuess): "right: slot 2", or "not slot 6", with the reason when
// there is one: ": 2 + 2*2 is past the last slot; take it % 5".
Sentence verdictSentence(std::int32_t key, std::int64_t number, Probing probing,
                         std::int32_t previous, std::int64_t guess, Mistake mistake);
// The rule for attempt `number` of `key`, its numbers filled in but the
// last: "home slot 17 % 5 = 2; attempt 2, quadratic: (2 + 2*2) % 5".
Sentence ruleSentence(std::int32_t key, std::int64_t number, Probing probing);
// What was wrong with a slot guessed, as the verdict says it after "not
// slot G": ": count from the home slot 5, not from the last slot tried, 5",
// or nothing when there is no reason to give.
Sentence mistakeReason(std::int32_t key, std::int64_t number, Probing probing,
                       std::int32_t previous, Mistake mistake);
// What the summary calls a kind of mistake: "past the last slot, not taken
// % 5".
Sentence mistakeName(Mistake mistake);
// The rule of attempt `number` of `key` worked out: "attempt 1 probes (7 +
// 1) % 9 = 8".
Sentence probesSentence(std::int32_t key, std::int64_t number, Probing probing);

/*** The finished table ***/

// "linear search: found in slot 2 after 1 probe", "quadratic search: not
// found, stops at empty slot 4 after 3 probes", "... gives up after 5 probes".
Sentence searchSentence(Probing probing, const SearchStop& stop);
// "6 attempts in all, 3 of them found their slot taken"
Sentence totalsSentence(std::int64_t attempts, std::int64_t taken);
// What follows "load factor": " 3/5 = 0.60", or ": none, the table has no
// slots".
Sentence loadFactorAfterName(std::int32_t stored);
// "2 answers were left over after the table was complete", with ", the
// first three" when there were more than those listed (kAnswersListed,
// in words); when the input failed after them, "2 answers were read after
// the table was complete before the input failed".
Sentence leftoversSentence(std::int64_t count, bool failed);
// "the rest of the input could not be read: Input/output error"
Sentence unreadSentence(int error);

/*** Practice ***/

// "key 17, attempt 2: 6, not 1 (past the last slot, not taken % 5)", for
// a wrong slot in the tally.
Sentence wrongGuessSentence(std::int32_t key, std::int64_t number, std::int64_t guess,
                            std::int32_t slot, Mistake mistake);
// "most options were not 1 or 2: were these answers written for --practice?"
Sentence practiceFileSentence();

/*** What a list leaves out ***/

// After the items that a list shows: "and 3 more", or, with the word for
// what it counts, "and 1 mistake more".
Sentence andMore(std::int64_t count);
Sentence andMore(std::int64_t count, std::string_view one, std::string_view many);

#endif
