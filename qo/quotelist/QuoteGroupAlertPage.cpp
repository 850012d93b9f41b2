/*
 * Runs a property page where the user picks symbol groups and alerts, orders and ticks them, and
 * sets conditions with numeric parameters. LoadFromModeData copies the sheet's working data into
 * members, reads groups and alert definitions from the symbol list manager and fills the lists.
 * Button, list and combo messages reach OnCommand, which changes the list boxes; SaveToModeData
 * later reads those boxes, not the members, to write the choices back. List rows carry raw
 * pointers into containers the page owns, so a container and the list showing it must be refilled
 * together, with the chosen list filled before its entries are taken out of the available one.
 */
#include "qo/quotelist/QuoteGroupAlertPage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "server/MVProxy2/MVProxy.h"
#include "QOVObj/QOVObj.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quotelist/QuoteModeSheet.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

constexpr UINT kQgaIconBitmap = 55;
constexpr COLORREF kQgaIconMask = RGB(192, 192, 192);
constexpr int kQgaUpImage = 3;
constexpr int kQgaDownImage = 4;
constexpr UINT IDS_QGA_SELECT_FIRST = 43500;
constexpr UINT IDS_QGA_MOVE_UP = 43615;
constexpr UINT IDS_QGA_MOVE_DOWN = 43616;
constexpr UINT IDS_QGA_USER_LISTS = 46001;
constexpr UINT IDS_QGA_TRADE_LISTS = 46004;
constexpr UINT IDS_QGA_SUFFIX_1 = 47340;
constexpr UINT IDS_QGA_SUFFIX_7 = 47341;
constexpr UINT IDS_QGA_SUFFIX_8 = 47342;
constexpr UINT IDS_QGA_MARKET_1 = 47343;
constexpr UINT IDS_QGA_MARKET_7 = 47344;
constexpr UINT IDS_QGA_MARKET_8 = 47345;
// Group kinds of the symbol list manager the page reads.
constexpr int kQgaSymbolGroups = 1;
constexpr int kQgaSpecialGroups = 3;
// The alert groups (markets, their subgroups holding alert ids) and the alert definitions.
constexpr int kQgaAlertGroups = 12;
constexpr int kQgaAlertRecords = 21;
// Serves twice: as the list type whose count is queried, and as the nKind of the matching row, so
// this value also ends up in the saved group types.
constexpr int kQgaTradeLists = 6;
constexpr int kQgaDeltaStep = 50;

enum : UINT {
  IDC_QGA_GROUPS = 1240,
  IDC_QGA_CHOSEN_GROUPS = 1241,
  IDC_QGA_ADD_GROUP = 1103,
  IDC_QGA_REMOVE_GROUP = 1104,
  IDC_QGA_GROUP_UP = 1101,
  IDC_QGA_GROUP_DOWN = 1102,
  IDC_QGA_ALERT_GROUP = 1290,
  IDC_QGA_SUBGROUP = 1291,
  IDC_QGA_ALERTS = 1242,
  IDC_QGA_CHOSEN_ALERTS = 1243,
  IDC_QGA_ADD_ALERT = 1107,
  IDC_QGA_REMOVE_ALERT = 1108,
  IDC_QGA_ALERT_UP = 1105,
  IDC_QGA_ALERT_DOWN = 1106,
  IDC_QGA_FIRST_CONDITION = 1208,
  // OnCommand tests 1208 to 1210 as one range, so an id placed inside it is treated as a condition
  // box. Ids without an entry in m_controls, such as 1209 and 1210, pass through EnableParameters
  // with no effect.
  IDC_QGA_LAST_CONDITION = 1210,
  IDC_QGA_FIRST_PARAMETER = 1121,
  IDC_QGA_MESSAGE_FIELD = 1211,
};

// Gives null when the stock manager or its service is absent. Callers have to test for that, and
// they then show empty or shortened lists.
CQOSymbolListMgr* QgaListMgr() {
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  return service ? service->GetSymbolListMgr() : nullptr;
}

// Bounds the read by the field size, so a fixed-size field filled to its last byte with no
// terminator still converts correctly: a full 4-byte "ABCD" gives four characters.
std::string QgaText(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

bool QgaContains(const std::vector<UINT>& v, UINT x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// A null parent reads the top level, and a group handle reads the groups below it. Entries the
// manager fails to return are skipped, so a position in the result need not equal the manager's
// index.
std::vector<GroupInfo> QgaReadGroups(CQOSymbolListMgr* mgr, int kind, HSYMGROUP parent) {
  std::vector<GroupInfo> infos;
  if (!mgr) return infos;
  const int count = mgr->GetGroupCount(kind, parent);
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    if (mgr->GetGroupInfo(kind, parent, i, &info)) infos.push_back(info);
  }
  return infos;
}

}  // namespace

// ---- Rules ----

int CQuoteGroupAlertPage::MarketOfGroupName(const std::string& name) {
  // Order matters: the first market whose text occurs anywhere in the name wins, so a name holding
  // the texts of both 1 and 7 gives 1.
  const std::pair<UINT, int> markets[] = {
      {IDS_QGA_MARKET_1, 1}, {IDS_QGA_MARKET_7, 7}, {IDS_QGA_MARKET_8, 8}};
  for (const auto& [id, market] : markets) {
    // An empty text has to be skipped because find() reports an empty string as present in every
    // name, which would assign this market to any group.
    const std::string text = win::LoadStringText(id);
    if (!text.empty() && name.find(text) != std::string::npos) return market;
  }
  // -1 marks an unknown market. FillChosenAlerts skips such groups, and MarketSuffix adds nothing
  // for it.
  return -1;
}

std::string CQuoteGroupAlertPage::MarketSuffix(int nMarket) {
  switch (nMarket) {
    case 1:
      return win::LoadStringText(IDS_QGA_SUFFIX_1);
    case 7:
      return win::LoadStringText(IDS_QGA_SUFFIX_7);
    case 8:
    // Markets 8 and 9 share one suffix, although MarketOfGroupName yields only 1, 7, 8 or -1; a 9
    // can come from an alert record's own nMarket.
    case 9:
      return win::LoadStringText(IDS_QGA_SUFFIX_8);
    default:
      return std::string();
  }
}

