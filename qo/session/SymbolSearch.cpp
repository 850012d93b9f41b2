/*
 * Turns typed text into a symbol id and symbols back into display text, working through the hub
 * and its list manager, which are fetched anew on each call. A search runs from cheap to costly:
 * split the text, look the code up, match by name, and only then open the dialog. The Resolve
 * functions build on that search and add the information text, while the indicator searches go
 * straight to their dialogs. The window height is kept apart from all this, in the application's
 * profile.
 */
#include "qo/session/SymbolSearch.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/StockMgrLink.h"
#include "qo/services/SysParam.h"
#include "qo/session/SessionDetail.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"
#include "win/Wnd.h"

namespace {

constexpr char kWindowHeightEntry[] = "SymbolWindowHeight";

// Null both without a hub and when the hub has no list manager, so callers need a single test.
CQOSymbolListMgr* ListMgr() {
  IStockMgrLink* hub = GetStockMgrLink();
  return hub ? hub->GetSymbolListMgr() : nullptr;
}

using session::detail::FieldText;

// The typed text split as SearchSymbolUI reads it.
struct TypedSymbol {
  std::string code;
  std::string exchange;
  std::string name;
  bool hasExchange = false;
};

// Expects trimmed text. "600.AB Some Name" gives code "600", exchange "AB" and name "Some Name";
// "600 Some Name" gives code and name only.
TypedSymbol SplitTyped(const std::string& text) {
  TypedSymbol t;
  const size_t dot = text.find('.');
  const size_t blankAfterDot = dot == std::string::npos ? std::string::npos : text.find(' ', dot);
  const size_t blank = text.find(' ');
  // The exchange counts only when a blank follows it. "600.AB" alone falls to the last branch and
  // is kept whole as both code and name, so its dot reaches the look-up inside the code.
  if (dot != std::string::npos && dot >= 1 && blankAfterDot != std::string::npos) {
    t.code = text.substr(0, dot);
    t.exchange = text.substr(dot + 1, blankAfterDot - dot - 1);
    t.name = text.substr(blankAfterDot + 1);
    t.hasExchange = true;
  } else if (blank != std::string::npos && blank >= 1) {
    t.code = text.substr(0, blank);
    t.name = text.substr(blank + 1);
  } else {
    t.code = t.name = text;
  }
  return t;
}

// The one engine record of the code whose name is the name part; empty for none or several.
std::string UniqueNamedRecord(const TypedSymbol& typed, int nSearchOption) {
  void* records = nullptr;
  int count = 0;
  // The engine hands over an allocated array, which this function must release with free once the
  // loop has copied what it needs.
  if (!MVFindSymbol(typed.code.c_str(), &records, &count, 0, nSearchOption) || !records) return {};
  const auto* infos = static_cast<const SymbolInfo*>(records);
  // The name may differ in case; the id must begin with the code as typed.
  const std::string prefix = typed.code + ".";
  std::string found;
  int candidates = 0;
  for (int i = 0; i < count; ++i) {
    const std::string id = FieldText(infos[i].szID, sizeof infos[i].szID);
    const std::string name = FieldText(infos[i].szName, sizeof infos[i].szName);
    // The dot in the prefix keeps a short code from matching a longer one: "60." does not begin
    // "600.AB".
    if (!win::EqualNoCase(name, typed.name) || id.rfind(prefix, 0) != 0) continue;
    found = id;
    ++candidates;
  }
  std::free(records);
  // With several matches, found holds merely the last one, so the count decides whether it may be
  // used.
  return candidates == 1 ? found : std::string();
}

void LoadUserExchangeOrder(CQOSymbolListMgr* mgr) {
  std::vector<int> order;
  if (CSysParam* params = GetSysParam()) params->GetUserDefExch(order);
  // Without system parameters the manager is given an empty order.
  mgr->LoadDefExchOrder(order);
}

}  // namespace

BOOL SearchSymbolUI(HWND hParent, const std::string& text, std::string& symbolId) {
  IStockMgrLink* hub = GetStockMgrLink();
  CQOSymbolListMgr* mgr = hub ? hub->GetSymbolListMgr() : nullptr;
  if (!mgr) return FALSE;
  const std::string trimmed = win::Trim(text);
  const TypedSymbol typed = SplitTyped(trimmed);
  std::string id;
  if (typed.hasExchange) {
    // The result is not tested here, because the id decides below. Text with an exchange skips the
    // match by name and goes on to the dialog if no id came back.
    hub->LookUpSymbolGetString(SYMQ_ID, typed.code, typed.exchange, id);
  } else if (!hub->LookUpSymbolGetString(SYMQ_ID, typed.code, std::string(), id)) {
    id = UniqueNamedRecord(typed, mgr->GetSearchOption());
  }
  if (!id.empty()) {
    symbolId = id;
    return TRUE;
  }
  // Loaded before every dialog, so that the search uses the user's exchange order as it stands
  // now.
  LoadUserExchangeOrder(mgr);
  std::string chosen;
  if (!mgr->DoSearchUI(hub->GetSymbolTableMgr(), CWnd::FromHandle(hParent), trimmed, {}, chosen))
    return FALSE;
  // The caller's id is written only on success; a cancelled dialog leaves it as it was.
  symbolId = chosen;
  return TRUE;
}

