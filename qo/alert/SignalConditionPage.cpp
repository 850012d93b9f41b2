/*
 * Shows and edits the on/off conditions of three markets through one control table: a check box
 * row states the market and kind, and a spin box row names the check box it belongs to. Loading
 * goes from the sheet's working data to the controls, after the login's exchange rights have
 * decided which check boxes can be used. A click on a check box only enables or disables its spin
 * box. The working data changes when the page is saved, and then the whole condition list is
 * rebuilt from the table. Controls must exist before values are exchanged or loaded.
 */
#include "qo/alert/SignalConditionPage.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "QOVObj/QOVObj.h"
#include "qo/alert/SignalModeSheet.h"
#include "qo/alert/SignalSheetDetail.h"
#include "server/MVProxy2/MVProxy.h"

using namespace signal_sheet;

namespace {

constexpr int kCheckBox = 0;
constexpr int kSpinBox = 1;
constexpr int kExchForm = 1;
// The check box IDs must stay consecutive: OnInitDialog numbers them by adding the row, and
// OnCommand and LoadFromModeData treat everything between the two limits as a condition check box.
constexpr int kFirstCheckID = 1208;
constexpr int kLastCheckID = 1213;
// The arrow steps of the thresholds (spin box members 0, 2 and 4: Taiwan lots, mainland shares,
// Hong Kong lots); the count parameters step by one.
constexpr int kThresholdSteps[][2] = {{0, 50}, {2, 500}, {4, 5}};

// Returns the first match, so a later duplicate of the same market and kind is ignored. The
// pointer refers into the list and is valid only while that list is unchanged; null means nothing
// is stored for the pair.
const AlertCondition* FindCondition(const std::vector<AlertCondition>& list, int nMarket,
                                    int nKind) {
  for (const AlertCondition& c : list)
    if (c.nMarket == nMarket && c.nKind == nKind) return &c;
  return nullptr;
}

}  // namespace

// Columns follow ControlRow. For example {7, 2, kSpinBox, 1123, 1210, 4, 15, 15, 999999, 0} is the
// spin box 1123 of market 7, governed by check box 1210, held in m_spins[4], starting at 15 and
// limited to 15 to 999999 without decimals. Kind 2 marks spin box rows; the condition's real kind,
// 0 or 1, is in the check box row.
const std::vector<CSignalConditionPage::ControlRow>& CSignalConditionPage::DefaultTable() {
  static const std::vector<ControlRow> table = {
      {1, 0, kCheckBox, 1208, -1, 0, 0, -1, -1, -1},
      {1, 2, kSpinBox, 1121, 1208, 0, 100, 20, 999999, 0},
      {1, 1, kCheckBox, 1209, -1, 1, 0, -1, -1, -1},
      {1, 2, kSpinBox, 1122, 1209, 1, 3, 3, 10, 0},
      {7, 0, kCheckBox, 1210, -1, 2, 0, -1, -1, -1},
      {7, 2, kSpinBox, 1123, 1210, 4, 15, 15, 999999, 0},
      {7, 1, kCheckBox, 1211, -1, 3, 0, -1, -1, -1},
      {7, 2, kSpinBox, 1124, 1211, 5, 3, 3, 10, 0},
      {8, 0, kCheckBox, 1212, -1, 4, 0, -1, -1, -1},
      {8, 2, kSpinBox, 1125, 1212, 2, 1000, 1000, 999999, 0},
      {8, 1, kCheckBox, 1213, -1, 5, 0, -1, -1, -1},
      {8, 2, kSpinBox, 1126, 1213, 3, 3, 3, 10, 0},
  };
  return table;
}

CSignalConditionPage::CSignalConditionPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "條件");
}

