/*
 * Keeps the settings of a K-line pane and moves them between memory, the page file, chart styles
 * and short parameter texts. The main chart and each sub-chart position have one record per
 * frequency, created on first use, with template records beside them as starting values and as the
 * fallback for older files. Saving compares the frequency records with a freshly built default
 * object and writes those that differ; loading fills the gaps from such an object, so both sides
 * depend on the constructor giving the same defaults. Attribute set exceptions are turned into
 * FALSE by the public load and save methods.
 */
#include "qo/chart/KChartModeData.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/PeriodIterator.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

// CopyFrom depends on the run-time class information set up here to find out whether its source is
// of this class.
IMPLEMENT_DYNCREATE(CKChartModeData, CModeData)

namespace {

// A name missing from this table lands in m_unknownAttrs on load and is written back by SaveAttrs
// after the real attributes. A new attribute therefore has to be added here too, or its text from
// the last load would be written again after the current value.
const char* const kKnownKeys[] = {
    "Init",         "Index",        "ShowTitle",     "FontSize",        "TextFontFace",
    "DigitFontFace", "SymbolID",    "WatchListID",   "StatusIdx",       "LockSymbol",
    "Freq",         "ShowGrid",     "LineWidth",     "SymbolRotate",    "SymbolCycleTime",
    "ShowSymbolID", "ShowHighLowPrice", "FixedShowInspectWnd", "InspWndWidth", "ShowPan",
    "ShowDR",       "NullSize",     "TickNullSize",  "UseUserFont",     "UseUserList",
    "UseUserSymbol", "UserDualSymbol", "SyncTradeBar",
};

// The match is exact, so a name that differs only in upper or lower case counts as unknown.
bool IsKnownKey(const std::string& name) {
  for (const char* key : kKnownKeys)
    if (name == key) return true;
  return false;
}

// A version of 0 comes from callers that keep no page version: the current form.
int EffectiveVersion(int nVersion) {
  return nVersion > 0 ? nVersion : CKChartModeData::CURRENT_VERSION;
}

// Widths rise with the zoom index, so a step up in ZoomIn widens the bars: index 0 gives 3, index
// 1 gives 4 and index 20 gives 54.
constexpr int kBarWidths[CKChartModeData::ZOOM_LEVELS] = {3,  4,  6,  8,  10, 12, 14,
                                                          16, 18, 20, 22, 24, 27, 30,
                                                          33, 36, 39, 42, 46, 50, 54};

// The result is null while there is no stock manager, so callers test it before use.
IStockMgrService* KSetService() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

// The walk cannot be stopped from inside f. Callers whose step can fail keep an ok flag outside
// and return at once when it is false.
template <typename F>
void ForEachPeriod(F&& f) {
  for (auto it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) f(it.GetCode());
}

// Child names of a frequency code count from 0.
std::string MainChildName(int freq) {
  // Frequency 8 gives "Main7". The plain name "Main" belongs to the template record, and the
  // number keeps the two apart.
  char name[32];
  std::snprintf(name, sizeof name, "%s%d", "Main", freq - 1);
  return name;
}

// All sub-chart positions of a frequency share this name, for example "Sub7" for frequency 8.
// Their Index attribute tells them apart, so look-ups go through GetChildByKey with the position
// as text.
std::string SubChildName(int freq) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%d", "Sub", freq - 1);
  return name;
}

std::string IndexText(int index) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", index);
  return text;
}

// A missing attribute counts as success and leaves out untouched, so the caller has to put the
// defaults in first. False means that the number of parts is wrong or that a part is no number.
bool ReadShowPan(IAttrSet* pSet, int (&out)[CKChartModeData::SHOW_PAN_COUNT]) {
  std::string text;
  if (!pSet->GetAttrText("ShowPan", text)) return true;
  const std::vector<std::string> parts = win::Split(text, ',');
  if (parts.size() != CKChartModeData::SHOW_PAN_COUNT) return false;
  // The numbers are collected in a local array so that a bad part halfway through leaves out as it
  // was.
  int values[CKChartModeData::SHOW_PAN_COUNT];
  for (size_t i = 0; i < parts.size(); ++i)
    if (!qoutil::ParseInt(parts[i], values[i])) return false;
  std::copy(std::begin(values), std::end(values), out);
  return true;
}

