#pragma once
// The half-match rules of the Hindi SSC exam screen. Besides the exact word, a typed word may be
// a half error: two passage words run together without their blank (joinedPairTest), or a word
// with the passage word's Soundex code and nearly its length. A half error counts as a matched
// word for the verdict and costs half a word and half its characters in the figures; the
// evaluation already knows what a "Half" or "+Hal" verdict means, these rules only produce them.
#include "exam_evaluation.h"
#include "word_alignment.h"

namespace vandrel::exams {

// "Half found at": the same Soundex code (soundex.h) as passage word j, and lengths that differ
// by one byte at most. A word without a letter has no code and never half-matches this way, so
// two different numbers stay apart.
WordTest soundexTest();

// The evaluation with the half-match rules: exact, joined pair, Soundex, tried in that order on
// each window row before the next row; no marks.
ExamRules halfMatchRules();

// How the half-match screen shows the figures: "Accuracy:" without "%", the word counts with
// the halved half errors.
ExamTextStyle halfMatchStyle();

}  // namespace vandrel::exams
