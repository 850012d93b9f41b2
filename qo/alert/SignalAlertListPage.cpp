/*
 * Lets the user move alert definitions from an available list, filtered by market and sub-group,
 * to an ordered list of chosen ones with a tick on each active alert. LoadFromModeData fills the
 * boxes, caches the definitions of all markets and builds both lists from the sheet's working
 * data; SaveToModeData writes the ids back. The list entries and m_subGroupAttrs hold bare
 * pointers into the records owned by m_marketAttrs, so these must be emptied before the records
 * are freed. Changing the market or sub-group only filters the cache again and leaves the chosen
 * list alone.
 */
#include "qo/alert/SignalAlertListPage.h"

#include "qo/alert/SignalAlertCatalog.h"
#include "qo/alert/SignalModeSheet.h"
#include "qo/alert/SignalSheetDetail.h"
#include "qo/base/AppWnd.h"
#include "qo/mode/ModePageControls.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Module.h"

using namespace signal_sheet;

namespace {

constexpr UINT IDS_SELECT_FIRST = 43500;
constexpr UINT IDS_NO_ALERT_TICKED = 43509;
constexpr UINT IDS_NO_ALERT_CHOSEN = 43523;
constexpr int kCategoryCount = 3;

enum : UINT {
  IDC_AL_MARKET = 1290,
  IDC_AL_SUB_GROUP = 1291,
  IDC_AL_AVAILABLE = 1240,
  IDC_AL_CHOSEN = 1241,
  IDC_AL_ADD = 1103,
  IDC_AL_REMOVE = 1104,
  IDC_AL_UP = 1101,
  IDC_AL_DOWN = 1102,
};

}  // namespace

CSignalAlertListPage::CSignalAlertListPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "訊號");
}

CSignalAlertListPage::~CSignalAlertListPage() = default;

// Gives the working data of the parent sheet. Under another parent it gives one static object
// shared by all pages of this class, so callers get a valid reference but what they write reaches
// no sheet.
CSignalModeData& CSignalAlertListPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CSignalModeSheet, GetParentWnd());
  static CSignalModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CSignalAlertListPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD list = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
  m_cboMarket.Create(combo, Dlu(8, 8, 104, 120), this, IDC_AL_MARKET);
  m_cboSubGroup.Create(combo, Dlu(8, 24, 104, 140), this, IDC_AL_SUB_GROUP);
  // Drawn by their classes; the definitions keep the order the page puts them in.
  m_lstAvail.Create(list | LBS_OWNERDRAWVARIABLE, Dlu(8, 40, 104, 192), this, IDC_AL_AVAILABLE);
  m_btnAdd.Create("->", kChild | WS_TABSTOP, Dlu(110, 80, 140, 94), this, IDC_AL_ADD);
  m_btnRemove.Create("<-", kChild | WS_TABSTOP, Dlu(110, 100, 140, 114), this, IDC_AL_REMOVE);
  m_lstChosen.Create(list | LBS_OWNERDRAWFIXED, Dlu(146, 8, 230, 192), this, IDC_AL_CHOSEN);
  m_btnUp.Create("", kChild | WS_TABSTOP, Dlu(234, 80, 252, 94), this, IDC_AL_UP);
  m_btnDown.Create("", kChild | WS_TABSTOP, Dlu(234, 100, 252, 114), this, IDC_AL_DOWN);
  LoadFromModeData();
  if (m_toolTip.Create(this)) {
    m_toolTip.AddTool(&m_btnUp, win::LoadStringText(IDS_MOVE_UP).c_str());
    m_toolTip.AddTool(&m_btnDown, win::LoadStringText(IDS_MOVE_DOWN).c_str());
  }
  m_btnUp.SetBitmap(kIconBitmap, 16, 16, kUpImage, kIconMask);
  m_btnDown.SetBitmap(kIconBitmap, 16, 16, kDownImage, kIconMask);
  return TRUE;
}

void CSignalAlertListPage::OnDestroy() {
  // The lists point into the records: empty them before the records go.
  if (::IsWindow(m_lstAvail.GetSafeHwnd())) m_lstAvail.ResetContent();
  if (::IsWindow(m_lstChosen.GetSafeHwnd())) m_lstChosen.ResetContent();
  FreeData();
  CModePropertyPage::OnDestroy();
}