// Sorts by category with one pass for each value, keeping the input order inside a category.
// Categories 2, 0, 5, 1, 0 come out as 0, 0, 1, 2; the 5 is dropped, as is anything else outside 0
// to 2 and any null pointer.
std::vector<const QuoteAlertRecord*> CQuoteGroupAlertPage::OfferedAlerts(
    const std::vector<const QuoteAlertRecord*>& records) {
  std::vector<const QuoteAlertRecord*> out;
  for (int category = 0; category <= 2; ++category)
    for (const QuoteAlertRecord* r : records)
      if (r && r->nCategory == category) out.push_back(r);
  return out;
}

bool CQuoteGroupAlertPage::IsExchangeAuthorized(int nExchange, const std::vector<int>& exchangeIds,
                                                const std::vector<std::string>& authNumbers) {
  // Exchange ids are matched on their low 16 bits only, so 65537 (0x10001) matches id 1. The
  // authorisation number is then compared with the full id from the list, not with this shortened
  // value.
  const int16_t wanted = static_cast<int16_t>(nExchange & 0xFFFF);
  for (int id : exchangeIds) {
    if (static_cast<int16_t>(id) != wanted) continue;
    // Numbers are compared by value, so "001" authorises id 1. Empty texts are skipped because
    // atoi would turn them into 0 and match an exchange with id 0.
    for (const std::string& number : authNumbers)
      if (!number.empty() && std::atoi(number.c_str()) == id) return true;
  }
  return false;
}

// Makes one record for each control without a parent, taking parameters from the spin boxes that
// name it as parent. A ticked box with its spin at 500 gives enabled 1 and values {500}. The
// checked and values vectors are indexed by nIndex; a box index outside its vector counts as not
// ticked.
std::vector<AlertCondition> CQuoteGroupAlertPage::BuildConditions(
    const std::vector<AlertConditionControl>& controls, const std::vector<int>& checked,
    const std::vector<int>& values, const std::vector<AlertCondition>& stored) {
  std::vector<AlertCondition> out;
  for (const AlertConditionControl& box : controls) {
    if (box.nParentID != -1) continue;
    AlertCondition record;
    record.nMarket = box.nExchange;
    record.nKind = box.nCondition;
    const bool on = box.nIndex >= 0 && box.nIndex < static_cast<int>(checked.size()) &&
                    checked[static_cast<size_t>(box.nIndex)] != 0;
    record.bEnabled = on ? 1 : 0;
    if (on) {
      // Values are appended in table order. LoadConditions hands them out in the same order, so
      // reordering the spin entries of a box changes the meaning of saved data.
      for (const AlertConditionControl& spin : controls)
        if (spin.nKind == 1 && spin.nParentID == box.nID && spin.nIndex >= 0 &&
            spin.nIndex < static_cast<int>(values.size()))
          record.values.push_back(values[static_cast<size_t>(spin.nIndex)]);
    } else {
      // A condition that is off keeps its previously stored parameters instead of the spin's
      // current value, so they are still there when it is switched on again. With no stored record
      // the values stay empty.
      for (const AlertCondition& old : stored)
        if (old.nMarket == record.nMarket && old.nKind == record.nKind) {
          record.values = old.values;
          break;
        }
    }
    // Records of kind 2 are left out of the result even when their box is ticked.
    if (record.nKind != 2) out.push_back(record);
  }
  return out;
}

// ---- The page ----

CQuoteGroupAlertPage::CQuoteGroupAlertPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "群組與警示");
}

CQuoteGroupAlertPage::~CQuoteGroupAlertPage() = default;

// Without a quote mode sheet as parent this returns one static object shared by all pages, so
// callers always get a valid reference, but what they write there reaches no sheet.
CQuoteModeData& CQuoteGroupAlertPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CQuoteModeSheet, GetParentWnd());
  static CQuoteModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

// Gives null for an index outside the slots. A non-null result does not mean the control has a
// window, since OnInitDialog creates only slot 0.
CButton* CQuoteGroupAlertPage::CheckOf(int nIndex) {
  return nIndex >= 0 && nIndex < kControlSlots ? &m_chkConditions[nIndex] : nullptr;
}

CDeltaSpinBox* CQuoteGroupAlertPage::SpinOf(int nIndex) {
  return nIndex >= 0 && nIndex < kControlSlots ? &m_spinConditions[nIndex] : nullptr;
}