// Writes the form ReadShowPan accepts: exactly SHOW_PAN_COUNT numbers with a comma between them
// and none at the end.
std::string JoinShowPan(const int (&values)[CKChartModeData::SHOW_PAN_COUNT]) {
  std::string text;
  for (int i = 0; i < CKChartModeData::SHOW_PAN_COUNT; ++i) {
    if (i) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

// The first field of a chart description item as a number; the default when missing or empty.
int FieldInt(const std::vector<std::string>& fields, size_t i, int missing) {
  // For the fields of "M_2", index 1 gives 2 and index 2 gives the default. Text that does not
  // begin with a number is not missing: atoi turns it into 0.
  return i < fields.size() && !fields[i].empty() ? std::atoi(fields[i].c_str()) : missing;
}

}  // namespace

// ---- Construction and copy ----

CKChartModeData::CKChartModeData() : CModeData(kModeId) {
  // The templates are filled before the loop below, because the records of each frequency start as
  // copies of them. Slot 0 takes the indicator's group and slot 1 the indicator itself: 2001 goes
  // with 2000, and 1004 and 1002 go with 1000.
  m_templateSubs[0].SetShown(true);
  m_templateSubs[0].SetIndicatorId(0, 2000);
  m_templateSubs[0].SetIndicatorId(1, 2001);
  m_templateSubs[1].SetShown(true);
  m_templateSubs[1].SetIndicatorId(0, 1000);
  m_templateSubs[1].SetIndicatorId(1, 1004);
  m_templateSubs[2].SetShown(true);
  m_templateSubs[2].SetIndicatorId(0, 1000);
  m_templateSubs[2].SetIndicatorId(1, 1002);
  // Each copy must carry its indicator ids before ApplySubChartDefaults runs, as that method looks
  // parameters up by id. Changing these defaults also changes what existing page files mean, since
  // records equal to the default are left out on save.
  ForEachPeriod([this](int freq) {
    CKChartMainSetting& main = m_main[freq] = m_templateMain;
    ApplyMainChartDefaults(freq, &main);
    for (int i = 0; i < SUB_COUNT; ++i) {
      CKChartSubSetting& sub = m_subs[i][freq] = m_templateSubs[i];
      ApplySubChartDefaults(freq, &sub);
    }
  });
  m_bFixedShowInspectWnd = false;
}

CKChartModeData::CKChartModeData(const CKChartModeData& other) = default;

CKChartModeData::~CKChartModeData() = default;

// The copy is made before anything is changed, so an exception while copying leaves this object as
// it was.
CKChartModeData& CKChartModeData::operator=(const CKChartModeData& other) {
  if (&other == this) return *this;
  CKChartModeData copy(other);
  Assign(copy);
  Swap(copy);
  return *this;
}

// Both operator= and CopyFrom move their data through here, so a new member has to be added or it
// would keep its old value after a copy. Members of the base class are not exchanged, which is why
// both callers also run Assign.
void CKChartModeData::Swap(CKChartModeData& o) noexcept {
  using std::swap;
  swap(m_bShowTitle, o.m_bShowTitle);
  swap(m_bLockSymbol, o.m_bLockSymbol);
  m_strSymbol.swap(o.m_strSymbol);
  m_strLoadedSymbol.swap(o.m_strLoadedSymbol);
  swap(m_nFreq, o.m_nFreq);
  m_templateMain.Swap(o.m_templateMain);
  for (int i = 0; i < SUB_COUNT; ++i) m_templateSubs[i].Swap(o.m_templateSubs[i]);
  m_main.swap(o.m_main);
  for (int i = 0; i < SUB_COUNT; ++i) m_subs[i].swap(o.m_subs[i]);
  swap(m_nZoomIndex, o.m_nZoomIndex);
  swap(m_watchList, o.m_watchList);
  swap(m_paramMap, o.m_paramMap);
  swap(m_bShowGrid, o.m_bShowGrid);
  swap(m_nLineWidth, o.m_nLineWidth);
  swap(m_bSymbolRotate, o.m_bSymbolRotate);
  swap(m_nSymbolCycleTime, o.m_nSymbolCycleTime);
  swap(m_bShowSymbolID, o.m_bShowSymbolID);
  swap(m_bShowHighLowPrice, o.m_bShowHighLowPrice);
  swap(m_nSelectedArea, o.m_nSelectedArea);
  swap(m_nInspWndWidth, o.m_nInspWndWidth);
  swap(m_bLayoutLoaded, o.m_bLayoutLoaded);
  swap(m_showPan, o.m_showPan);
  swap(m_bScaleStrip, o.m_bScaleStrip);
  swap(m_bBottomMarks, o.m_bBottomMarks);
  swap(m_bOverlay, o.m_bOverlay);
  swap(m_bMALines, o.m_bMALines);
  swap(m_bFixedShowInspectWnd, o.m_bFixedShowInspectWnd);
  swap(m_bUserDualSymbol, o.m_bUserDualSymbol);
  swap(m_nNullSize, o.m_nNullSize);
  swap(m_nTickNullSize, o.m_nTickNullSize);
  swap(m_nShowDR, o.m_nShowDR);
  m_unknownAttrs.swap(o.m_unknownAttrs);
}

// Any settings object is accepted. The base part is taken over in each case, the chart settings
// only when src is of this class.
void CKChartModeData::CopyFrom(const CModeData& src) {
  Assign(src);
  const auto* k = DYNAMIC_DOWNCAST(CKChartModeData, &src);
  if (!k || k == this) return;
  CKChartModeData copy(*k);
  // The old records end up in the local copy and are destroyed with it, so pointers obtained
  // earlier from GetMainSetting or GetSubSetting must not be used after this.
  Swap(copy);
}

// ---- Operations of the settings base ----

void CKChartModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  LookupList(&m_watchList);
  ActivateList(&m_watchList, 1);
  // An empty symbol is filled with the first one of the watch list, so the list steps above have
  // to come before. With no service or no first symbol it stays empty.
  if (m_strSymbol.empty()) {
    if (IStockMgrService* service = KSetService()) {
      std::string symbol;
      if (service->GetFirstSymbol(symbol, &m_watchList)) m_strSymbol = symbol;
    }
  }
  for (int i = 0; i < SUB_COUNT; ++i) {
    ForEachPeriod([&](int freq) {
      CKChartSubSetting* sub = GetSubSetting(freq, i);
      // A -1 in any of the first three parameters sends the record to ApplySubChartDefaults, even
      // when the other two hold values. The fourth parameter is not tested.
      if (sub->GetParam(0) == -1 || sub->GetParam(1) == -1 || sub->GetParam(2) == -1)
        ApplySubChartDefaults(freq, sub);
    });
  }
}

// This resets more than the font: the watch list becomes a user list without a name and the symbol
// is cleared. The symbol is forced, because the look-up could otherwise refuse an empty one.
void CKChartModeData::ResetFont() {
  CModeData::ResetFont();
  m_watchList = CListID(LIST_TYPE_USER, std::string());
  SetSymbolID(std::string(), TRUE, TRUE);
}

// Fonts, symbol, watch list and compare symbols are each cleared only while their own user switch
// is off. The inspect window width has no such switch and goes back to its default on every call.
void CKChartModeData::ResetAll() {
  if (!GetUseUserFont()) {
    SetFontSize(0);
    SetTextFontFace(std::string());
    SetDigitFontFace(std::string());
  }
  if (!GetUseUserSymbol()) SetSymbolID(std::string(), TRUE, FALSE);
  if (!GetUseUserList()) m_watchList = CListID(LIST_TYPE_USER, std::string());
  m_nInspWndWidth = DEFAULT_INSPECT_WIDTH;
  if (!m_bUserDualSymbol)
    for (auto& [freq, main] : m_main) main.SetCompareSymbol(std::string());
}

