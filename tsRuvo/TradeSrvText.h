#pragma once
// Text tools of the connector: list joining, URL encoding for forms, XML escaping, date and time
// key comparison, the server-adjusted clock, XML document helpers and the text resources.
//
// Texts are UTF-8 inside the connector. Answer documents are read with pugixml; the nodes are
// passed by reference to pugixml's own types, declared here only.

#include <ctime>
#include <string>
#include <vector>

#include "win/Types.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

// The texts joined by the separator, none before the first.
std::string JoinList(const std::vector<std::string>& list, char separator);

// Form encoding byte by byte: letters and digits stay, a blank becomes "+", every other byte
// "%XX" (upper-case hexadecimal). A multi-byte character's bytes above 0x7F are always escaped.
std::string UrlEncode(const std::string& text);
// "+" becomes a blank, "%XX" with upper-case digits that byte. Stops at an escape with a missing
// or lower-case digit or one that gives the byte 0. Only for log lines.
std::string UrlDecode(const std::string& text);

// A form value as the broker reads it: the UTF-8 text in Big5, then UrlEncode. The first byte of
// a double-byte character is always escaped; its second byte follows the same rules, so one in
// the letter range stays a letter. A character Big5 lacks, and a broken UTF-8 sequence, goes as
// "?" ("%3F"): the broker has no way to read it, and the post is not refused for it.
std::string EncodeFormValue(const std::string& text);
// The inverse for log lines: UrlDecode, the bytes read as Big5, given as UTF-8.
std::string DecodeFormValueForLog(const std::string& text);

// "&", ">", "<", the double quote and the apostrophe replaced, in this order.
std::string XmlEscape(const std::string& text);

// 0 for equal keys; -1 when a is earlier (date first, then time), 1 otherwise.
int CompareDateTimeKeys(int dateA, int timeA, int dateB, int timeB);
int CompareDateTimeKeys(int dateA, double timeA, int dateB, double timeB);

// The module-wide server time offset in seconds (local clock minus server clock), set by the
// trading-server object; 0 until set.
void SetServerTimeOffsetSeconds(int seconds);
int GetServerTimeOffsetSeconds();
// The current calendar time in seconds minus the server time offset.
std::time_t ServerNow();

// Documents are decoded by the encoding their XML declaration names (Big5 or GB2312 into the
// connector's UTF-8; anything else is read as UTF-8).
// A text parses when it is one well-formed document: one root element, no text beside it.
// Loads the text into doc and answers its root element; a null node when the text is empty or
// does not parse.
pugi::xml_node LoadXmlText(const std::string& text, pugi::xml_document& doc);
// Loads an answer text into doc (no validation); 1 when it parsed, 0 otherwise.
BOOL NewDocumentFromText(const std::string& text, pugi::xml_document& doc);
// Both refuse, without parsing, a text whose parse would hold more than 512 MiB by this
// estimate of it (bytes, from the text's markup), so an answer of tiny elements near the size
// cap cannot make the parse hold gigabytes.
size_t XmlParseCost(const std::string& utf8);

// The text of the first node that the path selects (an attribute's value, or an element's text
// content); 1 when a node was found. A path the XPath reader refuses answers 0.
BOOL SelectText(const pugi::xml_node& element, const char* xpath, std::string& text);
// SelectText, then the number when every character is a decimal digit; 1 only then.
BOOL SelectNumber(const pugi::xml_node& element, const char* xpath, int& number);
// 1 and the value when the attribute is present, 0 when not (text untouched then).
BOOL GetAttributeText(const pugi::xml_node& element, const char* name, std::string& text);
std::string GetAttributeTextOr(const pugi::xml_node& element, const char* name,
                               const std::string& defaultText);

// The module's text resource ("TEXTFILE") of that id; empty when missing or empty.
std::string LoadTextResource(HINSTANCE module, UINT id);