BOOL CQuoteGroupAlertPage::OnInitDialog() {
  const DWORD child = WS_CHILD | WS_VISIBLE;
  // LBS_NOTIFY is what makes a list box send the selection and double-click messages that
  // OnCommand handles.
  const DWORD list = child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  const DWORD combo = child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD button = child | WS_TABSTOP;
  // The creation order below is also the tab order, because a new child window goes to the end of
  // its siblings' order.
  m_labels[0].Create("可選群組", child, Dlu(8, 4, 100, 13), this);
  m_lstGroups.Create(list, Dlu(8, 14, 100, 76), this, IDC_QGA_GROUPS);
  m_btnAddGroup.Create("加入 >", button, Dlu(106, 22, 150, 34), this, IDC_QGA_ADD_GROUP);
  m_btnRemoveGroup.Create("< 移除", button, Dlu(106, 40, 150, 52), this, IDC_QGA_REMOVE_GROUP);
  m_labels[1].Create("已選群組", child, Dlu(156, 4, 236, 13), this);
  m_lstChosenGroups.Create(list, Dlu(156, 14, 236, 76), this, IDC_QGA_CHOSEN_GROUPS);
  m_btnGroupUp.Create("", button, Dlu(240, 22, 254, 36), this, IDC_QGA_GROUP_UP);
  m_btnGroupDown.Create("", button, Dlu(240, 40, 254, 54), this, IDC_QGA_GROUP_DOWN);
  m_labels[2].Create("警示", child, Dlu(8, 82, 30, 92), this);
  m_cboAlertGroup.Create(combo, Dlu(32, 80, 100, 160), this, IDC_QGA_ALERT_GROUP);
  m_cboSubgroup.Create(combo, Dlu(32, 94, 100, 170), this, IDC_QGA_SUBGROUP);
  m_lstAlerts.Create(list, Dlu(8, 108, 100, 160), this, IDC_QGA_ALERTS);
  m_btnAddAlert.Create("加入 >", button, Dlu(106, 110, 150, 122), this, IDC_QGA_ADD_ALERT);
  m_btnRemoveAlert.Create("< 移除", button, Dlu(106, 128, 150, 140), this, IDC_QGA_REMOVE_ALERT);
  m_labels[3].Create("已選警示", child, Dlu(156, 82, 236, 92), this);
  m_lstChosenAlerts.Create(list, Dlu(156, 92, 236, 160), this, IDC_QGA_CHOSEN_ALERTS);
  m_btnAlertUp.Create("", button, Dlu(240, 100, 254, 114), this, IDC_QGA_ALERT_UP);
  m_btnAlertDown.Create("", button, Dlu(240, 118, 254, 132), this, IDC_QGA_ALERT_DOWN);
  m_chkConditions[0].Create("大量警示(張)", button | BS_AUTOCHECKBOX, Dlu(8, 166, 90, 178), this,
                            IDC_QGA_FIRST_CONDITION);
  m_spinConditions[0].Create(button, Dlu(92, 165, 150, 178), this, IDC_QGA_FIRST_PARAMETER);
  m_chkMessageField.Create("顯示訊息欄", button | BS_AUTOCHECKBOX, Dlu(8, 182, 120, 194), this,
                           IDC_QGA_MESSAGE_FIELD);
  // The base's initialisation runs the first data exchange, which needs the controls.
  CModePropertyPage::OnInitDialog();
  m_tips.Create(this);
  ToolTipAddWindowTool(&m_tips, &m_btnGroupUp, win::LoadStringText(IDS_QGA_MOVE_UP));
  ToolTipAddWindowTool(&m_tips, &m_btnGroupDown, win::LoadStringText(IDS_QGA_MOVE_DOWN));
  ToolTipAddWindowTool(&m_tips, &m_btnAlertUp, win::LoadStringText(IDS_QGA_MOVE_UP));
  ToolTipAddWindowTool(&m_tips, &m_btnAlertDown, win::LoadStringText(IDS_QGA_MOVE_DOWN));
  m_btnGroupUp.SetBitmap(kQgaIconBitmap, 16, 16, kQgaUpImage, kQgaIconMask);
  m_btnGroupDown.SetBitmap(kQgaIconBitmap, 16, 16, kQgaDownImage, kQgaIconMask);
  m_btnAlertUp.SetBitmap(kQgaIconBitmap, 16, 16, kQgaUpImage, kQgaIconMask);
  m_btnAlertDown.SetBitmap(kQgaIconBitmap, 16, 16, kQgaDownImage, kQgaIconMask);
  // Comes last because it fills and enables the controls created above.
  LoadFromModeData();
  return TRUE;
}

// Constructing the paint DC validates the update region. Without it Windows would keep sending
// WM_PAINT.
void CQuoteGroupAlertPage::OnPaint() { CPaintDC dc(this); }

void CQuoteGroupAlertPage::OnDestroy() {
  FreeData();
  CModePropertyPage::OnDestroy();
}

// Alert rows point into m_alertGroups and m_alertRows, so after this call the alert lists must be
// refilled before their item data is read. The data behind group rows is not released here;
// FillGroupList replaces it.
void CQuoteGroupAlertPage::FreeData() {
  m_alertGroups.clear();
  m_subgroupRecords.clear();
  m_alertRows.clear();
  m_groupInfo1.clear();
  m_groupInfo3.clear();
}

// Describes each condition as a check box entry and spin entries naming that box's id as parent.
// This link is how the other methods find the parameters of a box, so the two ids must stay in
// step.
void CQuoteGroupAlertPage::BuildControls() {
  m_controls = {
      {1, 0, 0, static_cast<int32_t>(IDC_QGA_FIRST_CONDITION), -1, 0, 0, -1, -1, -1},
      {1, 2, 1, static_cast<int32_t>(IDC_QGA_FIRST_PARAMETER),
       static_cast<int32_t>(IDC_QGA_FIRST_CONDITION), 0, 100, 100, 999999, 0},
  };
}

// Copies values between the spin boxes and the nValue of their table entries, in the direction pDX
// dictates.
void CQuoteGroupAlertPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // Skips an exchange that arrives before the spin box has a window.
  if (!::IsWindow(m_spinConditions[0].GetSafeHwnd())) return;
  if (m_controls.empty()) BuildControls();
  for (AlertConditionControl& c : m_controls) {
    if (c.nKind == 1)
      if (CDeltaSpinBox* spin = SpinOf(c.nIndex)) {
        int value = c.nValue;
        DDX_DeltaSpinBox(pDX, c.nID, *spin, c.nMin, c.nMax, c.nDecimals, value);
        c.nValue = value;
      }
  }
  // The range validation is tied to the box being ticked, so a parameter of a condition that is
  // off does not go through this check.
  if (m_chkConditions[0].GetCheck() == BST_CHECKED) {
    for (AlertConditionControl& c : m_controls) {
      if (c.nParentID != static_cast<int>(IDC_QGA_FIRST_CONDITION) || c.nKind != 1) continue;
      if (CDeltaSpinBox* spin = SpinOf(c.nIndex)) {
        int value = c.nValue;
        DDV_MinMaxDeltaSpinBox(pDX, c.nID, *spin, c.nMin, c.nMax, c.nDecimals, value);
        c.nValue = value;
      }
    }
  }
  m_spinConditions[0].SetDelta(kQgaDeltaStep);
}

// ---- Groups ----

void CQuoteGroupAlertPage::ReadGroupInfo() {
  CQOSymbolListMgr* mgr = QgaListMgr();
  m_groupInfo1 = QgaReadGroups(mgr, kQgaSymbolGroups, nullptr);
  m_groupInfo3 = QgaReadGroups(mgr, kQgaSpecialGroups, nullptr);
}