// m_strLoadedSymbol holds what the page file named. If that was nothing, a symbol filled in since,
// as ApplyDefaults does, is dropped again.
void CKChartModeData::AfterLoad() {
  if (m_strLoadedSymbol.empty()) m_strSymbol.clear();
}

// The look-up happens only with bLookUp set and bForce not set. An unknown symbol then gives FALSE
// and the current one stays.
BOOL CKChartModeData::SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bLookUp) {
  if (!bForce && bLookUp && !IsSymbolKnown(symbol)) return FALSE;
  m_strSymbol = symbol;
  return TRUE;
}

// Only the success of the query counts, and the value it delivers is ignored. Without a stock
// service each symbol is unknown, so SetSymbolID refuses it unless the call is forced or skips the
// look-up.
BOOL CKChartModeData::IsSymbolKnown(const std::string& symbol) {
  IStockMgrService* service = KSetService();
  int value = 0;
  return service && service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), value) ? TRUE
                                                                                         : FALSE;
}

// ---- Parameter texts ----

namespace {

// "symbol|list" or "list": the named symbol and the list text.
void SplitSymbolPart(const std::string& part, std::string& symbol, std::string& listText) {
  // The search starts at 1 so that a leading bar does not split off an empty symbol. "ABC|x"
  // becomes "ABC" and "x", while "|x" stays whole as list text and leaves symbol untouched.
  const size_t bar = part.find('|', 1);
  if (part.size() > 1 && bar != std::string::npos) {
    symbol = part.substr(0, bar);
    listText = part.substr(bar + 1);
  } else {
    listText = part;
  }
}

}  // namespace

namespace {

// The symbol a symbol part names: its own, the list text when that is no list, or the first
// symbol of the list it names (which becomes the watch list).
std::string SymbolOfPart(CKChartModeData& data, const std::string& part) {
  std::string symbol, listText;
  SplitSymbolPart(part, symbol, listText);
  // A list text needs a comma after its first character. Anything else is taken as a symbol unless
  // one stood before the bar: "ABC" gives ABC, and "ABC|XYZ" gives ABC too.
  if (listText.size() < 2 || listText.find(',', 1) == std::string::npos) {
    if (symbol.empty()) symbol = listText;
    return symbol;
  }
  CListID list;
  if (!list.FromString(listText)) return symbol;
  // The watch list changes here whatever the caller does with the symbol, so it also changes when
  // ParseParam keeps a locked symbol.
  data.SetListID(&list);
  if (!symbol.empty()) return symbol;
  IStockMgrService* service = KSetService();
  CStockList* created = nullptr;
  if (!service || !service->CreateStockList(&list, &created, 1) || !created) return symbol;
  // The created list belongs to this function, and the unique_ptr deletes it on every way out.
  std::unique_ptr<CStockList> owned(created);
  if (owned->GetCount() > 0) symbol = owned->GetSymbolID(0);
  return symbol;
}

}  // namespace

// The text has the form "part;description", and either side may be empty. The description is
// applied even when the symbol is refused or a locked one is kept.
void CKChartModeData::ParseParam(const std::string& text, BOOL bKeepLockedSymbol) {
  const size_t semi = text.find(';');
  // Without a semicolon semi is npos, and substr takes the whole text as the symbol part.
  const std::string part = text.substr(0, semi);
  const std::string spec = semi == std::string::npos ? std::string() : text.substr(semi + 1);
  std::string symbol;
  if (!part.empty()) symbol = SymbolOfPart(*this, part);
  // The lock holds only if the caller asks for it with bKeepLockedSymbol. Case is ignored in the
  // comparison, so the same symbol in other letters is not set again.
  if (!symbol.empty() && (!bKeepLockedSymbol || !m_bLockSymbol) &&
      !win::EqualNoCase(symbol, m_strSymbol))
    SetSymbolID(symbol, FALSE, TRUE);
  if (!spec.empty()) ParseSymbolParam(spec);
}

// The symbol lock plays no part here, unlike in ParseParam, and an accepted new symbol also gets a
// missing compare symbol filled in.
void CKChartModeData::ParseListParam(const std::string& text) {
  const std::string symbol = SymbolOfPart(*this, text);
  if (!symbol.empty() && !win::EqualNoCase(symbol, m_strSymbol) &&
      SetSymbolID(symbol, FALSE, TRUE))
    EnsureCompareSymbol();
}

// Commas separate the items and underscores their fields. "M_2_1,S0_1002_5_10" gives the main
// chart type 2 and coordinate 1, then shows sub-chart 0 with indicator 1002 in group 1000 and the
// parameters 5, 10 and 0.
void CKChartModeData::ParseSymbolParam(const std::string& text) {
  // A chart description always sets up the daily chart.
  constexpr int kSpecFreq = 8;
  const std::vector<std::string> items = win::Split(text, ',');
  int mains = 0, subs = 0, news = 0;
  // The counts tell the sub-chart loop below where to start and stop: with one M item and two S
  // items it visits positions 1 and 2.
  for (const std::string& item : items) {
    if (item.empty()) continue;
    if (item[0] == 'M') ++mains;
    if (item[0] == 'S') ++subs;
    if (item[0] == 'N') ++news;
  }
  CKChartMainSetting* main = GetMainSetting(kSpecFreq);
  // Only the first item can describe the main chart, and it exists whenever mains is above zero. A
  // type outside 0 to 6, or a coordinate other than 1 or 2, falls back to 1.
  if (mains > 0 && !items[0].empty() && items[0][0] == 'M') {
    const std::vector<std::string> fields = win::Split(items[0], '_');
    const int type = FieldInt(fields, 1, 1);
    const int coord = FieldInt(fields, 2, 1);
    main->SetType(type >= 0 && type <= 6 ? type : 1);
    main->SetCoord(coord == 1 || coord == 2 ? coord : 1);
  } else {
    main->SetType(1);
    main->SetCoord(1);
  }
  if (subs > 0) {
    // All positions are hidden first so that just the described ones show afterwards. A
    // description without S items leaves the sub-charts as they are.
    for (int i = 0; i < SUB_COUNT; ++i) GetSubSetting(kSpecFreq, i)->SetShown(false);
    for (int pos = mains; pos < mains + subs && pos < static_cast<int>(items.size()); ++pos) {
      const std::string& item = items[static_cast<size_t>(pos)];
      if (item.size() < 2 || item[0] != 'S') continue;
      const std::vector<std::string> fields = win::Split(item, '_');
      // The character after the S is the position, so "S3" addresses sub-chart 3. One that gives
      // an index out of range gets null, and the item is passed over.
      CKChartSubSetting* sub = GetSubSetting(kSpecFreq, item[1] - '0');
      if (!sub) continue;  // not a sub-chart position
      const int id = FieldInt(fields, 1, 27);
      sub->SetShown(true);
      // The group follows from the id: 1001 to 1036 give 1000, 2001 to 2018 give 2000 and the rest
      // give 0, which includes the default 27.
      sub->SetIndicatorId(0, id >= 1001 && id <= 1036 ? 1000 : id >= 2001 && id <= 2018 ? 2000 : 0);
      sub->SetIndicatorId(1, id);
      // Fields 2 to 4 are the parameters, 0 when absent, and field 5 is the parameter text. Values
      // remembered in m_paramMap are not consulted.
      for (int p = 0; p < 3; ++p) sub->SetParam(p, FieldInt(fields, 2 + static_cast<size_t>(p), 0));
      sub->SetParamText(fields.size() > 5 ? fields[5] : std::string());
    }
  }
  if (news > 0) GetSubSetting(m_nFreq, SUB_COUNT - 1)->SetShown(true);
}

