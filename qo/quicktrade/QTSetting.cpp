/*
 * Keeps the quick-trade settings and the trade bar's last state in the registry, under one section
 * of the current user. A generation 3 save turns the members into one text of three parts split by
 * ';', and its load reads that text back by position, so writer and parser must change together.
 * The centre lock and the topmost flag are stored as values of their own beside the text. The
 * colour text is the tail of the third part and has its own builder and checker, which hold it to
 * a leading count and a fixed length.
 */
#include "qo/quicktrade/QTSetting.h"

#include <cstdlib>

#include "qo/base/RegistryManager.h"
#include "qo/session/StringHelpers.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/UIntArray2.h"

namespace {

constexpr char kSection[] = "Settings";
constexpr size_t kQuantitySlots = 8;
// Eight quantities and seven options; ParseText indexes up to 14 and relies on this minimum.
constexpr size_t kSectionOneNumbers = 15;
// Two numbers for each of the 14 pairs. A default table of another length would give a text that
// ParseQTColorText refuses.
constexpr size_t kColorNumbers = 28;

// The trade colours of the ladder's 14 pairs; the second colour of each pair is 0.
constexpr int kDefaultColorIndexes[] = {55, 55, 57, 59, 59, 63, 64, 65, 66, 50, 51, 51, 54, 51};

std::string Num(int n) { return std::to_string(n); }

// Section 1: numbers split at ", ", the rest after the last separator as the last number.
std::vector<int> SectionOneNumbers(std::string text) {
  // "5, 10" gives 5, then 10 from the rest, then thirteen zeros. An empty text gives fifteen
  // zeros, so callers can index without checking the size.
  std::vector<int> numbers;
  for (size_t at; (at = text.find(", ")) != std::string::npos; text.erase(0, at + 2))
    numbers.push_back(std::atoi(text.substr(0, at).c_str()));
  numbers.push_back(std::atoi(text.c_str()));
  if (numbers.size() <= 16)
    while (numbers.size() < kSectionOneNumbers) numbers.push_back(0);
  return numbers;
}

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// ---- Common part ----

CQTSettingBase::CQTSettingBase() : m_arrQuantities{1, 2, 3, 5, 10, 15, 20, 50} {}

// Zeros are dropped and later values move up: {5, 0, 10} becomes {5, 10}. The list may end up
// empty or longer than the eight slots that are written.
void CQTSettingBase::SetQuantities(const std::vector<UINT>& values) {
  m_arrQuantities.clear();
  for (UINT v : values)
    if (v != 0) m_arrQuantities.push_back(v);
}

// The built setting text is not copied; the next Save makes it anew from the members.
void CQTSettingBase::CopyBase(const CQTSettingBase& other) {
  m_arrQuantities = other.m_arrQuantities;
  m_nCenterLock = other.m_nCenterLock;
  m_nClickMode = other.m_nClickMode;
  m_nRightButton = other.m_nRightButton;
  m_nSendOption = other.m_nSendOption;
  m_nMultiOrder = other.m_nMultiOrder;
  m_nMultiInterval = other.m_nMultiInterval;
  m_nMultiCount = other.m_nMultiCount;
}

// Writes exactly eight numbers whatever the list holds: {5, 10} gives "5, 10, " and six times "0,
// ", and a ninth quantity is left out. The closing separator lets the callers append their next
// number directly.
std::string CQTSettingBase::QuantityText() const {
  std::string text;
  for (size_t i = 0; i < kQuantitySlots; ++i)
    text += Num(i < m_arrQuantities.size() ? static_cast<int>(m_arrQuantities[i]) : 0) + ", ";
  return text;
}

// ---- Generation 1 ----

std::string CQTSetting::BuildText() const {
  // The lock comes ninth here, where the generation 3 text has the click mode, so neither text can
  // be read with the other's positions.
  return QuantityText() + Num(m_nCenterLock) + ", " + Num(m_nClickMode) + ", " +
         Num(m_nRightButton) + ", " + Num(m_nSendOption) + ", " + Num(GetMultiOrderMode()) +
         ", " + Num(m_nMultiInterval) + ", " + Num(m_nMultiCount);
}

void CQTSetting::Save() {
  m_strSetting = BuildText();
  CRegistryManager registry(HKEY_CURRENT_USER, KEY_WRITE);
  registry.WriteProfileString(kSection, "TradeBarSetting", m_strSetting.c_str());
  registry.WriteProfileInt(kSection, "TradeBarLock", m_nCenterLock);
}

// ---- Generation 3 ----

CQTSetting3::CQTSetting3()
    : m_arrKeyActions{0, 1, 2, 3, 4, 5, 6, 7, 8}, m_strColor(DefaultQTColorText()) {}

void CQTSetting3::CopyFrom(const CQTSetting3& other) {
  CopyBase(other);
  m_nReserved = other.m_nReserved;
  m_nKeyboard = other.m_nKeyboard;
  m_arrKeyActions = other.m_arrKeyActions;
  m_nSizeMode = other.m_nSizeMode;
  m_strColor = other.m_strColor;
  m_nTopMost = other.m_nTopMost;
}

std::string CQTSetting3::BuildText() const {
  std::string text = QuantityText() + Num(m_nClickMode) + ", " + Num(m_nRightButton) + ", " +
                     Num(m_nSendOption) + ", " + Num(GetMultiOrderMode()) + ", " +
                     Num(m_nMultiInterval) + ", " + Num(m_nMultiCount) + ", " + Num(m_nReserved);
  text += ";" + Num(m_nKeyboard) + ", ";
  for (UINT action : m_arrKeyActions) text += Num(static_cast<int>(action)) + ", ";
  text += ";" + Num(m_nSizeMode) + ", " + m_strColor;
  return text;
}

void CQTSetting3::Save() {
  m_strSetting = BuildText();
  CRegistryManager registry(HKEY_CURRENT_USER, KEY_WRITE);
  registry.WriteProfileString(kSection, "TradeBarSettingNew", m_strSetting.c_str());
  // The same value name as in the generation 1 save: both generations share one lock, and the last
  // save wins.
  registry.WriteProfileInt(kSection, "TradeBarLock", m_nCenterLock);
  registry.WriteProfileInt(kSection, "TopMost", m_nTopMost);
}

void CQTSetting3::ParseText(const std::string& text) {
  std::vector<std::string> sections;
  SplitStringToArray(text, sections, ';');
  // A short text leaves the later sections empty rather than out of range; an empty second or
  // third section keeps the members' present values.
  sections.resize(3);

  const std::vector<int> one = SectionOneNumbers(sections[0]);
  // Zeros stay in the list here, unlike in SetQuantities, so a loaded list has eight entries.
  m_arrQuantities.assign(one.begin(), one.begin() + kQuantitySlots);
  m_nClickMode = one[8];
  m_nRightButton = one[9];
  m_nSendOption = one[10];
  m_nMultiOrder = one[11];
  m_nMultiInterval = one[12];
  m_nMultiCount = one[13] == 0 ? 1 : one[13];
  m_nReserved = one[14];

  if (!sections[1].empty()) {
    std::vector<std::string> items;
    SplitStringToArray(sections[1], items, ',');
    std::vector<int> numbers;
    // The written list ends in ", ", which can leave a piece of one space; counted, it would add
    // an action 0. "1, 0, 3, " gives keyboard 1 and actions {0, 3}.
    for (const std::string& item : items)
      if (!IsBlank(item)) numbers.push_back(std::atoi(item.c_str()));
    if (!numbers.empty()) {
      m_nKeyboard = numbers.front();
      m_arrKeyActions.assign(numbers.begin() + 1, numbers.end());
    }
  }

  if (!sections[2].empty()) {
    std::vector<std::string> items;
    SplitStringToArray(sections[2], items, ',');
    if (!items.empty()) {
      m_nSizeMode = std::atoi(items.front().c_str());
      // Drops the size mode and the old count, which the join below works out again. With a size
      // mode alone, the colour text becomes "0".
      items.erase(items.begin(), items.begin() + (items.size() > 1 ? 2 : 1));
      // Joined with its count in front again, as the colour text was written.
      std::string joined = Num(static_cast<int>(items.size()));
      for (const std::string& item : items) joined += "," + item;
      m_strColor = joined;
    }
  }
}

void CQTSetting3::Load() {
  CRegistryManager registry(HKEY_CURRENT_USER, KEY_READ);
  m_strSetting = registry.GetProfileString(kSection, "TradeBarSettingNew", "");
  m_nCenterLock = static_cast<int>(registry.GetProfileInt(kSection, "TradeBarLock", 1));
  // With no stored text the members keep their values, except the lock, which has already been
  // read.
  if (m_strSetting.empty()) return;
  ParseText(m_strSetting);
  m_nTopMost = static_cast<int>(registry.GetProfileInt(kSection, "TopMost", 1));
}

// ---- Colour text ----

std::string QTColorText(const std::vector<UINT>& numbers) {
  // {7, 0} gives "2,7,0". The text must stay free of ';', which would split the setting text it is
  // embedded in.
  std::string text = Num(static_cast<int>(numbers.size()));
  for (UINT n : numbers) text += "," + std::to_string(n);
  return text;
}

// Needs 29 numbers with 28 in front; on FALSE the output is left empty, not at its former content.
BOOL ParseQTColorText(const std::string& text, std::vector<UINT>& out) {
  out.clear();
  CUIntArray2 numbers;
  numbers.FromString(text);
  // The count in front, then the pairs.
  if (numbers.size() != kColorNumbers + 1 || numbers.front() != kColorNumbers) return FALSE;
  out.assign(numbers.begin() + 1, numbers.end());
  return TRUE;
}

std::string DefaultQTColorText() {
  std::vector<UINT> numbers;
  for (int index : kDefaultColorIndexes) {
    numbers.push_back(static_cast<UINT>(GetColor(index)));
    numbers.push_back(0);
  }
  return QTColorText(numbers);
}

// ---- Trade-bar state ----

void CQTBarState::Save() const {
  CRegistryManager registry(HKEY_CURRENT_USER, KEY_WRITE);
  registry.WriteProfileInt(kSection, "SideBarStatus", m_nSideBar);
  // Load reads this exact spelling; changing it in one place would lose the stored value.
  registry.WriteProfileInt(kSection, "QuickFIve", m_nCenter);
  registry.WriteProfileString(kSection, "LastStockID", m_strLastSymbol.c_str());
  registry.WriteProfileInt(kSection, "LastDealType", m_nLastKind);
  registry.WriteProfileInt(kSection, "LastVol", m_nLastVol);
  registry.WriteProfileInt(kSection, "LastOffset", m_nLastOffset);
  registry.WriteProfileInt(kSection, "LastCond", m_nLastCond);
}

void CQTBarState::Load() {
  CRegistryManager registry(HKEY_CURRENT_USER, KEY_READ);
  auto readInt = [&](const char* name, int def) {
    return static_cast<int>(registry.GetProfileInt(kSection, name, def));
  };
  m_nSideBar = readInt("SideBarStatus", 1);
  m_nCenter = readInt("QuickFIve", 1);
  m_strLastSymbol = registry.GetProfileString(kSection, "LastStockID", "");
  m_nLastKind = readInt("LastDealType", kNoSymbol);
  m_nLastVol = readInt("LastVol", 0);
  m_nLastCond = readInt("LastCond", 32);
  m_nLastOffset = readInt("LastOffset", 5);
}