// Builds three things in step: display names, row data and list rows. Clearing m_groupItems frees
// the data the chosen list's rows point to, so FillChosenGroups has to follow. Without a manager
// only the user list entry remains.
void CQuoteGroupAlertPage::FillGroupList() {
  m_lstGroups.ResetContent();
  m_groupNames.clear();
  m_groupItems.clear();
  auto add = [this](const std::string& text, int kind, const std::string& name) {
    auto item = std::make_unique<GroupItemData>();
    item->nKind = kind;
    // Despite its name, this field receives the group's key, not the displayed text.
    // SaveToModeData stores it as the group id, and FillChosenGroups compares saved ids with it.
    std::strncpy(item->szName, name.c_str(), 16);
    m_groupNames.push_back(text);
    m_groupItems.push_back(std::move(item));
  };
  CQOSymbolListMgr* mgr = QgaListMgr();
  add(win::LoadStringText(IDS_QGA_USER_LISTS), LIST_TYPE_USER, std::string());
  if (mgr && mgr->GetQOSymbolListCount(kQgaTradeLists) != 0)
    add(win::LoadStringText(IDS_QGA_TRADE_LISTS), kQgaTradeLists, std::string());
  const std::pair<int, const std::vector<GroupInfo>*> types[] = {
      {kQgaSymbolGroups, &m_groupInfo1}, {kQgaSpecialGroups, &m_groupInfo3}};
  for (const auto& [type, infos] : types) {
    for (const GroupInfo& info : *infos) {
      const std::string key = QgaText(info.szKey, sizeof info.szKey);
      HSYMGROUP handle = nullptr;
      // A group that cannot be resolved, or that has no groups below it, is not offered.
      if (!mgr || !mgr->GetGroupHandle(type, key, &handle, 0) ||
          mgr->GetGroupCount(type, handle) == 0)
        continue;
      add(QgaText(info.szName, sizeof info.szName),
          type == kQgaSymbolGroups ? LIST_TYPE_GROUP : LIST_TYPE_SPECIAL, key);
    }
  }
  // The rows borrow pointers owned by m_groupItems, which stay valid until the next FillGroupList.
  for (size_t i = 0; i < m_groupNames.size(); ++i) {
    const int row = m_lstGroups.AddString(m_groupNames[i].c_str());
    m_lstGroups.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_groupItems[i].get()));
  }
}

// Rebuilds the chosen rows from the saved ids and types, in saved order. Both type and name must
// match an offered group; a saved group that is no longer offered gets no row. Names and row data
// come from FillGroupList, which must have run first.
void CQuoteGroupAlertPage::FillChosenGroups() {
  m_lstChosenGroups.ResetContent();
  for (size_t i = 0; i < m_groupIDs.size(); ++i) {
    // The types run parallel to the ids, and a missing type counts as 0.
    const UINT type = i < m_groupTypes.size() ? m_groupTypes[i] : 0;
    for (size_t k = 0; k < m_groupItems.size(); ++k) {
      const GroupItemData& item = *m_groupItems[k];
      if (static_cast<UINT>(item.nKind) != type || m_groupIDs[i] != item.szName) continue;
      const int row = m_lstChosenGroups.AddString(m_groupNames[k].c_str());
      m_lstChosenGroups.SetItemData(row, reinterpret_cast<DWORD_PTR>(&item));
      m_lstChosenGroups.SetCheck(
          row, QgaContains(m_selectedGroups, static_cast<UINT>(i)) ? BST_CHECKED : BST_UNCHECKED);
      break;
    }
  }
  m_lstChosenGroups.SetCurSel(m_lstChosenGroups.GetCount() - 1);
  UpdateGroupButtons();
  for (UINT index : m_selectedGroups)
    if (static_cast<int>(index) < m_lstChosenGroups.GetCount())
      m_lstChosenGroups.SetCheck(static_cast<int>(index), BST_CHECKED);
}

// Matches rows by displayed text, and needs the chosen list to be complete. Alerts are matched by
// id instead, because their chosen text carries a market suffix.
void CQuoteGroupAlertPage::RemoveChosenFromAvailable() {
  for (int i = 0; i < m_lstChosenGroups.GetCount(); ++i) {
    std::string text;
    m_lstChosenGroups.GetText(i, text);
    const int found = m_lstGroups.FindStringExact(-1, text.c_str());
    if (found >= 0) m_lstGroups.DeleteString(static_cast<UINT>(found));
  }
}

void CQuoteGroupAlertPage::AddGroup() {
  const int sel = m_lstGroups.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_QGA_SELECT_FIRST, 0);
    return;
  }
  std::string text;
  m_lstGroups.GetText(sel, text);
  if (m_lstChosenGroups.FindStringExact(-1, text.c_str()) >= 0) {
    // Focus leaves the Add button before it is disabled, because a disabled window that holds the
    // focus would leave the keyboard without a target.
    m_btnRemoveGroup.SetFocus();
    m_btnAddGroup.EnableWindow(FALSE);
    return;
  }
  TakeIntoCheckList(m_lstGroups, sel, m_lstChosenGroups);
  UpdateGroupButtons();
  const int next = m_lstGroups.GetCurSel();
  std::string nextText;
  if (next >= 0) m_lstGroups.GetText(next, nextText);
  if (next >= 0 && m_lstChosenGroups.FindString(-1, nextText.c_str()) >= 0) {
    m_btnRemoveGroup.SetFocus();
    m_btnAddGroup.EnableWindow(FALSE);
  } else if (m_lstGroups.GetCount() > 0) {
    m_btnAddGroup.EnableWindow(TRUE);
  }
}