// ---- Page file ----

bool CKChartModeData::SaveFreqChildren(IAttrSet* pSet, int nVersion,
                                       const CKChartModeData& d) const {
  // A record equal to its counterpart in d is not written, so LoadAttrsOf has to read a missing
  // child as the default. After the first failure the remaining periods return at once.
  bool ok = true;
  ForEachPeriod([&](int freq) {
    if (!ok) return;
    const CKChartMainSetting& main = *GetMainSetting(freq);
    const CKChartMainSetting& defMain = *d.GetMainSetting(freq);
    // The record's own Type decides whether its compare symbol counts.
    if (defMain != main) {
      // A null child is a failure here, whereas the load methods take it to mean that nothing was
      // stored.
      CAttrSetPtr child(pSet->GetChild(MainChildName(freq)));
      ok = child && main.Save(child.get(), nVersion, defMain);
      if (!ok) return;
    }
    for (int i = 0; i < SUB_COUNT && ok; ++i) {
      const CKChartSubSetting& sub = *GetSubSetting(freq, i);
      const CKChartSubSetting& defSub = *d.GetSubSetting(freq, i);
      if (sub == defSub) continue;
      CAttrSetPtr child(pSet->GetChildByKey(SubChildName(freq), "Index", IndexText(i)));
      ok = child && sub.Save(child.get(), i, nVersion, defSub);
    }
  });
  return ok;
}

