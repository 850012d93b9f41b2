#pragma once
// The control-character coded texts of pushed trade reports and of the message service: a head
// and a body separated by 0x05; each a list of fields separated by 0x07; a field is a decimal
// tag, 0x06 and a value. Outside input: every piece is cut out of the text, nothing is read past
// its end, a malformed text yields no map and a malformed field is skipped (trace line, level
// 256). Pure functions; any thread.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win/Types.h"

namespace coded_text {
constexpr char kHeadEnd = '\x05';
constexpr char kFieldEnd = '\x07';
constexpr char kTagEnd = '\x06';
}  // namespace coded_text

// Fields by tag. The callers own the map they are handed and delete it through this type.
class CIntStringMap {
 public:
  CIntStringMap() { m_map.reserve(17); }
  virtual ~CIntStringMap() = default;

  BOOL Lookup(int key, std::string& value) const {
    auto it = m_map.find(key);
    if (it == m_map.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  void SetAt(int key, const std::string& value) { m_map[key] = value; }
  int GetCount() const { return static_cast<int>(m_map.size()); }
  bool IsEmpty() const { return m_map.empty(); }

 private:
  std::unordered_map<int, std::string> m_map;
};

// Cuts text at every separator, empty pieces included; an empty text gives no piece.
void SplitText(const std::string& text, std::vector<std::string>& pieces, char separator);
// One "tag 0x06 value" field into the map (value trimmed; a tag already there keeps its first
// value). FALSE for a null map, an empty field or one without exactly one 0x06.
BOOL ParseCodedField(CIntStringMap* pMap, const std::string& field);
// The fields before the first 0x05; null when the text has no 0x05 after its first character.
std::unique_ptr<CIntStringMap> ParseCodedHead(const std::string& text);
// The fields after the 0x05; null unless the text splits at 0x05 into exactly two parts (the
// first not empty) and the second has a field.
std::unique_ptr<CIntStringMap> ParseCodedBody(const std::string& text);
