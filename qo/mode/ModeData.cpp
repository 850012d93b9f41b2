/*
 * Implements what pane settings share: font, flags, list and symbol handling, and their
 * attributes. Derived classes name the list or symbol they keep through KeptList and KeptSymbol,
 * and the base operations then act on it by the rule given there. Checks against the list manager
 * go through the global stock manager's service and are skipped while there is none. A font size
 * read as 0 stands for the default until ApplyDefaults resolves it. The free functions at the end
 * build a list from a choice and find a window's main frame.
 */
#include "qo/mode/ModeData.h"

#include <utility>

#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/FontMgr2.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/KeptModeData.h"
#include "qo/services/SysParam.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoUtil/AttrSet.h"
#include "win/Wnd.h"

IMPLEMENT_DYNCREATE(CModeData, CObject)

namespace {

constexpr int kMissingFreq = 8;
// The symbol kind no settings class takes.
constexpr int kRefusedSymbolKind = 5;

// Null while there is no stock manager, so callers test the result before using it.
CQOSymbolListMgr* HubListMgr() {
  return g_pStockMgr ? g_pStockMgr->GetService()->GetSymbolListMgr() : nullptr;
}

}  // namespace

void CModeData::Assign(const CModeData& src) {
  if (&src == this) return;
  // Copy first, then swap, so a failing copy leaves this object as it was.
  CModeData copy(src);
  // The old font setting ends up in the local copy and is destroyed with it on return; the fields
  // below are plain values whose assignment cannot fail.
  std::swap(m_fontSetting, copy.m_fontSetting);
  m_bPaneSettings = copy.m_bPaneSettings;
  m_bDefaultFaces = copy.m_bDefaultFaces;
  m_bUseUserFont = copy.m_bUseUserFont;
  m_bUseUserList = copy.m_bUseUserList;
  m_bUseUserSymbol = copy.m_bUseUserSymbol;
  m_nModeId = copy.m_nModeId;
  m_nSyncTradeBar = copy.m_nSyncTradeBar;
}

void CModeData::ApplyDefaults() {
  int size = GetFontSize();
  // The range test comes after this step, so a system default outside the size limits is replaced
  // too.
  if (size == 0) size = GetFontMgr2()->GetSysDefaultFontSize();
  if (size < GetSmallestFontSize() || size > GetLargestFontSize()) size = GetDefaultFontSize();
  SetFontSize(size);
  std::string textFace;
  std::string digitFace;
  GetSysParam()->GetFontFaces(textFace, digitFace);
  // Each face is filled on its own, so a chosen text face stays when only the digit face is empty.
  if (GetTextFontFace().empty()) SetTextFontFace(textFace);
  if (GetDigitFontFace().empty()) SetDigitFontFace(digitFace);
}

void CModeData::CopyFrom(const CModeData& /*src*/) {}

void CModeData::ResetFont() {
  SetFontSize(GetFontMgr2()->GetSysDefaultFontSize());
  std::string textFace;
  std::string digitFace;
  GetSysParam()->GetFontFaces(textFace, digitFace);
  SetTextFontFace(textFace);
  SetDigitFontFace(digitFace);
}

void CModeData::ParseParam(const std::string& text, BOOL /*bKeepLockedSymbol*/) {
  if (text.empty()) return;
  // With "5,12;ABC" the semicolon is at 4, the list part is "5,12" and the symbol part starts at
  // 5. Without a semicolon substr takes the whole text as the list part and the size test below
  // fails, so no symbol is parsed. ";ABC" reaches only the symbol parser, and "5,12;" only the
  // list parser.
  const size_t semi = text.find(';');
  const std::string listPart = text.substr(0, semi);
  if (!listPart.empty()) ParseListParam(listPart);
  if (text.size() > listPart.size() + 1) ParseSymbolParam(text.substr(listPart.size() + 1));
}

void CModeData::ParseListParam(const std::string& /*text*/) {}

void CModeData::ParseSymbolParam(const std::string& /*text*/) {}

BOOL CModeData::SaveAttrs(IAttrSet* /*pSet*/, int /*nFlags*/) const { return TRUE; }

BOOL CModeData::LoadAttrs(IAttrSet* /*pSet*/, int /*nFlags*/) { return TRUE; }

CListID* CModeData::GetListID(BOOL bCheck) {
  const KeptListRef kept = KeptList();
  CListID* list = kept.pList;
  if (!list) return nullptr;
  // This branch ignores bCheck: the list is re-set from its own id and does not go through
  // ActivateList. With the same rule, a list of another type falls through to the activation
  // below.
  if (kept.eCheck == KeptListRef::Check::IdsOrActivate && list->GetType() == LIST_TYPE_IDS) {
    const std::string id = list->GetID();
    list->SetData(LIST_TYPE_IDS, id, 1);
  } else if (kept.eCheck != KeptListRef::Check::None) {
    ActivateList(list, bCheck);
  }
  return list;
}