BOOL CKChartModeData::SaveAttrs(IAttrSet* pSet, int nFlags) const {
  if (!pSet) return FALSE;
  try {
    const CKChartModeData d;
    CAttrSetHelper h(pSet);
    h.SetAttr("ShowTitle", m_bShowTitle);
    // A file saved without pane settings loads with an empty symbol, no watch list and the default
    // zoom.
    if (HasPaneSettings()) {
      if (GetFontSize() != 0) h.SetAttr("FontSize", GetFontSize());
      if (!GetTextFontFace().empty()) h.SetAttr("TextFontFace", GetTextFontFace());
      if (!GetDigitFontFace().empty()) h.SetAttr("DigitFontFace", GetDigitFontFace());
      h.SetAttr("SymbolID", m_strSymbol);
      h.SetAttr("WatchListID", m_watchList.GetText());
      h.SetAttr("StatusIdx", m_nZoomIndex);
    }
    h.SetAttr("LockSymbol", m_bLockSymbol);
    h.SetAttr("Freq", m_nFreq);
    h.SetAttr("ShowGrid", m_bShowGrid);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("SymbolRotate", m_bSymbolRotate);
    h.SetAttr("SymbolCycleTime", m_nSymbolCycleTime);
    h.SetAttr("ShowSymbolID", m_bShowSymbolID);
    h.SetAttr("ShowHighLowPrice", m_bShowHighLowPrice);
    h.SetAttr("FixedShowInspectWnd", m_bFixedShowInspectWnd);
    h.SetAttr("InspWndWidth", m_nInspWndWidth);
    h.SetAttr("ShowPan", JoinShowPan(m_showPan));
    h.SetAttr("ShowDR", m_nShowDR);
    // The two sizes are left out when they equal the default, and LoadAttrsOf fills them in again
    // from its own default object.
    if (m_nNullSize != d.m_nNullSize) h.SetAttr("NullSize", m_nNullSize);
    if (m_nTickNullSize != d.m_nTickNullSize) h.SetAttr("TickNullSize", m_nTickNullSize);
    SaveUseUserAttrs(pSet, true);
    if (m_bUserDualSymbol) h.SetAttr("UserDualSymbol", m_bUserDualSymbol);
    if (GetSyncTradeBar() != 0) h.SetAttr("SyncTradeBar", GetSyncTradeBar());
    // Attributes that were not recognised on load go back out with their text unchanged, so that
    // saving the page does not lose them.
    for (const auto& [name, text] : m_unknownAttrs) h.SetAttr(name, text);
    return SaveFreqChildren(pSet, EffectiveVersion(nFlags), d) ? TRUE : FALSE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

// The flag is cleared first and set last, so it stays false when a load breaks off. Nothing is
// rolled back then: members read before the failure keep the values from the file.
BOOL CKChartModeData::LoadAttrs(IAttrSet* pSet, int nFlags) {
  if (!pSet) return FALSE;
  m_bLayoutLoaded = false;
  try {
    if (!LoadAttrsOf(pSet, EffectiveVersion(nFlags))) return FALSE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  m_bLayoutLoaded = true;
  return TRUE;
}

bool CKChartModeData::LoadAttrsOf(IAttrSet* pSet, int nVersion) {
  const CKChartModeData d;
  CAttrSetHelper h(pSet);
  LoadFontAttrs(pSet);
  h.GetOptionalAttr("SymbolID", m_strSymbol, std::string());
  m_strLoadedSymbol = m_strSymbol;
  std::string listText;
  h.GetOptionalAttr("WatchListID", listText, std::string());
  // An unreadable list id counts as none: the hub then gives the pane its default list.
  CListID list;
  if (!listText.empty() && !list.FromString(listText)) list = CListID();
  m_watchList = list;
  h.GetOptionalAttr("StatusIdx", m_nZoomIndex, DEFAULT_ZOOM);
  // An index off the bar-width table would read past it.
  if (m_nZoomIndex < 0 || m_nZoomIndex >= ZOOM_LEVELS) m_nZoomIndex = DEFAULT_ZOOM;
  // These three are read without a default, which works because SaveAttrs writes them in every
  // case.
  h.GetAttr("ShowTitle", m_bShowTitle);
  h.GetAttr("LockSymbol", m_bLockSymbol);
  h.GetAttr("Freq", m_nFreq);
  // Tick charts are stored as one-minute charts.
  if (m_nFreq == 1) m_nFreq = 2;

  h.GetOptionalAttr("LineWidth", m_nLineWidth, 1);
  h.GetOptionalAttr("ShowGrid", m_bShowGrid, true);
  h.GetOptionalAttr("SymbolRotate", m_bSymbolRotate, false);
  h.GetOptionalAttr("SymbolCycleTime", m_nSymbolCycleTime, 5);
  h.GetOptionalAttr("ShowSymbolID", m_bShowSymbolID, true);
  h.GetOptionalAttr("ShowHighLowPrice", m_bShowHighLowPrice, false);
  h.GetOptionalAttr("FixedShowInspectWnd", m_bFixedShowInspectWnd, false);
  h.GetOptionalAttr("InspWndWidth", m_nInspWndWidth, DEFAULT_INSPECT_WIDTH);
  int value = 0;
  LoadUseUserAttrs(pSet);
  h.GetOptionalAttr("SyncTradeBar", value, 0);
  SetSyncTradeBar(value);
  h.GetOptionalAttr("UserDualSymbol", m_bUserDualSymbol, false);
  h.GetOptionalAttr("NullSize", m_nNullSize, d.m_nNullSize);
  h.GetOptionalAttr("TickNullSize", m_nTickNullSize, d.m_nTickNullSize);
  std::copy(std::begin(d.m_showPan), std::end(d.m_showPan), m_showPan);
  // Text that cannot be read fails the whole load, by way of the handler in LoadAttrs. A missing
  // attribute just keeps the defaults copied in above.
  if (!ReadShowPan(pSet, m_showPan)) throw CAttrSetException("unreadable attribute ShowPan");
  h.GetOptionalAttr("ShowDR", m_nShowDR, 0);
  std::vector<std::pair<std::string, std::string>> attrs;
  // Without the clearing, a second load into the same object would keep the entries of the first
  // and write them out as well.
  m_unknownAttrs.clear();
  if (pSet->GetAttrList(attrs))
    for (auto& attr : attrs)
      if (!IsKnownKey(attr.first)) m_unknownAttrs.push_back(std::move(attr));

  // The templates have to be read before the frequency loop, because files older than
  // PER_FREQ_VERSION have them copied into each frequency that lacks a child.
  if (CAttrSetPtr child{pSet->GetChild("Main")})
    if (!m_templateMain.Load(child.get(), nVersion, d.m_templateMain)) return false;
  for (int i = 0; i < SUB_COUNT; ++i) {
    CAttrSetPtr child(pSet->GetChildByKey("Sub", "Index", IndexText(i)));
    if (child && !m_templateSubs[i].Load(child.get(), i, nVersion, d.m_templateSubs[i]))
      return false;
  }

  bool ok = true;
  ForEachPeriod([&](int freq) {
    if (!ok) return;
    CKChartMainSetting& main = *GetMainSetting(freq);
    if (CAttrSetPtr child{pSet->GetChild(MainChildName(freq))}) {
      ok = main.Load(child.get(), nVersion, *d.GetMainSetting(freq));
    } else if (nVersion >= PER_FREQ_VERSION) {
      // In this version a missing child means that the record equalled the default when saved. It
      // is therefore rebuilt the way the constructor does it, from the default template and not
      // from the one just loaded.
      main = d.m_templateMain;
      ApplyMainChartDefaults(freq, &main);
    } else {
      // Older files kept one main chart for every frequency.
      main = m_templateMain;
    }
    for (int i = 0; i < SUB_COUNT && ok; ++i) {
      CKChartSubSetting& sub = *GetSubSetting(freq, i);
      if (CAttrSetPtr child{pSet->GetChildByKey(SubChildName(freq), "Index", IndexText(i))}) {
        ok = sub.Load(child.get(), i, nVersion, *d.GetSubSetting(freq, i));
      } else if (nVersion >= PER_FREQ_VERSION) {
        // The default record comes first, then ApplySubChartDefaults lets parameters remembered in
        // this object's m_paramMap replace its own.
        sub = *d.GetSubSetting(freq, i);
        ApplySubChartDefaults(freq, &sub);
      } else {
        sub = m_templateSubs[i];
      }
    }
  });
  return ok;
}

// ---- Frequency and symbol ----

void CKChartModeData::GetSymbolAndFreq(std::string& symbol, int& freq) const {
  symbol = m_strSymbol;
  freq = m_nFreq;
}

// A refused symbol leaves the frequency alone too, so the pair changes together or not at all. The
// symbol is set before the compare symbol is sought, since the benchmark depends on it.
BOOL CKChartModeData::SetSymbolAndFreq(const std::string& symbol, int freq) {
  if (!SetSymbolID(symbol, FALSE, TRUE)) return FALSE;
  EnsureCompareSymbol();
  m_nFreq = freq;
  return TRUE;
}

void CKChartModeData::BindSymbolList() {
  ActivateList(&m_watchList, 1);
  BindListToManager(&m_watchList);
}

// Frequency 1 alone decides whether a compare symbol is missing. The benchmark of the current
// symbol is tried first, then the first symbol of the watch list. The result is TRUE even when
// neither gives one.
BOOL CKChartModeData::EnsureCompareSymbol() {
  if (!GetMainSetting(1)->GetCompareSymbol().empty() || !g_pStockMgr) return TRUE;
  std::string compare;
  if (!g_pStockMgr->GetBenchmarkID(m_strSymbol, compare) || compare.empty()) {
    compare.clear();
    // The service gets a copy of the list, because it takes a pointer and the pane's own list is
    // to stay as it is.
    CListID list(m_watchList);
    if (IStockMgrService* service = KSetService()) service->GetFirstSymbol(compare, &list);
  }
  if (!compare.empty()) SetCompareSymbolForAllFreqs(compare);
  return TRUE;
}

// ---- Zoom ----

int CKChartModeData::ZoomIn() {
  // The result 0 tells the caller that the last level was reached and nothing changed. ZoomOut
  // does the same at level 0.
  if (m_nZoomIndex >= ZOOM_LEVELS - 1) return 0;
  ++m_nZoomIndex;
  return 1;
}

int CKChartModeData::ZoomOut() {
  if (m_nZoomIndex <= 0) return 0;
  --m_nZoomIndex;
  return 1;
}

int CKChartModeData::ResetZoom() {
  m_nZoomIndex = DEFAULT_ZOOM;
  return 1;
}

int CKChartModeData::GetBarWidth() const {
  // The index is clamped once more before the table is read: -1 gives the width 3, and an index
  // past the end gives the last width.
  const int i = m_nZoomIndex < 0 ? 0 : m_nZoomIndex >= ZOOM_LEVELS ? ZOOM_LEVELS - 1 : m_nZoomIndex;
  return kBarWidths[i];
}

// ---- Switches and values ----

int CKChartModeData::GetShowPan(int index) const {
  return index >= 0 && index < SHOW_PAN_COUNT ? m_showPan[index] : 0;
}

void CKChartModeData::SetShowPan(int index, int value) {
  if (index >= 0 && index < SHOW_PAN_COUNT) m_showPan[index] = value;
}

// The switch counts for frequencies 8 to 16 and reads as 0 elsewhere. The stored value survives a
// change of frequency, and SaveAttrs writes it directly.
int CKChartModeData::GetShowDR() const { return m_nFreq >= 8 && m_nFreq <= 16 ? m_nShowDR : 0; }

// Tick frequencies have a size of their own, and all other frequencies share one. SetNullSize
// makes the same choice.
int CKChartModeData::GetNullSize(int freq) const {
  return CFrequencyUtility::IsTick(freq) ? m_nTickNullSize : m_nNullSize;
}

void CKChartModeData::SetNullSize(int freq, int value) {
  (CFrequencyUtility::IsTick(freq) ? m_nTickNullSize : m_nNullSize) = value;
}

// ---- Per-frequency records ----

CKChartMainSetting* CKChartModeData::GetMainSetting(int freq) const { return &m_main[freq]; }

// Although const, this hands out a writable record and creates it when the frequency has none yet,
// so null means a bad index and nothing else. A record created this way has not been through the
// defaults the constructor applies.
CKChartSubSetting* CKChartModeData::GetSubSetting(int freq, int index) const {
  if (index < 0 || index >= SUB_COUNT) return nullptr;
  return &m_subs[static_cast<size_t>(index)][freq];
}

int CKChartModeData::GetChartType(int freq) const {
  // Type 5 holds only while one of the first five sub-charts is shown; otherwise 1 is reported so
  // that the main chart appears. The stored type is not changed.
  const int type = GetMainSetting(freq)->GetType();
  if (type != 5) return type;
  // Sub-charts only: the sixth sub-chart cannot stand in for the main chart.
  for (int i = 0; i < SUB_COUNT - 1; ++i)
    if (GetSubSetting(freq, i)->IsShown()) return 5;
  return 1;
}

BOOL CKChartModeData::GetCompareSymbol(std::string& symbol) const {
  // This reads the current frequency, while GetCompareSymbolSetting reads frequency 1. When it is
  // empty, the caller's string keeps its old value.
  const std::string& compare = GetMainSetting(m_nFreq)->GetCompareSymbol();
  if (compare.empty()) return FALSE;
  symbol = compare;
  return TRUE;
}

// Here and in the Y accessors below a bad index does no harm: it reads as hidden or as 0, and
// writing to it is ignored.
bool CKChartModeData::IsSubChartShown(int freq, int index) const {
  const CKChartSubSetting* sub = GetSubSetting(freq, index);
  return sub && sub->IsShown();
}

int CKChartModeData::GetSubY(int freq, int index) const {
  const CKChartSubSetting* sub = GetSubSetting(freq, index);
  return sub ? sub->GetY() : 0;
}

void CKChartModeData::SetSubY(int freq, int index, int y) {
  if (CKChartSubSetting* sub = GetSubSetting(freq, index)) sub->SetY(y);
}

double CKChartModeData::GetSubYRatio(int freq, int index) const {
  const CKChartSubSetting* sub = GetSubSetting(freq, index);
  return sub ? sub->GetYRatio() : 0.0;
}

void CKChartModeData::SetSubYRatio(int freq, int index, double r) {
  if (CKChartSubSetting* sub = GetSubSetting(freq, index)) sub->SetYRatio(r);
}

int CKChartModeData::CountShownCharts() const {
  // The reported type counts, not the stored one. With type 5 stored and only the sixth sub-chart
  // shown, GetChartType gives 1 and the count is 2.
  int count = GetChartType(m_nFreq) != 5 ? 1 : 0;
  for (int i = 0; i < SUB_COUNT; ++i)
    if (IsSubChartShown(m_nFreq, i)) ++count;
  return count;
}

// ---- Every frequency at once ----

void CKChartModeData::SetTypeForAllFreqs(int type) {
  if (type < 0 || type > 6) return;
  // GetMainSetting is called for its side effect: it creates a missing record, so the loop over
  // m_main reaches periods not used so far. The other setters for every frequency begin the same
  // way.
  ForEachPeriod([this](int freq) { GetMainSetting(freq); });
  for (auto& [freq, main] : m_main) main.SetType(type);
}

void CKChartModeData::SetCoordForAllFreqs(int coord) {
  ForEachPeriod([this](int freq) { GetMainSetting(freq); });
  for (auto& [freq, main] : m_main) main.SetCoord(coord);
}

void CKChartModeData::SetTLBForAllFreqs(int tlb) {
  ForEachPeriod([this](int freq) { GetMainSetting(freq); });
  for (auto& [freq, main] : m_main) main.SetTLB(tlb);
}

int CKChartModeData::SetOXParamForAllFreqs(int index, int value) {
  if (index < 0 || index > 2) return 0;
  ForEachPeriod([this](int freq) { GetMainSetting(freq); });
  for (auto& [freq, main] : m_main) main.SetOXParam(index, value);
  return 1;
}

BOOL CKChartModeData::SetCompareSymbolForAllFreqs(const std::string& symbol) {
  ForEachPeriod([this](int freq) { GetMainSetting(freq); });
  for (auto& [freq, main] : m_main) main.SetCompareSymbol(symbol);
  return TRUE;
}

BOOL CKChartModeData::GetTLBSetting(int& tlb) const {
  // Frequency 1 answers for the others, which holds as long as the value was set through
  // SetTLBForAllFreqs. GetOXParam and GetCompareSymbolSetting read it on the same terms.
  tlb = GetMainSetting(1)->GetTLB();
  return TRUE;
}

BOOL CKChartModeData::GetOXParam(int index, int& value) const {
  if (index < 0 || index > 2) return FALSE;
  value = GetMainSetting(1)->GetOXParam(index);
  return TRUE;
}

BOOL CKChartModeData::GetCompareSymbolSetting(std::string& symbol) const {
  symbol = GetMainSetting(1)->GetCompareSymbol();
  return TRUE;
}

// ---- Area maximising ----

void CKChartModeData::SetAreaMaximized(int freq, int nMainFlag, int index) {
  // The two arguments together name one area: -1 with index 2 maximizes sub-chart 2 and hides the
  // rest, and another flag with index -1 maximizes the main chart. Other combinations change
  // nothing.
  CKChartMainSetting* main = GetMainSetting(freq);
  if (nMainFlag == -1 && index >= 0 && index < SUB_COUNT) {
    main->SetDisplayType(CKChartMainSetting::DISPLAY_HIDDEN);
    for (int i = 0; i < SUB_COUNT; ++i)
      GetSubSetting(freq, i)->SetDisplayType(i == index ? CKChartMainSetting::DISPLAY_MAXIMIZED
                                                        : CKChartMainSetting::DISPLAY_HIDDEN);
  } else if (nMainFlag != -1 && index == -1) {
    main->SetDisplayType(CKChartMainSetting::DISPLAY_MAXIMIZED);
    for (int i = 0; i < SUB_COUNT; ++i)
      GetSubSetting(freq, i)->SetDisplayType(CKChartMainSetting::DISPLAY_HIDDEN);
  }
}

// Only the display types are reset. The shown flags were not touched by maximizing, so the same
// sub-charts count as shown as before.
void CKChartModeData::RestoreAreas(int freq) {
  GetMainSetting(freq)->SetDisplayType(CKChartMainSetting::DISPLAY_NORMAL);
  for (int i = 0; i < SUB_COUNT; ++i)
    GetSubSetting(freq, i)->SetDisplayType(CKChartMainSetting::DISPLAY_NORMAL);
}

bool CKChartModeData::HasMaximizedArea(int freq) const {
  // A hidden area counts as much as a maximized one, since both come from SetAreaMaximized.
  if (GetMainSetting(freq)->GetDisplayType() != CKChartMainSetting::DISPLAY_NORMAL) return true;
  for (int i = 0; i < SUB_COUNT; ++i)
    if (GetSubSetting(freq, i)->GetDisplayType() != CKChartMainSetting::DISPLAY_NORMAL)
      return true;
  return false;
}

// ---- Indicator parameters ----

void CKChartModeData::ApplySubChartDefaults(int freq, CKChartSubSetting* pSub) const {
  if (!pSub) return;
  int p[4] = {};
  std::string text;
  int labelType = 0;
  std::vector<int> flags;
  // Parameters remembered for the indicator come first, and the defaults for the frequency are
  // used when there are none. The map is keyed by indicator id alone, so values stored from one
  // frequency reach the others too.
  if (!m_paramMap.GetParams(pSub->GetIndicatorId(1), p[0], p[1], p[2], p[3], text, labelType,
                            flags)) {
    ApplySubChartParamDefaults(freq, pSub);
    return;
  }
  for (int i = 0; i < 4; ++i) pSub->SetParam(i, p[i]);
  pSub->SetParamText(text);
  pSub->SetLabelShowType(labelType);
  for (int i = 0; i < 4; ++i)
    pSub->SetLineShown(i, i < static_cast<int>(flags.size()) && flags[static_cast<size_t>(i)]);
}

// The values are those of indicator id, which need not be the one at this position. A shown
// sub-chart with that id gives its own values; otherwise the indicator defaults are used, and
// failing those a temporary record filled for the frequency.
BOOL CKChartModeData::GetSubChartParams(int freq, int index, int id, int& p1, int& p2, int& p3,
                                        int& p4, std::string& text, int& labelType,
                                        int lineFlags[4]) const {
  const CKChartSubSetting* sub = GetSubSetting(freq, index);
  if (!sub) return FALSE;
  CKChartSubSetting fresh;
  const CKChartSubSetting* from = sub;
  if (!sub->IsShown() || sub->GetIndicatorId(1) != id) {
    std::vector<int> flags;
    if (GetDefaultIndicatorParams(id, p1, p2, p3, p4, text, labelType, flags)) {
      for (int i = 0; i < 4; ++i)
        lineFlags[i] = i < static_cast<int>(flags.size()) ? flags[static_cast<size_t>(i)] : 0;
      return TRUE;
    }
    // The id goes in first, because it is all that tells ApplySubChartParamDefaults which
    // indicator the temporary record is for.
    fresh.SetIndicatorId(1, id);
    ApplySubChartParamDefaults(freq, &fresh);
    from = &fresh;
  }
  p1 = from->GetParam(0);
  p2 = from->GetParam(1);
  p3 = from->GetParam(2);
  p4 = from->GetParam(3);
  text = from->GetParamText();
  labelType = from->GetLabelShowType();
  for (int i = 0; i < 4; ++i) lineFlags[i] = from->IsLineShown(i) ? 1 : 0;
  return TRUE;
}

// The entries written here are the ones ApplySubChartDefaults later reads. Hidden overlays are
// skipped, so what was remembered for them stays.
void CKChartModeData::StoreOverlayParams(int freq) {
  const CKChartMainSetting& m = *GetMainSetting(freq);
  const std::vector<int> noFlags(4, 0);
  const std::string none;
  auto put = [&](int id, int p1, int p2, int p3, int p4) {
    m_paramMap.SetParams(id, p1, p2, p3, p4, none, 0, noFlags);
  };
  // Each average has an id of its own, counted from 3001, so the third one is stored under 3003.
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i)
    if (m.IsMAShown(i)) put(3001 + i, m.GetMAPeriod(i), 0, 0, 0);
  if (m.GetMAChannelShown())
    put(3008, m.GetMAChannelParam(0), m.GetMAChannelParam(1), m.GetMAChannelParam(2),
        m.GetMAChannelParam(3));
  if (m.GetBBandShown())
    put(3009, m.GetBBandParam(0), m.GetBBandParam(1), m.GetBBandParam(2), m.GetBBandParam(3));
  if (m.GetSARShown()) put(3010, m.GetSARParam(0), m.GetSARParam(1), m.GetSARParam(2), 0);
  if (m.GetIKHShown()) put(3012, m.GetIKHParam(0), m.GetIKHParam(1), m.GetIKHParam(2), 0);
  if (m.GetPVHAccumShown()) put(3013, m.GetPVHAccumParam(0), m.GetPVHAccumParam(1), 0, 0);
  if (m.GetZigZagShown()) put(3014, m.GetZGParam(), 0, 0, 0);
  if (m.GetCtrlCostShown()) put(3015, 0, 0, 0, 0);
  // Hidden ones first, so a shown sub-chart of the same indicator wins; among the shown the
  // lowest position wins.
  for (bool shown : {false, true}) {
    // The walk runs downwards because a later entry replaces an earlier one with the same id: with
    // 1002 shown at positions 1 and 3, position 1 is written last and stays. The last sub-chart is
    // left out.
    for (int i = SUB_COUNT - 2; i >= 0; --i) {
      const CKChartSubSetting& s = *GetSubSetting(freq, i);
      if (s.IsShown() != shown) continue;
      std::vector<int> flags;
      for (int k = 0; k < 4; ++k) flags.push_back(s.IsLineShown(k) ? 1 : 0);
      m_paramMap.SetParams(s.GetIndicatorId(1), s.GetParam(0), s.GetParam(1), s.GetParam(2),
                           s.GetParam(3), s.GetParamText(), s.GetLabelShowType(), flags);
    }
  }
}

// ---- Chart styles ----

BOOL CKChartModeData::SaveChartStyle(IAttrSet* pSet, int nVersion, const std::string& key,
                                     int check) const {
  if (!pSet) return FALSE;
  try {
    // A style holds the key, the check value, the frequency, the main template and the differing
    // frequency records. Pane values such as the symbol, the watch list and the zoom are not part
    // of it.
    const CKChartModeData d;
    CAttrSetHelper h(pSet);
    h.SetAttr("StrKey", key);
    h.SetAttr("BCheck", check);
    h.SetAttr("Freq", m_nFreq);
    CAttrSetPtr main(pSet->GetChild("Main"));
    if (!main || !m_templateMain.Save(main.get(), nVersion, d.m_templateMain)) return FALSE;
    return SaveFreqChildren(pSet, nVersion, d) ? TRUE : FALSE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CKChartModeData::LoadChartStyle(IAttrSet* pSet, int nVersion, std::string& key, int& check) {
  if (!pSet) return FALSE;
  nVersion = EffectiveVersion(nVersion);
  try {
    const CKChartModeData d;
    CAttrSetHelper h(pSet);
    h.GetOptionalAttr("StrKey", key, std::string());
    h.GetAttr("Freq", m_nFreq);
    h.GetAttr("BCheck", check);
    // The template child is required here, unlike in a page file, and is read before the loop
    // because frequencies without a main child copy it.
    CAttrSetPtr main(pSet->GetChild("Main"));
    if (!main || !m_templateMain.Load(main.get(), nVersion, d.m_templateMain)) return FALSE;
    bool ok = true;
    ForEachPeriod([&](int freq) {
      if (!ok) return;
      CAttrSetPtr child(pSet->GetChild(MainChildName(freq)));
      if (!child) {
        *GetMainSetting(freq) = m_templateMain;
        return;
      }
      ok = GetMainSetting(freq)->Load(child.get(), nVersion, *d.GetMainSetting(freq));
      for (int i = 0; i < SUB_COUNT && ok; ++i) {
        CKChartSubSetting& sub = *GetSubSetting(freq, i);
        if (CAttrSetPtr s{pSet->GetChildByKey(SubChildName(freq), "Index", IndexText(i))})
          ok = sub.Load(s.get(), i, nVersion, *d.GetSubSetting(freq, i));
        else
          sub = m_templateSubs[i];
      }
    });
    if (!ok) return FALSE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  // This is reached only after the template and all frequencies were read without a failure.
  m_bLayoutLoaded = true;
  return TRUE;
}