void CQuoteGroupAlertPage::RemoveGroup() {
  const int sel = m_lstChosenGroups.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_QGA_SELECT_FIRST, 0);
    return;
  }
  m_lstChosenGroups.DeleteString(static_cast<UINT>(sel));
  // Keeps the selection at the same position, or on the new last row. Removing row 2 of three
  // gives min(2, 1) = 1; removing the only row gives min(0, -1) = -1, which is no selection.
  m_lstChosenGroups.SetCurSel(std::min(sel, m_lstChosenGroups.GetCount() - 1));
  // The available list is rebuilt from the cached names, so the removed group returns to its place
  // in the original order. Calling FillGroupList here instead would free the data the remaining
  // chosen rows still point to.
  m_lstGroups.ResetContent();
  for (size_t i = 0; i < m_groupNames.size(); ++i) {
    const int row = m_lstGroups.AddString(m_groupNames[i].c_str());
    m_lstGroups.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_groupItems[i].get()));
  }
  RemoveChosenFromAvailable();
  if (m_lstGroups.GetCurSel() < 0 && m_lstGroups.GetCount() > 0) m_lstGroups.SetCurSel(0);
  UpdateGroupButtons();
}

void CQuoteGroupAlertPage::MoveGroup(int nDelta) {
  if (m_lstChosenGroups.GetCurSel() < 0) {
    ShowMessageBoxId(this, IDS_QGA_SELECT_FIRST, 0);
    return;
  }
  MoveCheckListEntry(m_lstChosenGroups, nDelta);
  UpdateGroupButtons();
}

// Must run after each change of either group list or its selection. With three chosen rows,
// selection 0 allows only Down, 2 only Up, and -1 neither.
void CQuoteGroupAlertPage::UpdateGroupButtons() {
  const int sel = m_lstChosenGroups.GetCurSel();
  const int count = m_lstChosenGroups.GetCount();
  m_btnGroupUp.EnableWindow(sel > 0 && sel < count);
  m_btnGroupDown.EnableWindow(sel >= 0 && sel < count - 1);
  m_btnRemoveGroup.EnableWindow(count > 0);
  if (count == 0) m_btnAddGroup.SetFocus();
  m_btnAddGroup.EnableWindow(m_lstGroups.GetCount() > 0);
  if (m_lstGroups.GetCount() == 0) m_btnRemoveGroup.SetFocus();
  const int avail = m_lstGroups.GetCurSel();
  // Comes last because it overrides the enabling above when the selected available group is
  // already among the chosen ones.
  if (avail >= 0) {
    std::string text;
    m_lstGroups.GetText(avail, text);
    if (m_lstChosenGroups.FindStringExact(-1, text.c_str()) >= 0) m_btnAddGroup.EnableWindow(FALSE);
  }
}

// ---- Alerts ----

const QuoteAlertRecord* CQuoteGroupAlertPage::Keep(const QuoteAlertRecord& record) {
  // Gives a chosen row its own copy of the record. Earlier elements must not move when another is
  // added, because rows hold their addresses. Removing a row does not drop its copy; FreeData
  // clears them together.
  m_alertRows.push_back(record);
  return &m_alertRows.back();
}

// Loads each alert group with its definitions and the alert ids of its subgroups. Other code keeps
// pointers to these records, so once it has run, the available list and m_subgroupRecords must be
// built again.
void CQuoteGroupAlertPage::ReadAlertData() {
  m_alertGroups.clear();
  CQOSymbolListMgr* mgr = QgaListMgr();
  if (!mgr) return;
  for (const GroupInfo& info : QgaReadGroups(mgr, kQgaAlertGroups, nullptr)) {
    AlertGroup group;
    group.strName = QgaText(info.szName, sizeof info.szName);
    group.nMarket = MarketOfGroupName(group.strName);
    AlertDefRecord* records = nullptr;
    int count = 0;
    if (mgr->GetBaseAttrs(group.nMarket, kQgaAlertRecords, &records, &count, 1) && records) {
      for (int i = 0; i < count; ++i)
        group.records.push_back(
            {records[i].nMarket, QgaText(records[i].szID, sizeof records[i].szID),
             QgaText(records[i].szName, sizeof records[i].szName), records[i].nCategory});
      // The manager hands over an array that this code owns, so it is released here once its
      // fields have been copied.
      delete[] records;
    }
    HSYMGROUP handle = nullptr;
    const std::string key = QgaText(info.szKey, sizeof info.szKey);
    if (mgr->GetGroupHandle(kQgaAlertGroups, key, &handle, 0)) {
      for (const GroupInfo& sub : QgaReadGroups(mgr, kQgaAlertGroups, handle)) {
        group.subNames.push_back(QgaText(sub.szName, sizeof sub.szName));
        std::vector<std::string> members;
        HSYMGROUP subHandle = nullptr;
        if (mgr->GetGroupHandle(sub.nKind, QgaText(sub.szKey, sizeof sub.szKey), &subHandle, 0)) {
          const int n = mgr->GetGroupSymbolCount(subHandle);
          for (int k = 0; k < n; ++k) {
            SymbolInfo member{};
            if (mgr->GetGroupSymbolInfo(subHandle, k, &member))
              members.push_back(QgaText(member.szID, sizeof member.szID));
          }
        }
        // Added even when the subgroup could not be resolved, so that subMembers stays parallel to
        // subNames and one combo index serves both.
        group.subMembers.push_back(std::move(members));
      }
    }
    m_alertGroups.push_back(std::move(group));
  }
}

// Setting the selection from code sends no combo notification, so callers must run
// BuildSubgroupRecords and FillAvailableAlerts themselves afterwards.
void CQuoteGroupAlertPage::FillSubgroups() {
  m_cboSubgroup.ResetContent();
  const int g = m_cboAlertGroup.GetCurSel();
  if (g >= 0 && g < static_cast<int>(m_alertGroups.size()))
    for (const std::string& name : m_alertGroups[static_cast<size_t>(g)].subNames)
      m_cboSubgroup.AddString(name.c_str());
  m_cboSubgroup.SetCurSel(m_cboSubgroup.GetCount() > 0 ? 0 : -1);
}

// Narrows the selected group's definitions to those whose id belongs to the selected subgroup. The
// result holds pointers into m_alertGroups and is empty when either combo has no valid selection.
void CQuoteGroupAlertPage::BuildSubgroupRecords() {
  m_subgroupRecords.clear();
  const int g = m_cboAlertGroup.GetCurSel();
  const int s = m_cboSubgroup.GetCurSel();
  if (g < 0 || g >= static_cast<int>(m_alertGroups.size())) return;
  const AlertGroup& group = m_alertGroups[static_cast<size_t>(g)];
  if (s < 0 || s >= static_cast<int>(group.subMembers.size())) return;
  const std::vector<std::string>& members = group.subMembers[static_cast<size_t>(s)];
  for (const QuoteAlertRecord& r : group.records)
    if (std::find(members.begin(), members.end(), r.strID) != members.end())
      m_subgroupRecords.push_back(&r);
}