void CModeData::SetListID(CListID* pList) {
  const KeptListRef kept = KeptList();
  if (!kept.pList || !pList) return;
  switch (kept.eStore) {
    case KeptListRef::Store::RefreshGiven: {
      const std::string id = pList->GetID();
      // Under this rule the caller's own list is changed as well, before it is copied; RefreshCopy
      // below works on a local list instead.
      pList->SetData(pList->GetType(), id, 0);
      *kept.pList = *pList;
      break;
    }
    case KeptListRef::Store::RefreshCopy: {
      CListID list(*pList);
      list.SetData(pList->GetType(), pList->GetID(), 0);
      *kept.pList = list;
      break;
    }
    case KeptListRef::Store::Copy:
      *kept.pList = *pList;
      break;
  }
}

BOOL CModeData::UsesList() const { return FALSE; }

BOOL CModeData::AcceptsListType(int nType) const { return nType != 3; }

// Goes through the virtual GetSymbolID, so a class that overrides only that one also changes what
// the next mode takes over.
BOOL CModeData::GetLinkSymbolID(std::string& symbol) { return GetSymbolID(symbol); }

BOOL CModeData::GetSymbolID(std::string& symbol) {
  const std::string* held = KeptSymbol().pSymbol;
  if (!held || held->empty()) return FALSE;
  symbol = *held;
  return TRUE;
}

BOOL CModeData::SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bTestOnly) {
  const KeptSymbolRef kept = KeptSymbol();
  // TRUE here does not mean that the symbol was stored, only that the settings have no objection
  // to it.
  if (!kept.pSymbol || kept.eOnSet == KeptSymbolRef::OnSet::Nothing) return TRUE;
  if (kept.eOnSet == KeptSymbolRef::OnSet::AsGiven) {
    *kept.pSymbol = symbol;
    return TRUE;
  }
  return SetLookedUpSymbol(*kept.pSymbol, symbol, bForce, bTestOnly);
}

BOOL CModeData::SetLookedUpSymbol(std::string& held, const std::string& symbol, BOOL bForce,
                                  BOOL bTestOnly) {
  if (symbol.empty()) return FALSE;
  int kind = 0;
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  // A missing service counts the same as a symbol the table does not know. The kind is looked at
  // only after a successful lookup.
  if (!service || !service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), kind)) {
    if (!bForce) return FALSE;
    held = symbol;
    return TRUE;
  }
  if (kind == kRefusedSymbolKind) return FALSE;
  if (!bTestOnly) held = symbol;
  return TRUE;
}

BOOL CModeData::IsSymbolKnown(const std::string& /*symbol*/) { return FALSE; }

void CModeData::ClearSymbolID() {}

BOOL CModeData::GetAuxID(std::string& /*id*/) { return FALSE; }

void CModeData::ResetAll() {
  if (!m_bUseUserFont) {
    // Size 0 and no faces: the next ApplyDefaults brings the system's back.
    SetFontSize(0);
    SetTextFontFace(std::string());
    SetDigitFontFace(std::string());
  }
  if (!m_bUseUserSymbol) SetSymbolID(std::string(), TRUE, FALSE);
}

int CModeData::GetFreq() const { return kMissingFreq; }

BOOL CModeData::GetLockSymbol() const { return FALSE; }

BOOL CModeData::ActivateList(CListID* pList, int nFlag) {
  // The result is TRUE even when nothing was checked, so it tells a caller nothing about the list.
  if (pList && g_pStockMgr) {
    IStockMgrService* service = g_pStockMgr->GetService();
    service->CheckListID(service->GetSymbolListMgr(), pList, nFlag);
  }
  return TRUE;
}

void CModeData::LookupList(CListID* pList) {
  if (!pList || pList->GetType() != LIST_TYPE_USER || !g_pStockMgr) return;
  g_pStockMgr->GetService()->RegisterUserList(pList);
}

int CModeData::BindListToManager(CListID* pList) {
  CQOSymbolListMgr* mgr = HubListMgr();
  if (!pList || !mgr) return 0;
  // A page may carry its own caption for the list; only the symbols come from the manager then.
  const std::string ownName = pList->GetName();
  // The first call fills name and symbols from the manager. The second puts the caption saved
  // above back beside those symbols; an empty caption leaves the manager's name in place.
  if (pList->SetNameAndList(mgr) && !ownName.empty())
    pList->SetNameAndList(ownName, pList->GetSymbolList());
  return 0;
}

