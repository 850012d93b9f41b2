#pragma once
// Indicator default parameters and the user's own values.
//
// Every default parameter is declared with its input range ({default, minimum, maximum}); the
// table of 60 default records takes the defaults, the parameter dialogs take the ranges.
// CIndicatorParamMap holds the values the user set per indicator id and falls back to the table;
// the K-line settings and the parameter dialogs keep one by value.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One default parameter and its input range.
struct TAParamSpec {
  int32_t def;
  int32_t min;
  int32_t max;
};

// One record of the default table.
struct TADefaultParams {
  int32_t id;
  int32_t param[4];  // 0 = not used
  const char* text;  // null = empty
  int32_t extra;
  int32_t flag[4];
};

inline constexpr int TA_DEFAULT_PARAM_COUNT = 60;

// Constant after InitTADefaultParamTable, which runs during static initialisation.
extern TADefaultParams TADefaultParamTable[TA_DEFAULT_PARAM_COUNT];
void InitTADefaultParamTable();

// The table's defaults of an indicator. Ids 1002, 1004, 1030 and 2001 and ids without a record
// give false and leave every output as it was. The text of 38, 39, 40 and 46 is the third text of
// the first entry of the symbol library's information list of kind 8, 10, 11 and 24.
bool GetDefaultIndicatorParams(int id, int& p1, int& p2, int& p3, int& p4, std::string& text,
                               int& extra, std::vector<int>& flags);

// The declared range of parameter index (0..3) of an indicator; false when the indicator has no
// record or does not use that parameter.
bool GetIndicatorParamSpec(int id, int index, TAParamSpec& spec);
// The value brought into the parameter's range; unchanged when the parameter has no range.
int ClampIndicatorParam(int id, int index, int value);

// The user's values of one indicator.
class TAUserParams {
 public:
  TAUserParams() = default;
  TAUserParams(int32_t nId, std::string strText, int32_t nExtra, std::vector<int32_t> vParams,
               std::vector<int32_t> vFlags)
      : id(nId),
        text(std::move(strText)),
        extra(nExtra),
        params(std::move(vParams)),
        flags(std::move(vFlags)) {}
  TAUserParams(const TAUserParams&) = default;
  TAUserParams(TAUserParams&&) noexcept = default;
  TAUserParams& operator=(const TAUserParams& other) {
    TAUserParams tmp(other);
    Swap(tmp);
    return *this;
  }
  TAUserParams& operator=(TAUserParams&& other) noexcept {
    Swap(other);
    return *this;
  }
  ~TAUserParams() = default;

  void Swap(TAUserParams& other) noexcept {
    std::swap(id, other.id);
    text.swap(other.text);
    std::swap(extra, other.extra);
    params.swap(other.params);
    flags.swap(other.flags);
  }

  int32_t GetId() const { return id; }
  void SetId(int32_t v) { id = v; }
  std::string GetText() const { return text; }
  void SetText(const std::string& v) { text = v; }
  int32_t GetExtra() const { return extra; }
  void SetExtra(int32_t v) { extra = v; }
  // 0 outside the vector.
  int32_t GetParam(int i) const;
  // Grows the vector with 0 up to i + 1 entries when needed.
  void SetParam(int32_t value, int i);
  // False outside the vector.
  bool GetFlag(int i) const;
  // Grows like SetParam; stores 0 or 1.
  void SetFlag(int32_t value, int i);

  int32_t id = 0;
  std::string text;
  int32_t extra = 0;
  std::vector<int32_t> params;
  std::vector<int32_t> flags;
};

inline void swap(TAUserParams& a, TAUserParams& b) noexcept { a.Swap(b); }

class CIndicatorParamMap {
 public:
  CIndicatorParamMap() = default;
  CIndicatorParamMap(const CIndicatorParamMap&) = default;
  CIndicatorParamMap& operator=(const CIndicatorParamMap&) = default;

  // Replaces the entries by a copy of the other map's.
  void Assign(const CIndicatorParamMap& other) { m_map = other.m_map; }

  // The map's entry (four parameters, text, extra, exactly four flags), else the table's
  // defaults. False when neither knows the id; the outputs are then untouched.
  bool GetParams(int id, int& p1, int& p2, int& p3, int& p4, std::string& text, int& extra,
                 std::vector<int>& flags) const;
  // Stores the values under id, replacing an entry.
  void SetParams(int id, int p1, int p2, int p3, int p4, const std::string& text, int extra,
                 const std::vector<int>& flags);
  void Clear() { m_map.clear(); }

  bool HasEntry(int id) const { return m_map.count(id) != 0; }
  int GetCount() const { return static_cast<int>(m_map.size()); }
  const std::map<int32_t, TAUserParams>& GetEntries() const { return m_map; }

 private:
  std::map<int32_t, TAUserParams> m_map;
};
