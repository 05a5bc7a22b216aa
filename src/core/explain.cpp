// hashprobe: the words in which every output explains a run (see core/explain.h).

#include "core/explain.h"

#include <cstring>

#include "core/answers.h"
#include "core/output.h"

/*** The task ***/

std::string_view methodName(Probing method) {
  // Two-way choice: whatever is not Linear reads "quadratic", so a third kind of probing would be
  // misnamed here without any compiler error. The same test recurs in several sentences below.
  return method == Probing::Linear ? "linear" : "quadratic";
}

// Variant 0 stands for the plain exercise and adds nothing to the name.
Sentence exerciseName(std::int32_t exercise, std::int32_t variant) {
  Sentence name;
  name << "exercise " << exercise;
  if (variant != 0) name << " variant " << variant;
  return name;
}

// Takes the size, keys and method from `given` alone and never reads tsize, unlike most of the
// sentences below, so it does not depend on the table size having been set.
Sentence taskSentence(std::int32_t exercise, std::int32_t variant, const GivenAnswers& given) {
  Sentence task;
  task << "Exercise " << exercise;
  if (variant != 0) task << ", variant " << variant;
  task << ": insert the keys ";
  for (std::int32_t i = 0; i < given.count; ++i) task << (i > 0 ? ", " : "") << given.keys[i];
  task << " in this order into a table of " << plural(given.size, "slot", "slots");
  // given.method is read only when methodGiven is true; otherwise the sentence says that the
  // choice is open at every attempt.
  if (!given.methodGiven) {
    task << ", choosing linear or quadratic probing at every attempt.";
  } else {
    task << (given.method == Probing::Linear ? ", by linear probing." : ", by quadratic probing.");
  }
  return task;
}

/*** A key left out ***/

Sentence leftOutSentence(std::int32_t key) {
  // Replays attempts 0 to tsize - 1, after which quadratic probing repeats itself, and keeps each
  // slot once. For key 5 in a table of 5 the attempts land on 0, 1, 4, 4, 1, so `reached` becomes
  // 0, 1, 4. Since repeats are dropped, count never passes tsize, and the array suffices for
  // tables of up to kTableCapacity slots. The key must be 0 or more: a negative slot would make
  // the shift below undefined.
  std::int32_t reached[kTableCapacity];
  std::int32_t count = 0;
  SlotSet seen = 0;
  for (std::int32_t attempt = 0; attempt < tsize; ++attempt) {
    const std::int32_t slot = rehashq(key, attempt);
    // The test must come before the slot's bit is set in `seen`, or no slot would ever be listed.
    if (!holds(seen, slot)) reached[count++] = slot;
    seen |= 1U << slot;
  }
  Sentence sentence;
  sentence << "key " << key << " cannot be placed by quadratic probing: it reaches only "
           << (count == 1 ? "slot " : "slots ");
  for (std::int32_t i = 0; i < count; ++i) {
    // The test for the first item comes before the test for the last, so a single slot gets no "
    // and " before it. Three slots read "0, 1 and 4".
    sentence << (i == 0 ? "" : i == count - 1 ? " and " : ", ") << reached[i];
  }
  sentence << (count == 1 ? ", taken" : count == 2 ? ", both taken" : ", all taken");
  return sentence;
}

Sentence leftOutCountSentence(std::int32_t count) {
  Sentence sentence;
  sentence << plural(count, "key was", "keys were")
           << (count == 1 ? " left out: quadratic probing could not place it"
                          : " left out: quadratic probing could not place them");
  return sentence;
}

/*** The hint ***/

Sentence hintOpening(const Hint& hint) {
  return Sentence() << "slot " << hint.slot
                    << " was tried before: quadratic probing from home slot " << hint.home;
}

Sentence adviceSentence(const Advice& advice) {
  Sentence sentence;
  // Only linear advice has this opening; the answer number that follows is the dialogue's option,
  // 1 for linear and 2 for quadratic.
  if (advice.method == Probing::Linear) sentence << "none of them is empty: ";
  sentence << "answer " << (advice.method == Probing::Linear ? "1" : "2") << " at attempt "
           << advice.next.attempt << " to reach the empty slot " << advice.next.slot;
  return sentence;
}

Sentence adviceAside(const Advice& advice) {
  // The attempts strictly between the last one made and the advised one. With after = 3 and
  // next.attempt = 7 they are 4 to 6; with next.attempt = 4, last is 3, below first, and there is
  // nothing to say.
  const std::int64_t first = advice.after + 1;
  const std::int64_t last = advice.next.attempt - 1;
  Sentence aside;
  if (advice.method != Probing::Linear || last < first) return aside;  // empty
  if (first == last) {
    aside << "attempt " << first << " finds a taken slot whatever the answer";
  } else {
    aside << "attempts " << first << (last == first + 1 ? " and " : " to ") << last
          << " find taken slots whatever the answer";
  }
  return aside;
}