// The pointers in m_subGroupAttrs go first, since they point into the records that m_marketAttrs
// owns.
void CSignalAlertListPage::FreeData() {
  m_subGroupAttrs.clear();
  m_groupMembers.clear();
  m_marketAttrs.clear();
}

// nMarket is a position in the market box, not a market code. The group's info at that position
// supplies the kind and key by which the handle is then looked up.
bool CSignalAlertListPage::MarketGroupHandle(int nMarket, HSYMGROUP* pHandle) const {
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  GroupInfo info{};
  return mgr && mgr->GetGroupInfo(signalalert::kAlertGroupKind, nullptr, nMarket, &info) &&
         mgr->GetGroupHandle(info.nKind, info.szKey, pHandle, 0);
}

// Turns a position in the market box into a market code by reading the entry's text, so
// FillMarkets must have run first. Gives -1 when the text holds no known market name.
int CSignalAlertListPage::MarketCodeOf(int nMarket) const {
  std::string name;
  m_cboMarket.GetLBText(nMarket, name);
  return signalalert::MarketOfGroupName(name);
}

void CSignalAlertListPage::FillMarkets() {
  m_cboMarket.ResetContent();
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  const int count = mgr ? mgr->GetGroupCount(signalalert::kAlertGroupKind, nullptr) : 0;
  // One entry per group, so that entry g is the manager's group g.
  for (int g = 0; g < count; ++g) {
    GroupInfo info{};
    // A group that can't be read still gets an entry, with an empty name; skipping it would shift
    // the positions of those after it.
    if (!mgr->GetGroupInfo(signalalert::kAlertGroupKind, nullptr, g, &info)) info.szName[0] = 0;
    m_cboMarket.AddString(info.szName);
  }
  m_cboMarket.SetCurSel(0);
}

void CSignalAlertListPage::FillSubGroups() {
  m_cboSubGroup.ResetContent();
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  HSYMGROUP market = nullptr;
  if (mgr && MarketGroupHandle(m_cboMarket.GetCurSel(), &market)) {
    const int count = mgr->GetGroupCount(signalalert::kAlertGroupKind, market);
    for (int s = 0; s < count; ++s) {
      GroupInfo info{};
      if (!mgr->GetGroupInfo(signalalert::kAlertGroupKind, market, s, &info)) info.szName[0] = 0;
      m_cboSubGroup.AddString(info.szName);
    }
  }
  m_cboSubGroup.SetCurSel(0);
}

// Caches the member ids as m_groupMembers[market][sub-group] and the definitions as
// m_marketAttrs[market], both indexed by box position. A negative count from the manager is taken
// as zero.
void CSignalAlertListPage::BuildGroupData() {
  FreeData();
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  if (!mgr) return;
  const int count = mgr->GetGroupCount(signalalert::kAlertGroupKind, nullptr);
  m_groupMembers.resize(static_cast<size_t>(std::max(0, count)));
  m_marketAttrs.resize(m_groupMembers.size());
  for (int g = 0; g < count; ++g) {
    std::vector<std::vector<std::string>>& subGroups = m_groupMembers[static_cast<size_t>(g)];
    HSYMGROUP market = nullptr;
    if (MarketGroupHandle(g, &market)) {
      const int subs = mgr->GetGroupCount(signalalert::kAlertGroupKind, market);
      subGroups.resize(static_cast<size_t>(std::max(0, subs)));
      for (int s = 0; s < subs; ++s) {
        GroupInfo info{};
        HSYMGROUP sub = nullptr;
        // An unreadable sub-group keeps its empty slot, so that later ones still match their
        // entries in the sub-group box.
        if (!mgr->GetGroupInfo(signalalert::kAlertGroupKind, market, s, &info) ||
            !mgr->GetGroupHandle(info.nKind, info.szKey, &sub, 0))
          continue;
        const int members = mgr->GetGroupSymbolCount(sub);
        for (int m = 0; m < members; ++m) {
          SymbolInfo symbol{};
          if (mgr->GetGroupSymbolInfo(sub, m, &symbol))
            subGroups[static_cast<size_t>(s)].push_back(symbol.szID);
        }
      }
    }
    // A market without a known code still asks for its records (under code -1).
    AlertDefRecord* records = nullptr;
    int nRecords = 0;
    if (mgr->GetBaseAttrs(MarketCodeOf(g), signalalert::kAlertRecordKind, &records, &nRecords, 1)) {
      // From here the cache owns the record array and frees it when the entry is cleared.
      m_marketAttrs[static_cast<size_t>(g)].pRecords.reset(records);
      m_marketAttrs[static_cast<size_t>(g)].nCount = nRecords;
    }
  }
}

