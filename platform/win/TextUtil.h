#pragma once
// Trimming, splitting and cutting of the system's texts: values of profile and settings files, id
// lists, fixed-width record fields, answers into callers' buffers. Only the given ASCII bytes
// count, so UTF-8, Big5 and GB2312 text passes through untouched.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Space, tab, carriage return and line feed: the blanks around values in files and answers.
inline constexpr std::string_view kBlanks = " \t\r\n";

std::string_view TrimLeftView(std::string_view text, std::string_view set = kBlanks);
std::string_view TrimRightView(std::string_view text, std::string_view set = kBlanks);
inline std::string_view TrimView(std::string_view text, std::string_view set = kBlanks) {
  return TrimRightView(TrimLeftView(text, set), set);
}

inline std::string Trim(std::string_view text, std::string_view set = kBlanks) {
  return std::string(TrimView(text, set));
}
inline std::string TrimRight(std::string_view text, std::string_view set = kBlanks) {
  return std::string(TrimRightView(text, set));
}

// What Split does with a field that has nothing between its separators.
enum class SplitEmpty {
  Keep,      // every field: "a,,b," gives a, "", b, ""; "" gives one empty field
  Drop,      // none: "a,,b," gives a, b; "" gives nothing
  DropLast,  // all but an empty last one, as a stream reads them: "a,,b," gives a, "", b
};

std::vector<std::string> Split(std::string_view text, char sep,
                               SplitEmpty empty = SplitEmpty::Keep);
// A null text splits as an empty one.
inline std::vector<std::string> Split(const char* text, char sep,
                                      SplitEmpty empty = SplitEmpty::Keep) {
  return Split(std::string_view(text ? text : ""), sep, empty);
}
// The same with every character of seps a separator.
std::vector<std::string> SplitAny(std::string_view text, std::string_view seps,
                                  SplitEmpty empty = SplitEmpty::Keep);

// The fields between separators trimmed of set; fields that are then empty are left out.
std::vector<std::string> SplitTrimmed(std::string_view text, char sep,
                                      std::string_view set = kBlanks);

// The text as an XML attribute value in single or double quotes: markup characters and quotes as
// entities, and tab and line breaks as character references, since a reader turns bare ones into
// blanks. Every other byte stays as it is.
std::string EscapeXmlAttribute(std::string_view text);

// The length of the longest prefix of the UTF-8 text within maxBytes that does not end inside a
// character (only continuation bytes are looked at, nothing is validated).
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);

// Copies that prefix into a buffer of size bytes and ends it with a zero; the bytes copied, 0
// (and nothing written) without a buffer or room.
std::size_t CopyUtf8Prefix(std::string_view text, char* buffer, std::size_t size);

}  // namespace win