// Without a signal sheet as parent, callers get a shared empty object, so they need no null test,
// but whatever they write there reaches no sheet.
CSignalModeData& CSignalConditionPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CSignalModeSheet, GetParentWnd());
  static CSignalModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CSignalConditionPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  static constexpr const char* kTexts[kControlCount] = {"台股大單(張)", "台股連續上漲(筆)",
                                                        "港股大單(手)", "港股連續上漲(筆)",
                                                        "陸股大單(股)", "陸股連續上漲(筆)"};
  // These arrays map the screen row to the member index and must agree with DefaultTable. Screen
  // row 2 creates check box 1210 as m_checks[2] and spin box 1123 as m_spins[4], which are the
  // pairs the table lists for market 7. The spin box members do not follow the screen order,
  // because members 2 and 3 belong to market 8, shown last.
  static constexpr int kCheckMember[kControlCount] = {0, 1, 2, 3, 4, 5};
  static constexpr int kSpinMember[kControlCount] = {0, 1, 4, 5, 2, 3};
  for (int row = 0; row < kControlCount; ++row) {
    const int top = 10 + row * 24;
    m_checks[kCheckMember[row]].Create(kTexts[row], kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                                       Dlu(8, top, 150, top + 12), this, kFirstCheckID + row);
    m_spins[kSpinMember[row]].Create(kChild | WS_TABSTOP, Dlu(156, top, 220, top + 12), this,
                                     1121 + row);
  }
  // The page works on its own copy of the table, since exchanging and loading write current values
  // into nValue.
  if (m_table.empty()) m_table = DefaultTable();
  for (const ControlRow& r : m_table) {
    if (r.nControlKind != kSpinBox) continue;
    m_spins[r.nMember].SetRange(r.nMin, r.nMax);
    m_spins[r.nMember].SetDP(r.nDecimals);
    m_spins[r.nMember].SetUseInnerMinMax(TRUE);
  }
  // The first exchange shows the table's values.
  UpdateData(FALSE);
  for (const auto& [member, step] : kThresholdSteps) m_spins[member].SetDelta(step);
  LoadFromModeData();
  return TRUE;
}

void CSignalConditionPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  if (m_table.empty()) m_table = DefaultTable();
  // An exchange that runs before OnInitDialog has created the spin boxes has no controls to work
  // on.
  if (!::IsWindow(m_spins[0].GetSafeHwnd())) return;
  for (ControlRow& r : m_table)
    if (r.nControlKind == kSpinBox)
      DDX_DeltaSpinBox(pDX, r.nID, m_spins[r.nMember], r.nMin, r.nMax, r.nDecimals, r.nValue);
  // Range checks run in a second pass and only for spin boxes whose check box is ticked, so a
  // value behind a switched-off condition cannot block the exchange.
  for (const ControlRow& check : m_table) {
    if (check.nControlKind != kCheckBox || !Checked(m_checks[check.nMember])) continue;
    for (ControlRow& r : m_table)
      if (r.nControlKind == kSpinBox && r.nLinkedID == check.nID)
        DDV_MinMaxDeltaSpinBox(pDX, r.nID, m_spins[r.nMember], r.nMin, r.nMax, r.nDecimals,
                               r.nValue);
  }
}

// Keeps the engine's order. An empty result has two meanings that *pKnown separates: false means
// the engine's list could not be read, true means it was read but no right was found or the
// login's rights could not be fetched.
std::vector<int> CSignalConditionPage::GrantedExchanges(bool* pKnown) {
  if (pKnown) *pKnown = false;
  std::vector<int> granted;
  void* raw = nullptr;
  int count = 0;
  if (!MVGetExch(&raw, &count, kExchForm) || !raw) return granted;
  if (pKnown) *pKnown = true;
  // The buffer is released with std::free on every way out, including the early return when the
  // login's rights cannot be read.
  std::unique_ptr<void, decltype(&std::free)> exchanges(raw, &std::free);
  QOV_AUTHINFO* auth = nullptr;
  int authCount = 0;
  if (!QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &authCount)) return granted;
  std::unique_ptr<void, decltype(&std::free)> ownedAuth(auth, &std::free);
  const auto* records = static_cast<const MVExchRecord*>(exchanges.get());
  for (int i = 0; i < count; ++i)
    for (int a = 0; a < authCount; ++a)
      if (std::atoi(auth[a].szId) == records[i].nExchID) {
        granted.push_back(records[i].nExchID);
        break;
      }
  return granted;
}