// Picks the current market's definitions whose id is among the current sub-group's members. The
// records drive the outer loop, so the result keeps their order, not the members': records A, B, C
// with members C, A give A, C. No selection, or one outside the cache, leaves the result empty.
void CSignalAlertListPage::BuildSubGroupAttrs() {
  m_subGroupAttrs.clear();
  const int m = m_cboMarket.GetCurSel();
  const int s = m_cboSubGroup.GetCurSel();
  if (m < 0 || m >= static_cast<int>(m_marketAttrs.size())) return;
  const std::vector<std::vector<std::string>>& subGroups = m_groupMembers[static_cast<size_t>(m)];
  if (s < 0 || s >= static_cast<int>(subGroups.size())) return;
  const MarketAttrs& attrs = m_marketAttrs[static_cast<size_t>(m)];
  for (int r = 0; r < attrs.nCount; ++r)
    for (const std::string& member : subGroups[static_cast<size_t>(s)])
      if (member == attrs.pRecords[r].szID) m_subGroupAttrs.push_back(&attrs.pRecords[r]);
}

// One pass for each category sorts the entries while keeping the record order inside a category:
// categories 2, 0, 1, 0 are listed as 0, 0, 1, 2. A record with a category outside 0 to 2 is not
// shown.
void CSignalAlertListPage::FillAvailable() {
  m_lstAvail.ResetContent();
  for (int category = 0; category < kCategoryCount; ++category)
    for (const AlertDefRecord* record : m_subGroupAttrs)
      if (record->nCategory == category) m_lstAvail.AddAlert(record->szName, record);
  m_lstAvail.SetCurSel(0);
}

// Looks up each saved id in all markets with a known code, not just the selected one, because the
// chosen list spans markets; the suffix tells them apart. The saved order is kept, and an id
// without a record gets no line.
void CSignalAlertListPage::FillChosen() {
  const std::vector<std::string> chosen = Data().GetAlertSelectID();
  const std::vector<std::string> active = Data().GetAlertID();
  m_lstChosen.ResetContent();
  for (const std::string& id : chosen) {
    for (int m = 0; m < static_cast<int>(m_marketAttrs.size()); ++m) {
      if (MarketCodeOf(m) == -1) continue;
      const MarketAttrs& attrs = m_marketAttrs[static_cast<size_t>(m)];
      for (int r = 0; r < attrs.nCount; ++r) {
        const AlertDefRecord& record = attrs.pRecords[r];
        if (id != record.szID) continue;
        m_lstChosen.AddAlert(record.szName + signalalert::MarketSuffix(record.nMarket), &record);
      }
    }
  }
  // Selects the last line; for an empty list the index is -1, which means no selection.
  m_lstChosen.SetCurSel(m_lstChosen.GetCount() - 1);
  UpdateMoveButtons(m_lstChosen.GetCurSel());
  for (const std::string& id : active) {
    for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
      const AlertDefRecord* record = m_lstChosen.GetAlert(i);
      if (record && id == record->szID) {
        m_lstChosen.SetCheck(i, BST_CHECKED);
        break;
      }
    }
  }
}

// Takes out of the available list what is already chosen. It compares ids, not texts, since chosen
// lines carry a market suffix that available ones lack. The inner loop ends at the first deletion,
// before the shifted positions could matter.
void CSignalAlertListPage::RemoveChosenFromAvailable() {
  for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
    const AlertDefRecord* chosen = m_lstChosen.GetAlert(i);
    if (!chosen) return;
    for (int j = 0; j < m_lstAvail.GetCount(); ++j) {
      const AlertDefRecord* avail = m_lstAvail.GetAlert(j);
      if (avail && std::string(avail->szID) == chosen->szID) {
        m_lstAvail.DeleteString(j);
        break;
      }
    }
  }
  m_lstAvail.SetCurSel(0);
  if (m_lstChosen.GetCount() > 0 && m_lstChosen.GetCurSel() < 0) m_lstChosen.SetCurSel(0);
  UpdateAddRemoveButtons();
}

