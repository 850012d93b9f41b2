/*
 * Cuts, compares and rewrites short strings, keeping nothing between calls. The three splitters
 * leave the cutting to win::Split and differ in which empty pieces they keep and whether the
 * pieces become numbers. The other helpers work on the text they are given and hand back a new
 * string or a yes or no.
 */
#include "qo/session/StringHelpers.h"

#include <cctype>
#include <cstdlib>

#include "qo/base/ValueFormat.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

void SplitStringToArray(const std::string& text, std::vector<std::string>& out, char sep) {
  out = win::Split(text, sep, win::SplitEmpty::Drop);
}

void SplitStringToUIntArray(const std::string& text, std::vector<UINT>& out, char sep) {
  out.clear();
  // A piece that does not start with a number still takes a place, as 0: "5,,x" cut at commas
  // gives 5 and 0.
  for (const std::string& piece : win::Split(text, sep, win::SplitEmpty::Drop))
    out.push_back(static_cast<UINT>(std::atoi(piece.c_str())));
}

void SplitStringToVector(const std::string& text, std::vector<std::string>& out, char sep,
                         bool bSkipEmpty) {
  out = win::Split(text, sep, bSkipEmpty ? win::SplitEmpty::Drop : win::SplitEmpty::DropLast);
}

// A UTF-8 sequence never holds the byte of "&", so no character can be split by the doubling.
std::string EscapeMenuAmpersands(const std::string& text) { return DoubleAmpersands(text); }

bool StartsWithNoCase(const std::string& prefix, const std::string& text) {
  // Searching backwards from position 0 can match only at the very start, so the rest of the text
  // is not scanned. An empty prefix matches every text.
  return win::UpperAscii(text).rfind(win::UpperAscii(prefix), 0) == 0;
}

bool ExtractTaggedText(const std::string& text, const std::string& key, char sep, std::string& out) {
  if (text.empty() || key.empty()) return false;
  const size_t start = text.find(key);
  if (start == std::string::npos) return false;
  // The separator is looked for from the key onwards, so earlier ones do not count: in "a=1;b=2"
  // the key "b=" is found at 4, no ";" follows, and out becomes "2".
  const size_t end = text.find(sep, start);
  std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  ReplaceText(&piece, key, "");
  out = piece;
  return true;
}

bool IsPlainWord(const std::string& text) {
  for (const char c : text) {
    // std::ispunct and std::isspace are undefined for negative values, which a plain char can hold
    // for bytes from 0x80 up.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::ispunct(u) || std::isspace(u)) return false;
  }
  return true;
}

BOOL IsLaterVersion(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  // Runs until both texts are used up. The shorter one then yields empty parts, which strtoul
  // reads as 0: for "1.2" against "1.2.0" the third round compares 0 with 0.
  while (i < a.size() || j < b.size()) {
    const size_t ea = a.find('.', i), eb = b.find('.', j);
    const std::string pa = a.substr(i, ea == std::string::npos ? std::string::npos : ea - i);
    const std::string pb = b.substr(j, eb == std::string::npos ? std::string::npos : eb - j);
    const unsigned long na = std::strtoul(pa.c_str(), nullptr, 10);
    const unsigned long nb = std::strtoul(pb.c_str(), nullptr, 10);
    if (na != nb) return na > nb ? TRUE : FALSE;
    i = ea == std::string::npos ? a.size() : ea + 1;
    j = eb == std::string::npos ? b.size() : eb + 1;
  }
  return FALSE;
}