/*** A slot guessed ***/

namespace {

// The probe step of attempt `number`, as the rule writes it: "2", or "2*2".
struct StepText {
  std::int64_t number;
  Probing probing;
};
// Writes the step unevaluated, so that the reader sees where the number comes from. The number is
// formatted once, and writeProbeStep passes the same digits again for the square: 2 goes out as
// "2", "*", "2". The view points into the local buffer, so it must not outlive this call.
Sentence& operator<<(Sentence& sentence, const StepText& step) {
  char digits[kLongestNumber];
  const std::string_view number(
      digits, static_cast<std::size_t>(formatNumber(digits, step.number) - digits));
  writeProbeStep(number, step.probing, [&sentence](std::string_view piece) { sentence << piece; });
  return sentence;
}

// "attempt 1 probes (7 + 1) % 9", the rule of attempt `number` with its
// numbers filled in.
Sentence probesText(std::int32_t key, std::int64_t number, Probing probing) {
  return Sentence() << "attempt " << number << " probes (" << hasht(key) << " + "
                    << StepText{number, probing} << ") % " << tsize;
}

// After attempt 0, what a home slot taken wrongly leaves out: the step,
// "; attempt 1 probes (7 + 1) % 9 = 8".
Sentence stepAfterHome(std::int32_t key, std::int64_t number, Probing probing) {
  Sentence step;
  if (number > 0) step << "; " << probesSentence(key, number, probing);
  return step;
}

}  // namespace

// Completes probesText with the resulting slot; mistakeReason uses the shorter form where the
// result is to stay unsaid.
Sentence probesSentence(std::int32_t key, std::int64_t number, Probing probing) {
  return probesText(key, number, probing) << " = " << slotOfAttempt(key, number, probing);
}

// Stops short of the result: the slot itself is left for the reader to work out.
Sentence ruleSentence(std::int32_t key, std::int64_t number, Probing probing) {
  Sentence rule;
  rule << "home slot " << key << " % " << tsize << " = " << hasht(key) << "; attempt " << number
       << ", " << methodName(probing) << ": (" << hasht(key) << " + " << StepText{number, probing}
       << ") % " << tsize;
  return rule;
}

// Each reason opens with ": " because it continues "not slot G" directly. An empty sentence is a
// valid result, so the verdict then ends after the slot. tsize must be at least 1, as hasht
// divides by it.
Sentence mistakeReason(std::int32_t key, std::int64_t number, Probing probing,
                       std::int32_t previous, Mistake mistake) {
  Sentence reason;
  const bool linear = probing == Probing::Linear;
  switch (mistake) {
    case Mistake::PastTheLastSlot:
      // For key 17 in a table of 5 at quadratic attempt 2, the home slot is 2 and 2 + 2*2 = 6
      // passes slot 4; 6 % 5 gives 1.
      reason << ": " << hasht(key) << " + " << StepText{number, probing}
             << " is past the last slot; take it % " << tsize;
      break;
    case Mistake::AttemptBefore:
      reason << ": that is where attempt " << number - 1 << " goes; step "
             << StepText{number, probing} << " from the home slot";
      break;
    case Mistake::FromTheLastSlotTried:
      reason << ": count from the home slot " << hasht(key) << ", not from the last slot tried, "
             << previous;
      break;
    case Mistake::OtherMethod:
      reason << ": that is where a " << (linear ? "quadratic" : "linear") << " attempt " << number
             << " goes";
      break;
    case Mistake::KeyItself:
      // At attempt 0 the home slot is the answer itself; later it is only the starting point, so
      // stepAfterHome adds the rest. Key 16 in a table of 9 at linear attempt 1 reads "16 % 9 = 7,
      // not the key; attempt 1 probes (7 + 1) % 9 = 8".
      reason << (number == 0 ? ": the slot" : ": the home slot") << " is the key's remainder, "
             << key << " % " << tsize << " = " << hasht(key) << ", not the key"
             << stepAfterHome(key, number, probing);
      break;
    case Mistake::NoSuchSlot:
      reason << ": the slots are 0 to " << tsize - 1;
      break;
    case Mistake::Quotient:
      reason << ": the home slot is " << key << " % " << tsize << " = " << hasht(key) << ", not "
             << key << " / " << tsize << " = " << key / tsize
             << stepAfterHome(key, number, probing);
      break;
    case Mistake::OneOff:
      // probesText, not probesSentence: the sum is shown without its result.
      reason << ": one slot off; " << probesText(key, number, probing);
      break;
    // Named rather than left to a default, so that a compiler can warn when a new Mistake has no
    // case here.
    case Mistake::None:
    case Mistake::Other:
      break;
  }
  return reason;
}