// The order matters: FillSubGroups needs the market selection, BuildGroupData reads market codes
// from the box's texts, and BuildSubGroupAttrs needs both selections and the cache. The chosen
// entries can be removed from the available list only once both lists are filled.
void CSignalAlertListPage::LoadFromModeData() {
  // The entries point into the records about to be rebuilt.
  m_lstAvail.ResetContent();
  m_lstChosen.ResetContent();
  FillMarkets();
  FillSubGroups();
  BuildGroupData();
  BuildSubGroupAttrs();
  FillAvailable();
  FillChosen();
  RemoveChosenFromAvailable();
}

bool CSignalAlertListPage::ChosenHolds(const std::string& id) const {
  for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
    const AlertDefRecord* record = m_lstChosen.GetAlert(i);
    if (record && id == record->szID) return true;
  }
  return false;
}

// Moves the selected definition to the line below the chosen list's selection, passing -1 as the
// position when there is none, and ticks it. An alert already chosen is not added twice.
void CSignalAlertListPage::Add() {
  const int sel = m_lstAvail.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_SELECT_FIRST, 0);
    UpdateAddRemoveButtons();
    return;
  }
  const AlertDefRecord* record = m_lstAvail.GetAlert(sel);
  if (!record) return;
  if (ChosenHolds(record->szID)) {
    // The focus moves before the button is disabled, because a disabled window that keeps the
    // focus leaves the keyboard without effect.
    m_btnRemove.SetFocus();
    m_btnAdd.EnableWindow(FALSE);
    return;
  }
  const int m = m_cboMarket.GetCurSel();
  const std::string suffix = m >= 0 ? signalalert::MarketSuffix(MarketCodeOf(m)) : std::string();
  const int chosenSel = m_lstChosen.GetCurSel();
  const int at =
      m_lstChosen.AddAlert(record->szName + suffix, record, chosenSel < 0 ? -1 : chosenSel + 1);
  m_lstChosen.SetCheck(at, BST_CHECKED);
  m_lstChosen.SetCurSel(at);
  UpdateMoveButtons(at);

  const int count = m_lstAvail.GetCount();
  // Selects the following entry, or the previous one at the end of the list. With 5 entries,
  // adding number 2 picks 3, which becomes 2 after the deletion; adding number 4 picks 3, which
  // stays 3. With a single entry next equals sel, and nothing remains to select.
  const int next = count == 1 ? sel : sel == count - 1 ? sel - 1 : sel + 1;
  const AlertDefRecord* nextRecord = m_lstAvail.GetAlert(next);
  m_lstAvail.DeleteString(sel);
  // The entry chosen next has moved up by one when it came after the added one.
  const int nextNow = next > sel ? next - 1 : next;
  if (next != sel) m_lstAvail.SetCurSel(nextNow);
  bool nextChosen = false;
  if (nextRecord && next != sel) {
    const std::string head = std::string(nextRecord->szName) + suffix;
    for (int i = 0; i < m_lstChosen.GetCount() && !nextChosen; ++i) {
      std::string text;
      m_lstChosen.GetText(i, text);
      nextChosen = text.compare(0, head.size(), head) == 0;
    }
  }
  if (nextChosen) {
    m_btnRemove.SetFocus();
    m_btnAdd.EnableWindow(FALSE);
  } else {
    m_btnAdd.EnableWindow(TRUE);
  }
  UpdateAddRemoveButtons();
}

// Rebuilds the available list instead of putting the entry back, since the removed alert may
// belong to another market or sub-group and otherwise has to return to its place by category.
void CSignalAlertListPage::Remove() {
  const int sel = m_lstChosen.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_SELECT_FIRST, 0);
  } else {
    m_lstChosen.DeleteString(sel);
    const int count = m_lstChosen.GetCount();
    // The selection stays at the same position, or goes to the new last line: of 4 lines, removing
    // number 1 selects 1 again and removing number 3 selects 2.
    m_lstChosen.SetCurSel(count == 0 ? -1 : sel < count ? sel : count - 1);
    FillAvailable();
    RemoveChosenFromAvailable();
    UpdateMoveButtons(m_lstChosen.GetCurSel());
  }
  UpdateAddRemoveButtons();
}

