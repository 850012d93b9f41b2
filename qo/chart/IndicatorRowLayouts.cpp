#include "qo/chart/IndicatorRowLayouts.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartSubChartPage.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/session/SymbolSearch.h"
#include "win/Module.h"

namespace {

using Kind = IndicatorRowLayout::Kind;

// The keys of the four indicator switches.
constexpr int kKeyOption = 131;
constexpr int kKey1033 = 134;
constexpr int kKey1036 = 136;
constexpr int kKey1034 = 19;
constexpr int kKeyPageMap = 135;

// The value a hidden slot keeps, so that saving writes something every range accepts.
constexpr int kHiddenValue = 2;

IndicatorRowLayout Params(int key, int indicator, std::initializer_list<IndicatorSlotLayout> s) {
  IndicatorRowLayout l;
  l.key = key;
  l.indicator = indicator;
  l.kind = Kind::kParams;
  int i = 0;
  for (const IndicatorSlotLayout& slot : s) l.slots[i++] = slot;
  return l;
}

IndicatorRowLayout Text(int key, int indicator, bool editable, int infoKind) {
  IndicatorRowLayout l;
  l.key = key;
  l.indicator = indicator;
  l.kind = Kind::kText;
  l.editable = editable;
  l.infoKind = infoKind;
  return l;
}

std::vector<IndicatorRowLayout> BuildOwnLayouts() {
  std::vector<IndicatorRowLayout> t;
  t.push_back(Params(11, 1001, {{44071, 1, 90, 6}, {44072, 1, 90, 12}}));
  IndicatorRowLayout k12 =
      Params(12, 1002, {{44070, 2, 720, 9}, {54488, 2, 720, 3}, {54489, 2, 720, 3}});
  k12.lineBox3Label = 54490;
  k12.lineBoxesShowFlags = true;
  t.push_back(k12);
  t.push_back(Params(13, 1003, {{44070, 2, 720, 9}, {54488, 2, 720, 3}}));
  t.push_back(Params(14, 1004, {{44074, 1, 360, 12}, {44075, 1, 360, 26}, {44076, 1, 360, 9}}));
  t.push_back(Params(15, 1005, {{44070, 2, 90, 26}}));
  t.push_back(Params(16, 1006, {{44070, 2, 90, 26}}));
  t.push_back(Params(17, 1007, {{44071, 2, 180, 5}, {44072, 2, 180, 10}, {44073, 2, 180, 20}}));
  t.push_back(Params(18, 1008, {{44071, 2, 45, 3}, {44072, 1, 90, 6}}));
  t.push_back(Params(19, 1034, {}));
  t.push_back(Params(110, 1009, {{44071, 2, 45, 5}, {44072, 1, 90, 10}}));
  t.push_back(Params(111, 1010, {{44070, 1, 90, 10}, {44080, 1, 90, 10}}));
  t.push_back(Params(112, 1011, {{44070, 1, 90, 10}}));
  t.push_back(Params(113, 1012, {{44071, 1, 999, 14}, {44072, 1, 999, 28}, {44073, 1, 999, 42}}));
  t.push_back(Params(114, 1013, {{44070, 2, 90, 14}}));
  t.push_back(Params(115, 1014, {{44070, 2, 90, 14}}));
  t.push_back(Params(116, 1015, {{44071, 2, 90, 12}, {44072, 2, 90, 24}}));
  t.push_back(Params(117, 1016, {{44071, 2, 90, 14}, {44072, 2, 90, 28}, {44073, 2, 90, 42}}));
  t.push_back(Params(121, 1020, {{44070, 1, 10, 3}}));
  t.push_back(Params(122, 1021, {{44070, 1, 360, 14}}));
  t.push_back(Params(123, 1022, {{44070, 1, 360, 10}}));
  t.push_back(Params(124, 1023, {{44071, 1, 360, 9}, {44072, 1, 360, 25}}));
  t.push_back(Params(125, 1024, {{44070, 1, 360, 10}}));
  t.push_back(Params(126, 1025, {{44070, 1, 360, 12}, {44079, 1, 360, 12}}));
  t.push_back(Params(127, 1026, {{44070, 1, 360, 9}, {44072, 1, 360, 15}}));
  t.push_back(Params(128, 1027, {{44070, 1, 360, 42}}));
  t.push_back(Params(130, 1029, {{44071, 1, 360, 10}, {44072, 1, 360, 10}}));
  IndicatorRowLayout k131 = k12;
  k131.key = 131;
  k131.indicator = 1030;
  t.push_back(k131);
  t.push_back(Params(132, 1031, {{44070, 1, 1000, 3}}));
  t.push_back(Params(133, 1032, {{44070, 1, 720, 9}}));
  t.push_back(Params(134, 1033,
                     {{44070, 1, 720, 20},
                      {63839, 1, 1000, 200, 2},
                      {63840, 1, 1000, 200, 2},
                      {63841, 1, 720, 3}}));
  IndicatorRowLayout k135 =
      Params(135, 1035,
             {{64847, 1, 720, 7}, {64848, 1, 720, 14}, {64849, 1, 720, 28}, {64850, 1, 720, 6}});
  k135.valuesFromPageMap = true;
  t.push_back(k135);
  IndicatorRowLayout k136 = Params(136, 1036, {{44070, 1, 2160, 10}});
  k136.lineBoxesShowFlags = true;
  t.push_back(k136);
  IndicatorRowLayout k21 =
      Params(21, 2001,
             {{44077, 0, 360, 5}, {44078, 0, 360, 10}, {54479, 0, 720, 20}, {54480, 0, 720, 60}});
  k21.slotsAsLineBoxes = true;
  k21.lineBoxesShowFlags = true;
  t.push_back(k21);
  t.push_back(Params(25, 2005, {{44070, 2, 90, 26}}));
  t.push_back(Params(210, 2010, {{44070, 1, 360, 14}}));
  t.push_back(Params(211, 2011, {{44070, 1, 360, 6}}));
  t.push_back(Params(216, 2016, {{44070, 1, 360, 12}}));
  t.push_back(Params(217, 2017, {{44070, 1, 360, 10}}));
  t.push_back(Params(45, 24, {{44070, 1, 90, 10}}));
  t.push_back(Params(46, 25, {{44070, 1, 90, 10}}));
  t.push_back(Params(412, 105, {{44070, 1, 360, 10}}));
  t.push_back(Params(414, 107, {{44070, 1, 360, 10}}));
  t.push_back(Text(325, 37, true, 0));
  t.push_back(Text(326, 38, false, 8));
  t.push_back(Text(327, 39, false, 10));
  t.push_back(Text(328, 40, false, 11));
  t.push_back(Text(335, 46, false, 24));
  return t;
}

std::vector<int> BuildGenericKeys() {
  std::vector<int> keys = {118, 119, 120, 129, 22, 23, 24, 26, 27, 28, 29, 212, 213, 214, 215};
  auto range = [&keys](int family, int from, int to) {
    for (int p = from; p <= to; ++p) keys.push_back(IndicatorRowKey(family, p));
  };
  range(3, 1, 24);
  range(3, 29, 34);
  range(3, 36, 41);
  for (int key : {41, 42, 43, 44, 47, 48, 49, 410, 411, 413}) keys.push_back(key);
  range(5, 1, 21);
  range(6, 1, 13);
  return keys;
}

struct LayoutTable {
  std::vector<IndicatorRowLayout> own = BuildOwnLayouts();
  std::vector<IndicatorRowLayout> generic;
  LayoutTable() {
    for (int key : BuildGenericKeys()) {
      IndicatorRowLayout l;
      l.key = key;
      generic.push_back(l);
    }
  }
};

const LayoutTable& Table() {
  static const LayoutTable table;
  return table;
}

CWnd* Item(CKChartSubChartPage* page, UINT id) { return page->GetDlgItem(static_cast<int>(id)); }

void Show(CKChartSubChartPage* page, UINT id, bool shown) {
  if (CWnd* w = Item(page, id)) w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void SetText(CKChartSubChartPage* page, UINT id, const std::string& text) {
  if (CWnd* w = Item(page, id)) w->SetWindowText(text.c_str());
}

void Check(CKChartSubChartPage* page, UINT id, bool checked) {
  if (auto* b = static_cast<CButton*>(Item(page, id)))
    b->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

bool TextIsOne(const std::string& text) { return std::atoi(text.c_str()) == 1; }

}  // namespace

int IndicatorRowKey(int familyKey, int positionKey) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d%d", familyKey, positionKey);
  return std::atoi(buf);
}

const IndicatorRowLayout* FindIndicatorRowLayout(int key) {
  for (const IndicatorRowLayout& l : Table().own)
    if (l.key == key) return &l;
  for (const IndicatorRowLayout& l : Table().generic)
    if (l.key == key) return &l;
  return nullptr;
}

int IndicatorRowLayoutCount() {
  return static_cast<int>(Table().own.size() + Table().generic.size());
}

BOOL CIndicatorRowLayouts::Register(CKChartSubChartPage* pPage) {
  m_pPage = pPage;
  m_layouts.clear();
  for (const IndicatorRowLayout& l : Table().own) m_layouts[l.key] = &l;
  for (const IndicatorRowLayout& l : Table().generic) m_layouts[l.key] = &l;
  return m_pPage != nullptr;
}

void CIndicatorRowLayouts::ShowSlot(int s, bool bShown, const std::string& label) {
  const UINT slot = static_cast<UINT>(s);
  SetText(m_pPage, IDC_SC_FIRST_SLOT_LABEL + slot, label);
  Show(m_pPage, IDC_SC_FIRST_SLOT_LABEL + slot, bShown);
  Show(m_pPage, IDC_SC_FIRST_SPIN + slot, bShown);
  Show(m_pPage, IDC_SC_FIRST_COMPANION + slot, bShown);
}

void CIndicatorRowLayouts::ShowLineBox(int s, bool bShown, const std::string& label) {
  SetText(m_pPage, IDC_SC_FIRST_LINE + static_cast<UINT>(s), label);
  Show(m_pPage, IDC_SC_FIRST_LINE + static_cast<UINT>(s), bShown);
}

void CIndicatorRowLayouts::HideSlotValues(int s) {
  CQOSpinBox& box = m_pPage->m_spins[s];
  box.SetValue(kHiddenValue);
  box.SetUseInnerMinMax(FALSE);
}

void CIndicatorRowLayouts::HideTextControls() {
  const UINT r = static_cast<UINT>(m_nRow);
  Show(m_pPage, IDC_SC_FIRST_TEXT_LABEL + r, false);
  Show(m_pPage, IDC_SC_FIRST_TEXT + r, false);
  Show(m_pPage, IDC_SC_FIRST_SEARCH + r, false);
}

void CIndicatorRowLayouts::LayParams(const IndicatorRowLayout& layout, int nFreq) {
  CKChartModeData& data = m_pPage->Data();
  int values[4] = {0, 0, 0, 0};
  std::string text;
  int labelType = 0;
  int lines[4] = {0, 0, 0, 0};
  data.GetSubChartParams(nFreq, m_nRow, layout.indicator, values[0], values[1], values[2],
                         values[3], text, labelType, lines);
  if (layout.valuesFromPageMap) {
    std::string mapText;
    int extra = 0;
    std::vector<int> flags;
    m_pPage->m_paramMap.GetParams(layout.indicator, values[0], values[1], values[2], values[3],
                                  mapText, extra, flags);
  }
  const KChartSubRecord* record = m_pPage->GetRecord(nFreq);
  const bool sameEntry = record && record->family[m_nRow] == m_pPage->RowFamily(m_nRow) &&
                         record->position[m_nRow] == m_pPage->RowPosition(m_nRow);
  for (int k = 0; k < 4; ++k) {
    const int s = m_nSlot + k;
    const IndicatorSlotLayout& slot = layout.slots[k];
    const bool shown = slot.labelId != 0;
    const std::string label = shown ? win::LoadStringText(slot.labelId) : std::string();
    if (layout.slotsAsLineBoxes) {
      ShowSlot(s, false, std::string());
      Show(m_pPage, IDC_SC_FIRST_SPIN + static_cast<UINT>(s), shown);
      Show(m_pPage, IDC_SC_FIRST_COMPANION + static_cast<UINT>(s), shown);
      ShowLineBox(s, shown, label);
    } else {
      ShowSlot(s, shown, label);
    }
    CQOSpinBox& box = m_pPage->m_spins[s];
    box.SetDP(slot.dp);
    box.SetUsePrecision(slot.dp ? TRUE : FALSE);
    if (!shown) {
      HideSlotValues(s);
      continue;
    }
    box.SetRange(slot.min, slot.max);
    const int stored = record ? record->params[m_nRow][k] : -1;
    box.SetValue(sameEntry && stored >= slot.min && stored <= slot.max ? stored : values[k]);
    box.SetUseInnerMinMax(TRUE);
  }
  if (layout.lineBox3Label)
    ShowLineBox(m_nSlot + 3, true, win::LoadStringText(layout.lineBox3Label));
  if (layout.lineBoxesShowFlags)
    for (int k = 0; k < 4; ++k) Check(m_pPage, IDC_SC_FIRST_LINE + UINT(m_nSlot + k), lines[k]);
  const UINT r = static_cast<UINT>(m_nRow);
  if (layout.key == kKeyOption) {
    const int option = record ? record->option[m_nRow] : 1;
    Check(m_pPage, IDC_SC_FIRST_OPTION + 2 * r, option != 2);
    Check(m_pPage, IDC_SC_FIRST_OPTION + 2 * r + 1, option == 2);
  }
  if (layout.key == kKey1033) Check(m_pPage, IDC_SC_FIRST_1033 + r, TextIsOne(text));
  if (layout.key == kKey1034) Check(m_pPage, IDC_SC_FIRST_1034 + r, TextIsOne(text));
  if (layout.key == kKey1036) Check(m_pPage, IDC_SC_FIRST_1036 + r, lines[1] != 0);
  HideTextControls();
}

void CIndicatorRowLayouts::LayText(const IndicatorRowLayout& layout, int nFreq) {
  for (int k = 0; k < 4; ++k) {
    ShowSlot(m_nSlot + k, false, std::string());
    HideSlotValues(m_nSlot + k);
  }
  const UINT r = static_cast<UINT>(m_nRow);
  Show(m_pPage, IDC_SC_FIRST_TEXT_LABEL + r, true);
  Show(m_pPage, IDC_SC_FIRST_TEXT + r, true);
  Show(m_pPage, IDC_SC_FIRST_SEARCH + r, true);
  CEdit& edit = m_pPage->m_edtTexts[m_nRow];
  edit.SetReadOnly(layout.editable ? FALSE : TRUE);
  const KChartSubRecord* record = m_pPage->GetRecord(nFreq);
  const std::string stored = record ? record->text[m_nRow] : std::string();
  std::string& pageText = m_pPage->m_texts[m_nRow];
  if (layout.infoKind == 0) {
    int values[4] = {0, 0, 0, 0};
    int labelType = 0;
    int lines[4] = {0, 0, 0, 0};
    std::string t;
    m_pPage->Data().GetSubChartParams(nFreq, m_nRow, layout.indicator, values[0], values[1],
                                      values[2], values[3], t, labelType, lines);
    std::string shown = t;
    if (!stored.empty()) {
      pageText = stored;
      std::string info;
      if (GetSymbolInfoText(stored, info)) shown = info;
    }
    edit.SetWindowText(shown.c_str());
    return;
  }
  auto first = [&](std::string& out) {
    if (layout.infoKind == 8)
      GetFirstInfoItemName8(out);
    else
      GetFirstInfoItemName(out, layout.infoKind);
  };
  auto name = [&](std::string& out, const std::string& key) {
    if (layout.infoKind == 8)
      GetInfoItemName8(out, key);
    else
      GetInfoItemName(out, key, layout.infoKind);
  };
  pageText = stored;
  if (pageText.empty()) first(pageText);
  std::string shown;
  name(shown, pageText);
  if (shown.empty()) {
    first(pageText);
    name(shown, pageText);
  }
  edit.SetWindowText(shown.c_str());
}

void CIndicatorRowLayouts::ShowSwitches(int key) {
  const UINT r = static_cast<UINT>(m_nRow);
  Show(m_pPage, IDC_SC_FIRST_OPTION + 2 * r, key == kKeyOption);
  Show(m_pPage, IDC_SC_FIRST_OPTION + 2 * r + 1, key == kKeyOption);
  Show(m_pPage, IDC_SC_FIRST_1033 + r, key == kKey1033);
  Show(m_pPage, IDC_SC_FIRST_1036 + r, key == kKey1036);
  Show(m_pPage, IDC_SC_FIRST_1034 + r, key == kKey1034);
}

void CIndicatorRowLayouts::Apply(int nFreq, int nRow, int familyKey, int positionKey) {
  if (!m_pPage || nRow < 0 || nRow >= CKChartSubChartPage::kRows) return;
  const int key = IndicatorRowKey(familyKey, positionKey);
  auto it = m_layouts.find(key);
  if (it == m_layouts.end()) return;
  const IndicatorRowLayout& layout = *it->second;
  m_nRow = nRow;
  m_nSlot = 4 * nRow;
  for (int k = 0; k < 4; ++k) ShowLineBox(m_nSlot + k, false, std::string());
  switch (layout.kind) {
    case Kind::kParams:
      LayParams(layout, nFreq);
      break;
    case Kind::kText:
      LayText(layout, nFreq);
      break;
    case Kind::kGeneric:
      for (int k = 0; k < 4; ++k) {
        ShowSlot(m_nSlot + k, false, std::string());
        HideSlotValues(m_nSlot + k);
      }
      HideTextControls();
      break;
  }
  ShowSwitches(key);
}