// Shows plain names without a market suffix and offers alerts already chosen as well, so
// RemoveChosenAlerts has to follow once the chosen list is filled.
void CQuoteGroupAlertPage::FillAvailableAlerts() {
  m_lstAlerts.ResetContent();
  for (const QuoteAlertRecord* r : OfferedAlerts(m_subgroupRecords)) {
    const int row = m_lstAlerts.AddString(r->strName.c_str());
    m_lstAlerts.SetItemData(row, reinterpret_cast<DWORD_PTR>(r));
  }
  m_lstAlerts.SetCurSel(m_lstAlerts.GetCount() > 0 ? 0 : -1);
}

bool CQuoteGroupAlertPage::ChosenHoldsAlert(const std::string& id) const {
  for (int i = 0; i < m_lstChosenAlerts.GetCount(); ++i) {
    const auto* r = reinterpret_cast<const QuoteAlertRecord*>(m_lstChosenAlerts.GetItemData(i));
    if (r && r->strID == id) return true;
  }
  return false;
}

// Turns saved ids back into rows by looking them up in groups with a known market. The suffix
// comes from the market in the definition itself. An id found in no such group gets no row and so
// is absent from the next save.
void CQuoteGroupAlertPage::FillChosenAlerts() {
  m_lstChosenAlerts.ResetContent();
  for (const std::string& id : m_selectAlertIDs) {
    for (const AlertGroup& group : m_alertGroups) {
      if (group.nMarket < 0) continue;
      for (const QuoteAlertRecord& r : group.records) {
        if (r.strID != id) continue;
        const std::string text = r.strName + MarketSuffix(r.nMarket);
        const int row = m_lstChosenAlerts.AddString(text.c_str());
        m_lstChosenAlerts.SetItemData(row, reinterpret_cast<DWORD_PTR>(Keep(r)));
      }
    }
  }
  m_lstChosenAlerts.SetCurSel(m_lstChosenAlerts.GetCount() - 1);
  for (int i = 0; i < m_lstChosenAlerts.GetCount(); ++i) {
    const auto* r = reinterpret_cast<const QuoteAlertRecord*>(m_lstChosenAlerts.GetItemData(i));
    if (r && std::find(m_checkedAlertIDs.begin(), m_checkedAlertIDs.end(), r->strID) !=
                 m_checkedAlertIDs.end())
      m_lstChosenAlerts.SetCheck(i, BST_CHECKED);
  }
}

void CQuoteGroupAlertPage::RemoveChosenAlerts() {
  // Goes from the end because deleting a row shifts the later ones down, which would make a
  // forward loop skip entries.
  for (int i = m_lstAlerts.GetCount() - 1; i >= 0; --i) {
    const auto* r = reinterpret_cast<const QuoteAlertRecord*>(m_lstAlerts.GetItemData(i));
    if (r && ChosenHoldsAlert(r->strID)) m_lstAlerts.DeleteString(static_cast<UINT>(i));
  }
  if (m_lstAlerts.GetCurSel() < 0 && m_lstAlerts.GetCount() > 0) m_lstAlerts.SetCurSel(0);
}

void CQuoteGroupAlertPage::AddAlert() {
  const int sel = m_lstAlerts.GetCurSel();
  if (sel < 0) return;
  const auto* r = reinterpret_cast<const QuoteAlertRecord*>(m_lstAlerts.GetItemData(sel));
  if (!r) return;
  if (ChosenHoldsAlert(r->strID)) {
    m_btnRemoveAlert.SetFocus();
    m_btnAddAlert.EnableWindow(FALSE);
    return;
  }
  const int g = m_cboAlertGroup.GetCurSel();
  // The market of the alert group on show decides the suffix and the stored copy, not the market
  // in the definition.
  const int market =
      g >= 0 && g < static_cast<int>(m_alertGroups.size()) ? m_alertGroups[g].nMarket : -1;
  const int chosenSel = m_lstChosenAlerts.GetCurSel();
  // The new row goes right below the selected one: with row 1 selected it becomes row 2. Without a
  // selection it goes to the end.
  const int at = chosenSel >= 0 ? chosenSel + 1 : m_lstChosenAlerts.GetCount();
  const std::string text = r->strName + MarketSuffix(market);
  // A copy is needed because the market is changed below, and the original is shared with the
  // available list.
  QuoteAlertRecord kept = *r;
  // The row keeps the suffix it was chosen with, whatever alert group is shown later.
  kept.nMarket = market;
  const int row = m_lstChosenAlerts.InsertString(at, text.c_str());
  m_lstChosenAlerts.SetItemData(row, reinterpret_cast<DWORD_PTR>(Keep(kept)));
  m_lstChosenAlerts.SetCheck(row, BST_CHECKED);
  m_lstChosenAlerts.SetCurSel(row);
  m_lstAlerts.DeleteString(static_cast<UINT>(sel));
  m_lstAlerts.SetCurSel(std::min(sel, m_lstAlerts.GetCount() - 1));
  UpdateAlertButtons();
  const int next = m_lstAlerts.GetCurSel();
  if (next >= 0) {
    const auto* n = reinterpret_cast<const QuoteAlertRecord*>(m_lstAlerts.GetItemData(next));
    const std::string nextText = n ? n->strName + MarketSuffix(market) : std::string();
    if (m_lstChosenAlerts.FindString(-1, nextText.c_str()) >= 0) {
      m_btnRemoveAlert.SetFocus();
      m_btnAddAlert.EnableWindow(FALSE);
      return;
    }
  }
  if (m_lstAlerts.GetCount() > 0) m_btnAddAlert.EnableWindow(TRUE);
}