std::string FormatSymbolInfoText(const SymbolInfo& info) {
  std::string id = FieldText(info.szID, sizeof info.szID);
  const std::string name = FieldText(info.szName, sizeof info.szName);
  CQOSymbolListMgr* mgr = ListMgr();
  // For a default exchange "600.AB" is shown as "600". An id without a dot stays whole, since
  // substr then takes everything up to the end.
  if (mgr && mgr->IsDefaultExchange(info.nExch)) id = id.substr(0, id.find('.'));
  return id + " " + name;
}

BOOL GetSymbolInfoText(const std::string& symbolId, std::string& text) {
  CQOSymbolListMgr* mgr = ListMgr();
  SymbolInfo info{};
  if (!mgr || !mgr->GetSymbolInfo(symbolId, &info)) return FALSE;
  text = FormatSymbolInfoText(info);
  return TRUE;
}

BOOL ResolveSymbolText(CWnd* pParent, const std::string& text, std::string& symbolId,
                       std::string& infoText) {
  // Both results are gathered in locals first: if the search succeeds but the information text
  // cannot be had, neither output changes.
  std::string id;
  std::string info;
  if (!SearchSymbolUI(pParent ? pParent->GetSafeHwnd() : nullptr, text, id) ||
      !GetSymbolInfoText(id, info))
    return FALSE;
  symbolId = id;
  infoText = info;
  return TRUE;
}

BOOL ResolveSymbolWindowText(CWnd* pEdit, CWnd* pParent, const std::string& text,
                             std::string& symbolId, std::string& infoText) {
  // A null edit is allowed: the text then comes from the caller alone and only the outputs are
  // filled.
  if (pEdit && !pEdit->GetSafeHwnd()) return FALSE;
  std::string typed = text;
  if (typed.empty() && pEdit) pEdit->GetWindowText(typed);
  // Whether a symbol was chosen shows in the outputs, which only a resolved search fills.
  if (ResolveSymbolText(pParent, typed, symbolId, infoText) && pEdit)
    pEdit->SetWindowText(infoText.c_str());
  return TRUE;
}

BOOL SearchFinIndicator(HWND hWnd, const std::string& text, std::string& out1, std::string& out2) {
  CQOSymbolListMgr* mgr = ListMgr();
  if (!mgr) return FALSE;
  mgr->DoSearchFinIndi(CWnd::FromHandle(hWnd), text, out1, out2);
  return TRUE;
}

BOOL SearchCommIndicator(HWND hWnd, const std::string& text, std::string& out1, std::string& out2,
                         const std::string& text1, const std::string& text2, int nInfoKind) {
  CQOSymbolListMgr* mgr = ListMgr();
  if (!mgr) return FALSE;
  mgr->DoSearchCommIndi(CWnd::FromHandle(hWnd), text, out1, out2, text1, text2, nInfoKind);
  return TRUE;
}

BOOL SearchOptionIndicator(HWND hWnd, const std::string& text, std::string& out1, std::string& out2,
                           std::string& out3) {
  CQOSymbolListMgr* mgr = ListMgr();
  if (!mgr) return FALSE;
  mgr->DoSearchOptionIndi(CWnd::FromHandle(hWnd), text, out1, out2, out3);
  return TRUE;
}

BOOL IsKnownSymbol(IStockMgrLink* pStockMgr, const std::string& code) {
  if (code.empty() || !pStockMgr) return FALSE;
  std::string name;
  return pStockMgr->LookUpSymbolGetString(SYMQ_NAME, code, std::string(), name);
}

std::string FormatSymbolWithExchange(const std::string& symbolId, const std::string& exchange,
                                     BOOL bShowName, BOOL bCheckExch) {
  IStockMgrLink* hub = GetStockMgrLink();
  if (!hub) return symbolId;
  std::string exch = exchange;
  // A given exchange always wins. Without one, and without bCheckExch, the look-up below runs with
  // an empty exchange.
  if (exch.empty() && bCheckExch) {
    std::pair<std::string, std::string> pair;
    // The part after the dot is used only when there is no table manager, as in "600.AB" giving
    // "AB". A table that does not know the symbol leaves the exchange empty, and the id is
    // returned unchanged.
    if (CSymbolTableMgr* table = hub->GetSymbolTableMgr()) {
      if (table->GetSymbolAndExchID(symbolId, pair)) exch = pair.second;
    } else if (const size_t dot = symbolId.find('.'); dot != std::string::npos) {
      exch = symbolId.substr(dot + 1);
    }
    if (exch.empty()) return symbolId;
  }
  std::string name;
  if (!hub->LookUpSymbolGetString(SYMQ_NAME, symbolId, exch, name)) return symbolId;
  if (!bShowName) return name;
  const std::string display = hub->HandleDefaultExchangeSymbol(symbolId);
  if (name.empty() && display.empty()) return {};
  // A look-up can succeed with an empty name; the display id then stands in for it, as in
  // "600(600)".
  if (name.empty()) return display + "(" + display + ")";
  return name + "(" + display + ")";
}

void SaveSymbolWindowHeight(int nHeight) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt("", kWindowHeightEntry, nHeight);
}

int LoadSymbolWindowHeight() {
  CWinApp* app = AfxGetApp();
  // GetProfileInt returns an unsigned value, so the cast is what turns the default back into -1.
  return app ? static_cast<int>(app->GetProfileInt("", kWindowHeightEntry, -1)) : -1;
}