void CModeData::RebindList(int nType) {
  if (!UsesList()) return;
  CListID* list = GetListID(FALSE);
  if (!list) return;
  // A list may answer another id than it holds (one that follows a selection): take that one.
  // The type is only replaced with the id, so a notice of another kind keeps the list's own.
  const std::string text = list->GetID();
  // The qualified call bypasses an override of GetID and reads the id held by the base. If the
  // list holds "A" but answers "B", it is re-set to "B" with nType; if both are "A", its type
  // stays even when nType differs.
  if (text != list->CListID::GetID() && !text.empty()) list->SetData(nType, text, 1);
  // The list changed under its id: the name and symbols read before are stale, even when the id
  // stayed (a renamed account), so the manager's must win over them.
  list->SetNameAndList(std::string(), std::string());
  ActivateList(list, 1);
  // Has to come after the clearing above: a name still in the list would be taken for the page's
  // own caption and written back over the manager's.
  BindListToManager(list);
}

// The getters from here on pass m_bDefaultFaces with each call, so a change of that flag needs no
// other step in this class to reach the next font request.
CFontRef* CModeData::GetFont(int nKind) { return m_fontSetting.GetFont(nKind, m_bDefaultFaces); }

CFontRef* CModeData::GetLargerFont(int nKind) {
  return m_fontSetting.GetScaledFont(1, nKind, m_bDefaultFaces);
}

CFontRef* CModeData::GetSmallerFont(int nKind) {
  return m_fontSetting.GetScaledDownFont(1, nKind, m_bDefaultFaces);
}

CFontRef* CModeData::CreateFont(int nKind) {
  return m_fontSetting.GetFontUncached(nKind, m_bDefaultFaces);
}

CFontRef* CModeData::CreateLargerFont(int nKind) {
  return m_fontSetting.GetScaledFontUncached(1, nKind, m_bDefaultFaces);
}

CFontRef* CModeData::CreateSmallerFont(int nKind) {
  return m_fontSetting.GetScaledDownFontUncached(1, nKind, m_bDefaultFaces);
}

void CModeData::OnUpdateFontSize(CCmdUI* pCmdUI) const { m_fontSetting.OnUpdateSizeCmd(pCmdUI); }

BOOL CModeData::IncreaseFontSize() { return m_fontSetting.SizeUp(); }

BOOL CModeData::DecreaseFontSize() { return m_fontSetting.SizeDown(); }

BOOL CModeData::ResetFontSize() { return m_fontSetting.ResetSize(); }

BOOL CModeData::SetPaneSettings(BOOL bSet) {
  const BOOL old = m_bPaneSettings;
  // Any nonzero value is stored as TRUE, so the mark is always 0 or 1.
  m_bPaneSettings = bSet ? TRUE : FALSE;
  return old;
}

void CModeData::LoadFontAttrs(IAttrSet* pSet) {
  const CAttrSetHelper h(pSet);
  int size = 0;
  // An absent size stays 0 and is left for ApplyDefaults, while absent faces are replaced by the
  // system's right here.
  h.GetOptionalAttr("FontSize", size, 0);
  SetFontSize(size);
  std::string textFace;
  std::string digitFace;
  GetSysParam()->GetFontFaces(textFace, digitFace);
  std::string face;
  h.GetOptionalAttr("TextFontFace", face, textFace);
  SetTextFontFace(face);
  h.GetOptionalAttr("DigitFontFace", face, digitFace);
  SetDigitFontFace(face);
}

void CModeData::SaveFontAttrs(IAttrSet* pSet) const {
  const CAttrSetHelper h(pSet);
  h.SetAttr("FontSize", GetFontSize());
  h.SetAttr("TextFontFace", GetTextFontFace());
  h.SetAttr("DigitFontFace", GetDigitFontFace());
}

// With only the list flag on, bOnlySet writes just "UseUserList" as 1; otherwise the three are
// written as 0, 1, 0. Both forms load alike, because LoadUseUserAttrs reads an absent flag as off.
void CModeData::SaveUseUserAttrs(IAttrSet* pSet, bool bOnlySet) const {
  const CAttrSetHelper h(pSet);
  const std::pair<const char*, BOOL> flags[] = {{"UseUserFont", m_bUseUserFont},
                                                {"UseUserList", m_bUseUserList},
                                                {"UseUserSymbol", m_bUseUserSymbol}};
  for (const auto& [name, on] : flags)
    if (on || !bOnlySet) h.SetAttr(name, on ? 1 : 0);
}

void CModeData::LoadUseUserAttrs(IAttrSet* pSet) {
  const CAttrSetHelper h(pSet);
  int flag = 0;
  h.GetOptionalAttr("UseUserFont", flag, 0);
  SetUseUserFont(flag);
  h.GetOptionalAttr("UseUserList", flag, 0);
  SetUseUserList(flag);
  h.GetOptionalAttr("UseUserSymbol", flag, 0);
  SetUseUserSymbol(flag);
}