void CQuoteGroupAlertPage::RemoveAlert() {
  const int sel = m_lstChosenAlerts.GetCurSel();
  if (sel < 0) return;
  m_lstChosenAlerts.DeleteString(static_cast<UINT>(sel));
  m_lstChosenAlerts.SetCurSel(std::min(sel, m_lstChosenAlerts.GetCount() - 1));
  // Starts again from the selected subgroup, so the removed alert reappears only if it belongs to
  // the subgroup on show.
  FillAvailableAlerts();
  RemoveChosenAlerts();
  UpdateAlertButtons();
}

// Applies the same rules as UpdateGroupButtons, except that the check for an already chosen entry
// uses the alert id.
void CQuoteGroupAlertPage::UpdateAlertButtons() {
  const int sel = m_lstChosenAlerts.GetCurSel();
  const int count = m_lstChosenAlerts.GetCount();
  m_btnAlertUp.EnableWindow(sel > 0 && sel < count);
  m_btnAlertDown.EnableWindow(sel >= 0 && sel < count - 1);
  m_btnRemoveAlert.EnableWindow(count > 0);
  if (count == 0) m_btnAddAlert.SetFocus();
  m_btnAddAlert.EnableWindow(m_lstAlerts.GetCount() > 0);
  if (m_lstAlerts.GetCount() == 0) m_btnRemoveAlert.SetFocus();
  const int avail = m_lstAlerts.GetCurSel();
  if (avail >= 0) {
    const auto* r = reinterpret_cast<const QuoteAlertRecord*>(m_lstAlerts.GetItemData(avail));
    if (r && ChosenHoldsAlert(r->strID)) m_btnAddAlert.EnableWindow(FALSE);
  }
}

// ---- Conditions ----

void CQuoteGroupAlertPage::EnableConditionBoxes() {
  // Enables a box only if its exchange is both known and authorised for the login. If either query
  // fails, its list stays empty and the boxes end up disabled.
  std::vector<int> exchangeIds;
  void* exchanges = nullptr;
  int exchCount = 0;
  if (MVGetExch(&exchanges, &exchCount, 1) && exchanges) {
    const auto* records = static_cast<const MVExchRecord*>(exchanges);
    for (int i = 0; i < exchCount; ++i) exchangeIds.push_back(records[i].nExchID);
  }
  // Both queries return buffers to be released with free(). It runs outside the success test,
  // which is fine for a pointer still null.
  std::free(exchanges);
  std::vector<std::string> authNumbers;
  QOV_AUTHINFO* auth = nullptr;
  int authCount = 0;
  if (QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &authCount) && auth)
    for (int i = 0; i < authCount; ++i)
      authNumbers.push_back(QgaText(auth[i].szId, sizeof auth[i].szId));
  std::free(auth);
  for (const AlertConditionControl& c : m_controls)
    if (c.nKind == 0)
      if (CButton* box = CheckOf(c.nIndex); box && ::IsWindow(box->GetSafeHwnd()))
        box->EnableWindow(IsExchangeAuthorized(c.nExchange, exchangeIds, authNumbers));
}

// Ticks the boxes and sets the spins from the stored conditions, matched by market and condition.
// With no stored record the box is cleared and the spin takes the table's value; with a record
// that has too few values, the spin is left as it is.
void CQuoteGroupAlertPage::LoadConditions() {
  const std::vector<AlertCondition>& stored = Data().GetAlertConditions();
  for (const AlertConditionControl& c : m_controls) {
    if (c.nKind != 0) continue;
    CButton* box = CheckOf(c.nIndex);
    const AlertCondition* found = nullptr;
    for (const AlertCondition& r : stored)
      if (r.nMarket == c.nExchange && r.nKind == c.nCondition) {
        found = &r;
        break;
      }
    if (box) box->SetCheck(found && found->bEnabled ? BST_CHECKED : BST_UNCHECKED);
    // Counts the parameters of this box: its first spin takes values[0], a second would take
    // values[1].
    size_t k = 0;
    for (const AlertConditionControl& p : m_controls) {
      if (p.nParentID != c.nID || p.nKind != 1) continue;
      CDeltaSpinBox* spin = SpinOf(p.nIndex);
      if (spin && found && k < found->values.size())
        spin->SetValue(found->values[k]);
      else if (spin && !found)
        spin->SetValue(p.nValue);
      ++k;
    }
  }
}

// The spins are usable only when the box is both enabled and ticked, so this must run after
// EnableConditionBoxes and LoadConditions. Setting a check from code sends no click message, which
// is why loading calls it directly.
void CQuoteGroupAlertPage::EnableParameters(int nCheckID) {
  for (const AlertConditionControl& c : m_controls) {
    if (c.nKind != 0 || c.nID != nCheckID) continue;
    CButton* box = CheckOf(c.nIndex);
    const BOOL on = box && box->IsWindowEnabled() && box->GetCheck() == BST_CHECKED;
    for (const AlertConditionControl& p : m_controls)
      if (p.nParentID == c.nID && p.nKind == 1)
        if (CDeltaSpinBox* spin = SpinOf(p.nIndex)) spin->EnableWindow(on);
  }
}

// ---- Load and save ----

void CQuoteGroupAlertPage::LoadFromModeData() {
  // The order below is a chain of needs: names and row data before the chosen rows, chosen rows
  // before the available list is thinned out, and button states last, since they depend on both.
  CQuoteModeData& data = Data();
  if (m_controls.empty()) BuildControls();
  FreeData();
  m_groupIDs = data.GetGroupIDs();
  m_groupTypes = data.GetGroupTypes();
  m_selectedGroups = data.GetSelectedGroups();
  ReadGroupInfo();
  FillGroupList();
  FillChosenGroups();
  RemoveChosenFromAvailable();
  m_lstGroups.SetCurSel(m_lstGroups.GetCount() > 0 ? 0 : -1);
  if (m_lstChosenGroups.GetCount() > 0 && m_lstChosenGroups.GetCurSel() < 0)
    m_lstChosenGroups.SetCurSel(0);
  UpdateGroupButtons();

  m_selectAlertIDs = data.GetSelectAlertIDs();
  m_checkedAlertIDs = data.GetCheckedAlertIDs();
  ReadAlertData();
  m_cboAlertGroup.ResetContent();
  for (const AlertGroup& group : m_alertGroups) m_cboAlertGroup.AddString(group.strName.c_str());
  m_cboAlertGroup.SetCurSel(m_cboAlertGroup.GetCount() > 0 ? 0 : -1);
  FillSubgroups();
  BuildSubgroupRecords();
  FillAvailableAlerts();
  // The chosen list must be filled before the next call, which uses it to decide what to take out
  // of the available list.
  FillChosenAlerts();
  RemoveChosenAlerts();
  UpdateAlertButtons();

  EnableConditionBoxes();
  LoadConditions();
  EnableParameters(static_cast<int>(IDC_QGA_FIRST_CONDITION));
  m_chkMessageField.SetCheck(data.GetShowMessageField() ? BST_CHECKED : BST_UNCHECKED);
}

