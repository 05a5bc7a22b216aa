// hashprobe-trace --practice --operations: the choice that practice asks
// for after a probe's slot, what the probe means, and how a wrong one is
// marked. The rules are core/operations.h's: a probe that passes a
// tombstone or another key goes on; one at the key finds it (an insert's
// key is already there); an empty slot, or a probe after which every slot
// the method reaches is tried, ends the search, not found, where an insert
// stores its key in the first tombstone passed, or else in the empty slot,
// or cannot place it.

#ifndef HASHPROBE_TRACE_OPERATIONS_CHOICE_H
#define HASHPROBE_TRACE_OPERATIONS_CHOICE_H

#include <cstdint>
#include <string_view>

#include "core/operations.h"
#include "core/operations_slips.h"
#include "core/sentence.h"

// What a probe means, as the student chooses it: g, f, n, s or c. A search
// or a delete has the first three; an insert g, f, s and c.
enum class Choice { GoOn, Found, NotFound, Store, CannotBePlaced };

// The letter of each choice, indexed by static_cast<int>(Choice), as it is
// typed and as a wrong one is marked.
constexpr std::string_view kLetters[] = {"g", "f", "n", "s", "c"};

// What a right choice is called: "go on", "already there" (f, for an
// insert), "stop and store".
std::string_view choiceName(Choice choice, bool insert);

// The choice that `probe`, about to be made, asks for.
Choice rightChoice(const Probe& probe, bool insert);

// The slot an insert whose search ends at `probe` is stored in.
std::int32_t storedSlot(const Probe& probe);

// What was wrong with `choice` at `probe`, or ChoiceSlip::None when it is right.
ChoiceSlip judgeChoice(const Probe& probe, Choice choice, bool insert);

// Why a choice was wrong, after "not n": ": a search goes on past a
// tombstone", or, for ChoiceSlip::Other, what the probe found: ": slot 5 holds
// 70: found".
Sentence choiceReason(const Probe& probe, std::int32_t key, bool insert, ChoiceSlip slip);

// The rule at "?" in place of a choice: what the probe finds, and the rule
// for `verb`: "slot 5 is a tombstone: the search goes on, and an insert
// keeps the first one".
Sentence choiceRule(const Probe& probe, Verb verb, std::int32_t key);

#endif
