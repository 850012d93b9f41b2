#pragma once
// Small text helpers of the menus, key maps and entitlement lists: splitters, the menu-text
// escape, a case-blind prefix test, a tagged-text pick and the plain-word test. Pure functions,
// any thread. Texts are UTF-8; the value checks of market-data fields are in qo/base/SymbolChecks.h.

#include <string>
#include <vector>

#include "win/Types.h"

// The non-empty pieces between the separators, in order; out is replaced.
void SplitStringToArray(const std::string& text, std::vector<std::string>& out, char sep);
// The numbers (atoi) of the non-empty pieces, in order; out is replaced.
void SplitStringToUIntArray(const std::string& text, std::vector<UINT>& out, char sep);
// The pieces between the separators (only non-empty ones with bSkipEmpty) and the rest after the
// last separator when it is not empty, whatever the flag; out is replaced.
void SplitStringToVector(const std::string& text, std::vector<std::string>& out, char sep,
                         bool bSkipEmpty);
// Every "&" doubled so that a menu shows it instead of taking it as a mnemonic.
std::string EscapeMenuAmpersands(const std::string& text);
// The text begins with the prefix, letters compared without case.
bool StartsWithNoCase(const std::string& prefix, const std::string& text);
// The text from the first occurrence of the key up to the next separator (or the end), with
// every occurrence of the key taken out. False, with out untouched, for an empty text or key or
// a key that does not occur.
bool ExtractTaggedText(const std::string& text, const std::string& key, char sep, std::string& out);
// No character of the text is a multi-byte character, punctuation or white space.
bool IsPlainWord(const std::string& text);
// Dotted versions compared part by part as numbers: TRUE when a is later ("1.10" after "1.9",
// "1.2" and "1.2.0" equal).
BOOL IsLaterVersion(const std::string& a, const std::string& b);