void CSignalAlertListPage::Move(int nDelta) {
  const int sel = m_lstChosen.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_SELECT_FIRST, 0);
    return;
  }
  const int other = sel + nDelta;
  if (other < 0 || other >= m_lstChosen.GetCount()) return;
  const int first = std::min(sel, other);
  std::string texts[2];
  const AlertDefRecord* records[2];
  int checks[2];
  for (int k = 0; k < 2; ++k) {
    m_lstChosen.GetText(first + k, texts[k]);
    records[k] = m_lstChosen.GetAlert(first + k);
    checks[k] = m_lstChosen.GetCheck(first + k);
  }
  // The lower line is deleted first, so that the index of the upper one still holds.
  m_lstChosen.DeleteString(first + 1);
  m_lstChosen.DeleteString(first);
  m_lstChosen.AddAlert(texts[1], records[1], first);
  m_lstChosen.AddAlert(texts[0], records[0], first + 1);
  m_lstChosen.SetCheck(first, checks[1]);
  m_lstChosen.SetCheck(first + 1, checks[0]);
  m_lstChosen.SetCurSel(other);
  UpdateMoveButtons(other);
}

// The cache already covers all markets, so no data is fetched again. The sub-group box must be
// refilled before BuildSubGroupAttrs reads its selection.
void CSignalAlertListPage::OnMarketChanged() {
  m_cboSubGroup.SetCurSel(0);
  FillSubGroups();
  BuildSubGroupAttrs();
  FillAvailable();
  RemoveChosenFromAvailable();
  UpdateAddRemoveButtons();
}

void CSignalAlertListPage::OnSubGroupChanged() {
  BuildSubGroupAttrs();
  FillAvailable();
  RemoveChosenFromAvailable();
  UpdateAddRemoveButtons();
}

void CSignalAlertListPage::UpdateAddRemoveButtons() {
  ::UpdateTransferButtons(m_lstAvail, m_lstChosen, m_btnAdd, m_btnRemove);
}

// The leading :: is needed: inside the class the plain name would find this member, not the free
// function.
void CSignalAlertListPage::UpdateMoveButtons(int nIndex) {
  ::UpdateMoveButtons(m_lstChosen, nIndex, m_btnUp, m_btnDown, m_btnAdd, m_btnRemove);
}

// Stores the listed ids and, in the same order, the ticked ones: lines A, B, C with A and C ticked
// give A, B, C and A, C. An empty list or one without a tick shows a message and returns FALSE.
BOOL CSignalAlertListPage::SaveToModeData() {
  std::vector<std::string> chosen, active;
  for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
    const AlertDefRecord* record = m_lstChosen.GetAlert(i);
    if (!record) continue;
    chosen.push_back(record->szID);
    if (m_lstChosen.GetCheck(i) == BST_CHECKED) active.push_back(record->szID);
  }
  if (chosen.empty()) {
    ShowMessageBoxId(this, IDS_NO_ALERT_CHOSEN, 0);
    return FALSE;
  }
  Data().SetAlertSelectID(chosen);
  if (active.empty()) {
    ShowMessageBoxId(this, IDS_NO_ALERT_TICKED, 0);
    return FALSE;
  }
  Data().SetAlertID(active);
  return TRUE;
}

// Notification codes overlap between control classes, so each is tested along with the control's
// id. The list messages arrive because the lists are created with LBS_NOTIFY. Windows doesn't send
// them for a selection set from code, which is why methods such as Add and Move update the buttons
// themselves.
BOOL CSignalAlertListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_AL_ADD:
        Add();
        return TRUE;
      case IDC_AL_REMOVE:
        Remove();
        return TRUE;
      case IDC_AL_UP:
        Move(-1);
        return TRUE;
      case IDC_AL_DOWN:
        Move(1);
        return TRUE;
      default:
        break;
    }
  }
  if (id == IDC_AL_AVAILABLE && code == LBN_DBLCLK) {
    Add();
    return TRUE;
  }
  if (id == IDC_AL_CHOSEN && code == LBN_SELCHANGE) {
    UpdateMoveButtons(m_lstChosen.GetCurSel());
    return TRUE;
  }
  if (code == CBN_SELENDOK) {
    if (id == IDC_AL_MARKET) {
      OnMarketChanged();
      return TRUE;
    }
    if (id == IDC_AL_SUB_GROUP) {
      OnSubGroupChanged();
      return TRUE;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}
