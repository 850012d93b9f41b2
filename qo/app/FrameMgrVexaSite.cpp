// What the frame manager answers the host object it hands to plug-ins: application values, the
// font service, the symbol table and the symbol-list dialogs of the stock manager.
#include <string>
#include <vector>

#include "qo/alert/HtmlMessageDlg.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/LoginFunctions.h"
#include "qo/app/qoApp.h"
#include "qo/document/FontMgr2.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/session/MgrBase.h"
#include "qo/session/SymbolSearch.h"
#include "qo/session/TradeHelpers.h"
#include "qo/session/UidMgr.h"
#include "qo/trade/TradePaneMenuHandler.h"
#include "qoCommon/QoModal.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/Wnd.h"

// Without an application object the answer is an empty string, which the caller can't tell from a
// key whose value is empty.
std::string CFrameMgr::GetHostAppValue(const std::string& key) {
  CqoApp* app = GetQoApp();
  return app ? app->GetAppValue(key) : std::string();
}

BOOL CFrameMgr::HasStockMgr() { return g_pStockMgr ? TRUE : FALSE; }

// Null while there is no font manager, so the host object must check the result before use.
IVexaFontService* CFrameMgr::GetHostFontService() {
  CFontMgr2* fonts = GetFontMgr2();
  return fonts ? fonts->GetFontService() : nullptr;
}

// The colours come from main frame 0, so the answer is null as long as that frame does not exist.
IVexaColorService* CFrameMgr::GetHostColorService() {
  CMainFrame* first = GetMainFrame(0);
  return first ? first->GetVexaColorService() : nullptr;
}

// nType and nSubType are written only when TRUE comes back. With no stock manager, no table or an
// unknown symbol they keep what the caller put in.
BOOL CFrameMgr::LookupSymbolType(const std::string& symbol, int& nType, int& nSubType) {
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!table) return FALSE;
  const SymbolTableEntry* entry = table->Find(symbol);
  if (!entry) return FALSE;
  nType = entry->type;
  nSubType = entry->subType;
  return TRUE;
}

// Hands id to the search dialog and, after a choice, replaces it with the chosen symbol and fills
// name from the symbol table. Both managers must exist before the dialog is opened.
BOOL CFrameMgr::DoSymbolSearch(HWND hOwner, std::string& id, std::string& name) {
  CQOSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!lists || !table) return FALSE;
  std::string chosen;
  // An accepted dialog without a chosen symbol counts as a cancel too.
  if (!lists->DoSearchUI(table, CWnd::FromHandle(hOwner), id, {}, chosen) || chosen.empty())
    return FALSE;
  id = chosen;
  // Cleared first, so a lookup that finds nothing leaves no old name beside the new id. The result
  // of the lookup does not change the TRUE below.
  name.clear();
  table->LookUpSymbolGetString(2, chosen, "", name);
  return TRUE;
}

BOOL CFrameMgr::DoSymbolListEdit(HWND hOwner, void*) {
  return g_pStockMgr ? g_pStockMgr->DoSymbolListUI(hOwner) : FALSE;
}

// Opens one of two dialogs. The symbols text goes only to the plain add dialog; the group dialog
// is opened without it.
void CFrameMgr::DoSymbolAdd(HWND hOwner, const std::string& symbols, BOOL bToGroup) {
  CQOSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!lists || !table) return;
  if (bToGroup)
    lists->DoGroupSymbolAdd(CWnd::FromHandle(hOwner), nullptr);
  else
    lists->DoSymbolAddUI(lists, table, CWnd::FromHandle(hOwner), symbols, std::string());
}

// 0 also stands for a missing login manager, so it does not prove that one exists.
int CFrameMgr::GetLoginMgrState() {
  CMgrBase* login = GetLoginMgr();
  return login ? login->GetState() : 0;
}

int CFrameMgr::MapTradeMarket(int nType, int nSubType) {
  return MapTradeMarketType(nType, nSubType);
}

BOOL CFrameMgr::ResolveSymbolInput(HWND hOwner, const std::string& text, std::string& id,
                                   std::string& name) {
  return ResolveSymbolText(CWnd::FromHandle(hOwner), text, id, name);
}

// With no main frame or no colour table pColors stays untouched, so the caller should fill it with
// usable colours beforehand.
void CFrameMgr::LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) {
  CMainFrame* first = GetMainFrame(0);
  CColorScheme* scheme = first ? first->GetColorTable() : nullptr;
  if (scheme) scheme->LoadSelectSymbolColors(nCount, pColors, nList);
}

// The page, caption and buttons are set before the modal loop starts. The dialog lives on the
// stack, and its result code is the return value.
int CFrameMgr::RunHtmlMessage(const VexaHtmlMessage& message) {
  CHtmlMessageDlg dlg(CWnd::FromHandle(message.hParent), message.nWidth, message.nHeight);
  dlg.SetUrl(message.url);
  dlg.SetHtml(message.html);
  dlg.SetCaption(message.caption);
  dlg.SetButtonMode(message.nButtonMode);
  return static_cast<int>(qoDoModal(&dlg, 0, 1, 0));
}

BOOL CFrameMgr::RunMenuHandler(const CRuntimeClass* pClass, const std::string& param,
                               const std::string& tsid) {
  return RunTradeMenuHandler(pClass, param, tsid, nullptr);
}

// A tsid that matches no trade service gives an empty string.
std::string CFrameMgr::GetMainTradeUid(const std::string& tsid) {
  CUidMgr* uids = GetUidMgrArray().FindTradeService(tsid);
  return uids ? uids->SetMainUid(std::string()) : std::string();
}