void CSignalConditionPage::EnableLinkedSpins(int nCheckID) {
  for (const ControlRow& check : m_table) {
    if (check.nControlKind != kCheckBox || check.nID != nCheckID) continue;
    const CButton& box = m_checks[check.nMember];
    // Both tests are needed: a stored condition can be ticked while its market is not granted, and
    // then the check box is greyed and its spin box must be locked too.
    const BOOL on = box.IsWindowEnabled() && Checked(box);
    for (const ControlRow& r : m_table)
      if (r.nControlKind == kSpinBox && r.nLinkedID == nCheckID)
        m_spins[r.nMember].EnableWindow(on);
  }
}

void CSignalConditionPage::LoadFromModeData() {
  if (m_table.empty()) m_table = DefaultTable();
  bool known = false;
  const std::vector<int> granted = GrantedExchanges(&known);
  // If the engine's list is unreadable, the check boxes keep their present state instead of being
  // locked as not granted.
  if (known) {
    for (const ControlRow& r : m_table) {
      if (r.nControlKind != kCheckBox || !::IsWindow(m_checks[r.nMember].GetSafeHwnd())) continue;
      m_checks[r.nMember].EnableWindow(std::find(granted.begin(), granted.end(), r.nMarket) !=
                                       granted.end());
    }
  }
  const std::vector<AlertCondition>& conditions = Data().GetConditions();
  for (const ControlRow& r : m_table) {
    const AlertCondition* found = FindCondition(conditions, r.nMarket, r.nKind);
    if (r.nControlKind == kCheckBox)
      m_checks[r.nMember].SetCheck(found && found->bEnabled ? BST_CHECKED : BST_UNCHECKED);
    // k is the position of a linked spin box among those of the same check box and picks the
    // matching entry of found->values. If fewer values are stored, the spin box is left as it is.
    // For spin box rows the inner loop finds nothing, as no row links to a spin box ID.
    size_t k = 0;
    for (ControlRow& spin : m_table) {
      if (spin.nControlKind != kSpinBox || spin.nLinkedID != r.nID) continue;
      if (!found) {
        m_spins[spin.nMember].SetValue(spin.nValue);
      } else if (k < found->values.size()) {
        spin.nValue = found->values[k];
        m_spins[spin.nMember].SetValue(spin.nValue);
      }
      ++k;
    }
  }
  // Must come last, because it depends on both the enabled state and the ticks set above.
  for (int id = kFirstCheckID; id <= kLastCheckID; ++id) EnableLinkedSpins(id);
}

// Writes one record per check box, ticked or not, in table order. The new list replaces the stored
// one, so records for a market and kind outside the table are dropped.
BOOL CSignalConditionPage::SaveToModeData() {
  const std::vector<AlertCondition>& current = Data().GetConditions();
  std::vector<AlertCondition> list;
  for (const ControlRow& r : m_table) {
    if (r.nControlKind != kCheckBox) continue;
    AlertCondition c;
    c.nMarket = r.nMarket;
    c.nKind = r.nKind;
    c.bEnabled = Checked(m_checks[r.nMember]) ? 1 : 0;
    std::vector<int> values;
    if (c.bEnabled) {
      // Values are gathered in table order, the same order LoadFromModeData counts with k. For an
      // unticked condition the stored values count, not the spin box: stored 500, changed to 800
      // and then unticked, saves 500.
      for (const ControlRow& spin : m_table)
        if (spin.nControlKind == kSpinBox && spin.nLinkedID == r.nID)
          values.push_back(m_spins[spin.nMember].GetValue());
    } else if (const AlertCondition* old = FindCondition(current, r.nMarket, r.nKind)) {
      // The parameters survive while the condition is off.
      values = old->values;
    }
    // With nothing read and nothing stored, the record keeps the values a new AlertCondition
    // starts with.
    if (!values.empty()) c.values = values;
    list.push_back(std::move(c));
  }
  // current refers to the list being replaced here, so it must not be used after this call.
  Data().SetConditions(list);
  return TRUE;
}

BOOL CSignalConditionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id >= static_cast<UINT>(kFirstCheckID) &&
      id <= static_cast<UINT>(kLastCheckID)) {
    EnableLinkedSpins(static_cast<int>(id));
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}