// Uses pSet without a test, so the caller must pass a set. The names in `known` have to cover all
// that the class writes itself, or SaveOtherAttrs would write those names a second time with the
// old text.
std::vector<std::pair<std::string, std::string>> CModeData::ReadOtherAttrs(
    IAttrSet* pSet, const std::set<std::string>& known) {
  std::vector<std::pair<std::string, std::string>> attrs;
  if (!pSet->GetAttrList(attrs)) throw CAttrSetException("no attribute list");
  std::vector<std::pair<std::string, std::string>> other;
  for (auto& attr : attrs)
    if (!known.count(attr.first)) other.push_back(std::move(attr));
  return other;
}

void CModeData::SaveOtherAttrs(IAttrSet* pSet,
                               const std::vector<std::pair<std::string, std::string>>& attrs) {
  const CAttrSetHelper h(pSet);
  for (const auto& [name, text] : attrs) h.SetAttr(name, text);
}

BOOL CModeData::SaveInitAttr(IAttrSet* pSet, int /*nFlags*/) const {
  try {
    if (pSet) CAttrSetHelper(pSet).SetAttr("Init", m_bPaneSettings ? 1 : 0);
  } catch (const CAttrSetException&) {
    // The mark only saves a later set-up; the page is still good without it.
  }
  return TRUE;
}

BOOL CModeData::LoadInitAttr(IAttrSet* pSet, int /*nFlags*/) {
  int value = 1;
  try {
    // Thrown to share the handler below, so a null set ends like an unreadable attribute: the mark
    // counts as set.
    if (!pSet) throw CAttrSetException("no element");
    CAttrSetHelper(pSet).GetAttr("Init", value);
  } catch (const CAttrSetException&) {
    // Set again in case the failed read had already changed the value.
    value = 1;
  }
  m_bPaneSettings = value ? TRUE : FALSE;
  return TRUE;
}

const std::vector<std::pair<std::string, std::string>>& CModeData::GetKeptAttrs() const {
  // A static empty list, because the method returns a reference that must outlive the call.
  static const std::vector<std::pair<std::string, std::string>> none;
  const auto* kept = DYNAMIC_DOWNCAST(CKeptModeData, this);
  // The pointer has the derived type, so this calls the derived class's own GetKeptAttrs, which
  // hides this one, and does not recurse.
  return kept ? kept->GetKeptAttrs() : none;
}

void MakeListIDFromChoice(CListID* pList, int nType, const std::string& id) {
  if (!pList) return;
  // Type 1 with id "7" gives the text "1,7". If the list refuses it, name and symbols are left
  // alone.
  if (!pList->FromString(std::to_string(nType) + "," + id)) return;
  CQOSymbolListMgr* mgr = HubListMgr();
  if (!mgr) return;
  std::string name;
  std::string symbols;
  switch (nType) {
    case LIST_TYPE_USER:
      mgr->GetQOSymbolListName(id, LIST_TYPE_USER, name);
      mgr->GetSymoblIDList(id, symbols);
      break;
    case LIST_TYPE_GROUP:
      mgr->GetGroupName(1, id, name, 0);
      break;
    case LIST_TYPE_SPECIAL:
      mgr->GetGroupName(3, id, name, 0);
      break;
    case LIST_TYPE_TRADE:
      mgr->GetQOSymbolListName(id, LIST_TYPE_TRADE, name);
      break;
    // Other types take the name of the manager's default list, though the list keeps the chosen
    // id; without a default list the name stays empty.
    default: {
      QOSymbolListInfo info{};
      const int idx = mgr->GetDefaultListIdx();
      if (idx >= 0 && mgr->GetQOSymbolListInfo(idx, &info, LIST_TYPE_USER)) name = info.szName;
      break;
    }
  }
  // Both values are replaced even when a lookup found nothing. Symbols are filled only for user
  // lists, so the other types get an empty text.
  pList->SetNameAndList(name, symbols);
}

BOOL IsFrameDispModeTwo(CWnd* pWnd) {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  if (!mgr) return FALSE;
  if (!pWnd) {
    const CMainFrameHost* first = mgr->GetMainFrameHost(0);
    return first && first->IsDisplayMode2();
  }
  // Climbs from the window itself through its parents and stops at the first one that is a main
  // frame; a window under none of them gives FALSE.
  for (CWnd* wnd = pWnd; wnd; wnd = wnd->GetParent()) {
    for (int i = 0; i < mgr->GetMainFrameCount(); ++i) {
      const CMainFrameHost* frame = mgr->GetMainFrameHost(i);
      // wnd is not null inside the loop, so a null frame cannot match and is not dereferenced.
      if (static_cast<const CWnd*>(frame) == wnd) return frame->IsDisplayMode2();
    }
  }
  return FALSE;
}