// `mistake` alone decides between right and wrong; the guess is printed but not compared with the
// attempt's slot, so the caller must pass the mistake judged for this very guess.
Sentence verdictSentence(std::int32_t key, std::int64_t number, Probing probing,
                         std::int32_t previous, std::int64_t guess, Mistake mistake) {
  Sentence sentence;
  if (mistake == Mistake::None) {
    sentence << "right: slot " << guess;
  } else {
    sentence << "not slot " << guess << mistakeReason(key, number, probing, previous, mistake);
  }
  return sentence;
}

Sentence mistakeName(Mistake mistake) {
  switch (mistake) {
    case Mistake::PastTheLastSlot:
      return Sentence() << "past the last slot, not taken % " << tsize;
    case Mistake::AttemptBefore:
      return Sentence() << "the slot of the attempt before";
    case Mistake::FromTheLastSlotTried:
      return Sentence() << "counted from the last slot tried";
    case Mistake::OtherMethod:
      return Sentence() << "the other method's slot";
    case Mistake::KeyItself:
      return Sentence() << "the key for its slot";
    case Mistake::NoSuchSlot:
      return Sentence() << "no slot of the table";
    case Mistake::Quotient:
      return Sentence() << "the quotient for the home slot";
    case Mistake::OneOff:
      return Sentence() << "one slot off";
    case Mistake::None:
    case Mistake::Other:
      break;
  }
  // Reached for None as well as Other, so a caller that must not call a right guess "other slots"
  // has to test for None itself.
  return Sentence() << "other slots";
}

/*** The finished table ***/

Sentence searchSentence(Probing probing, const SearchStop& stop) {
  Sentence sentence;
  sentence << (probing == Probing::Linear ? "linear search: " : "quadratic search: ");
  // `found` is tested first because a hit also has a slot of 0 or more. Without a hit, such a slot
  // is the empty one that ended the search, and a negative one means that the probes ran out.
  if (stop.found) {
    sentence << "found in slot " << stop.slot << " after ";
  } else if (stop.slot >= 0) {
    sentence << "not found, stops at empty slot " << stop.slot << " after ";
  } else {
    sentence << "not found, gives up after ";
  }
  return sentence << plural(stop.probes, "probe", "probes");
}

Sentence totalsSentence(std::int64_t attempts, std::int64_t taken) {
  return plural(attempts, "attempt", "attempts")
         << " in all, " << taken << " of them found their slot taken";
}

Sentence loadFactorAfterName(std::int32_t stored) {
  // Must come before the division by the table size. The text brings its own ":" because it
  // follows the words "load factor" directly.
  if (tsize <= 0) return Sentence() << ": none, the table has no slots";
  const std::int64_t hundredths = loadFactorHundredths(stored);
  // Whole part and hundredths are written as separate integers, so the second needs its leading
  // zero: 5 hundredths give "0.05", where "0.5" would be ten times as much.
  return Sentence() << " " << stored << "/" << tsize << " = " << hundredths / 100 << "."
                    << (hundredths % 100 < 10 ? "0" : "") << hundredths % 100;
}

namespace {

// A count of a few, from one to five, as a word: "three".
std::string_view inWords(std::int64_t count) {
  // Indexed without a check at run time, so count must be 1 to 5; the static_assert below holds
  // kAnswersListed, the one value passed, to that range.
  constexpr std::string_view kWords[] = {"one", "two", "three", "four", "five"};
  return kWords[count - 1];
}
static_assert(kAnswersListed >= 1 && kAnswersListed <= 5, "the answers listed, counted in words");

}  // namespace

Sentence leftoversSentence(std::int64_t count, bool failed) {
  Sentence sentence;
  sentence << plural(count, "answer was", "answers were")
           << (failed ? " read after the table was complete before the input failed"
                      : " left over after the table was complete");
  // Added only when some answers go unlisted, and also when the input failed.
  if (count > kAnswersListed) sentence << ", the first " << inWords(kAnswersListed);
  return sentence;
}

Sentence unreadSentence(int error) {
  Sentence sentence;
  sentence << "the rest of the input could not be read: "
           << std::string_view(std::strerror(error)).substr(0, 120);
  return sentence;
}

/*** Practice ***/

Sentence wrongGuessSentence(std::int32_t key, std::int64_t number, std::int64_t guess,
                            std::int32_t slot, Mistake mistake) {
  Sentence sentence;
  sentence << "key " << key << ", attempt " << number << ": " << guess << ", not " << slot;
  // For Other the name would be "other slots", which explains nothing about a single guess, so the
  // brackets are dropped.
  if (mistake != Mistake::Other) sentence << " (" << mistakeName(mistake) << ")";
  return sentence;
}

Sentence practiceFileSentence() {
  return Sentence() << "most options were not 1 or 2: were these answers written for --practice?";
}

/*** What a list leaves out ***/

Sentence andMore(std::int64_t count) { return Sentence() << "and " << count << " more"; }

Sentence andMore(std::int64_t count, std::string_view one, std::string_view many) {
  return Sentence() << "and " << plural(count, one, many) << " more";
}