// Rebuilds the saved settings from what the controls show. The message field setting is not
// written here because OnCommand stores it at the click.
BOOL CQuoteGroupAlertPage::SaveToModeData() {
  CQuoteModeData& data = Data();
  std::vector<std::string> ids;
  std::vector<UINT> types, selected;
  for (int i = 0; i < m_lstChosenGroups.GetCount(); ++i) {
    const auto* item = reinterpret_cast<const GroupItemData*>(m_lstChosenGroups.GetItemData(i));
    if (!item) continue;
    ids.emplace_back(item->szName);
    types.push_back(static_cast<UINT>(item->nKind));
    // Ticked groups are saved as row positions, not ids: with rows 0 and 2 ticked the result is
    // {0, 2}. They depend on the order saved in the same call. Ticked alerts are saved by id.
    if (m_lstChosenGroups.GetCheck(i) == BST_CHECKED) selected.push_back(static_cast<UINT>(i));
  }
  data.SetGroupIDs(ids);
  data.SetGroupTypes(types);
  data.SetSelectedGroups(selected);
  std::vector<std::string> alerts, checked;
  for (int i = 0; i < m_lstChosenAlerts.GetCount(); ++i) {
    const auto* r = reinterpret_cast<const QuoteAlertRecord*>(m_lstChosenAlerts.GetItemData(i));
    if (!r) continue;
    alerts.push_back(r->strID);
    if (m_lstChosenAlerts.GetCheck(i) == BST_CHECKED) checked.push_back(r->strID);
  }
  data.SetSelectAlertIDs(alerts);
  data.SetCheckedAlertIDs(checked);
  std::vector<int> boxes, values;
  // Slots without a window contribute 0, which keeps positions in both vectors equal to the nIndex
  // used by BuildConditions.
  for (int i = 0; i < kControlSlots; ++i) {
    boxes.push_back(::IsWindow(m_chkConditions[i].GetSafeHwnd()) &&
                            m_chkConditions[i].GetCheck() == BST_CHECKED
                        ? 1
                        : 0);
    values.push_back(::IsWindow(m_spinConditions[i].GetSafeHwnd()) ? m_spinConditions[i].GetValue()
                                                                   : 0);
  }
  // The old conditions are passed in so that parameters of unticked boxes survive. The new list is
  // complete before it replaces them.
  data.SetAlertConditions(BuildConditions(m_controls, boxes, values, data.GetAlertConditions()));
  return TRUE;
}

BOOL CQuoteGroupAlertPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_QGA_ADD_GROUP:
        AddGroup();
        return TRUE;
      case IDC_QGA_REMOVE_GROUP:
        RemoveGroup();
        return TRUE;
      case IDC_QGA_GROUP_UP:
        MoveGroup(-1);
        return TRUE;
      case IDC_QGA_GROUP_DOWN:
        MoveGroup(1);
        return TRUE;
      case IDC_QGA_ADD_ALERT:
        AddAlert();
        return TRUE;
      case IDC_QGA_REMOVE_ALERT:
        RemoveAlert();
        return TRUE;
      case IDC_QGA_ALERT_UP:
        MoveCheckListEntry(m_lstChosenAlerts, -1);
        UpdateAlertButtons();
        return TRUE;
      case IDC_QGA_ALERT_DOWN:
        MoveCheckListEntry(m_lstChosenAlerts, 1);
        UpdateAlertButtons();
        return TRUE;
      case IDC_QGA_MESSAGE_FIELD:
        // Written to the working data at once, unlike the lists and conditions, which wait for
        // SaveToModeData.
        Data().SetShowMessageField(m_chkMessageField.GetCheck() == BST_CHECKED ? 1 : 0);
        return TRUE;
      default:
        if (id >= IDC_QGA_FIRST_CONDITION && id <= IDC_QGA_LAST_CONDITION) {
          EnableParameters(static_cast<int>(id));
          return TRUE;
        }
        break;
    }
  } else if (code == LBN_SELCHANGE) {
    // List box and combo box notifications share numeric codes, and LBN_SELCHANGE equals
    // CBN_SELCHANGE, so the control id must be tested too. Other controls fall through to the base
    // class.
    if (id == IDC_QGA_GROUPS || id == IDC_QGA_CHOSEN_GROUPS) {
      UpdateGroupButtons();
      return TRUE;
    }
    if (id == IDC_QGA_CHOSEN_ALERTS) {
      UpdateAlertButtons();
      return TRUE;
    }
  } else if (code == LBN_DBLCLK) {
    if (id == IDC_QGA_GROUPS) {
      AddGroup();
      return TRUE;
    }
    if (id == IDC_QGA_ALERTS) {
      AddAlert();
      return TRUE;
    }
  } else if (code == CBN_SELENDOK) {
    if (id == IDC_QGA_ALERT_GROUP) {
      // A new alert group changes the subgroups first, and each later step reads the result of the
      // one before. A subgroup change below enters the same chain one step later.
      FillSubgroups();
      BuildSubgroupRecords();
      FillAvailableAlerts();
      RemoveChosenAlerts();
      UpdateAlertButtons();
      return TRUE;
    }
    if (id == IDC_QGA_SUBGROUP) {
      BuildSubgroupRecords();
      FillAvailableAlerts();
      RemoveChosenAlerts();
      UpdateAlertButtons();
      return TRUE;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}
