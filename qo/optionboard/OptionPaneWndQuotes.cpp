// The option board's quote band: the call and put quote panes and the contract window below the
// grids, which contracts they show, and the separator between the grids and the band.

#include <algorithm>

#include "qo/base/DialogNestGuard.h"
#include "qo/base/Messages.h"
#include "qo/optionboard/OptCallPutContractWnd.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionModeSheet.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/optionboard/OptionQuotePane.h"
#include "qo/optionboard/OptionQuoteBand.h"
#include "qo/pane/PaneShared.h"
#include "win/CmdUI.h"
#include "win/Messages.h"
#include "win/RuntimeClass.h"

namespace {

// WS_CLIPCHILDREN keeps a pane's own painting off the areas its child windows cover.
constexpr DWORD kBandStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
// Font kinds the contract window takes: labels and values.
constexpr int kContractLabelFont = 2;
constexpr int kContractValueFont = 4;

// Compares without regard to letter case. The sizes are tested first because std::equal reads as
// many characters from b as a holds and would run past the end of a shorter b.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // toupper is undefined for negative values, so a plain char above 127 must pass through
           // unsigned char first.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

IOptionQuotePane* QuotePaneOf(CWnd* pane) { return dynamic_cast<IOptionQuotePane*>(pane); }

// An object can exist without a window, for instance after a failed Create, so both the pointer
// and the handle are tested before anything is sent or moved.
bool HasWindow(const CWnd* wnd) { return wnd && wnd->GetSafeHwnd(); }

// Takes the pointer by reference and nulls it, so a repeated call does nothing. The window goes
// before the object, as the handle belongs to it.
void DestroyOwned(CWnd*& wnd) {
  if (!wnd) return;
  if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  delete wnd;
  wnd = nullptr;
}

}  // namespace

// ---- Creation ----

BOOL COptionPaneWnd::CreateCallQuotePane() {
  // Any earlier pane is freed first, so calling this again replaces the pane instead of leaking
  // it.
  DestroyCallQuotePane();
  CObject* object = CRuntimeClass::CreateObject(IOptionQuotePane::kCallPaneClass);
  m_CallQuotePane = dynamic_cast<CWnd*>(object);
  if (!m_CallQuotePane) {
    // The cast gives null when the class is unknown or the object is not a window. In the second
    // case the object still exists and is freed here; deleting null does nothing.
    delete object;
    return FALSE;
  }
  // The pane starts with an empty rectangle and gets its place from LayoutQuotePanes. If Create
  // fails, the object stays in the member without a window until the next destroy call.
  if (!m_CallQuotePane->Create(nullptr, "", kBandStyle, CRect(), this, kCallQuotePaneId))
    return FALSE;
  if (COptionModeData* settings = GetOptionModeData())
    if (IOptionQuotePane* pane = QuotePaneOf(m_CallQuotePane)) {
      pane->SetFonts(settings->GetFontSize(), settings->GetTextFontFace(),
                     settings->GetDigitFontFace());
      pane->RefreshSettings();
    }
  return TRUE;
}

BOOL COptionPaneWnd::CreatePutQuotePane() {
  DestroyPutQuotePane();
  CObject* object = CRuntimeClass::CreateObject(IOptionQuotePane::kPutPaneClass);
  m_PutQuotePane = dynamic_cast<CWnd*>(object);
  if (!m_PutQuotePane) {
    delete object;
    return FALSE;
  }
  if (!m_PutQuotePane->Create(nullptr, "", kBandStyle, CRect(), this, kPutQuotePaneId))
    return FALSE;
  if (COptionModeData* settings = GetOptionModeData())
    if (IOptionQuotePane* pane = QuotePaneOf(m_PutQuotePane)) {
      pane->SetFonts(settings->GetFontSize(), settings->GetTextFontFace(),
                     settings->GetDigitFontFace());
      pane->RefreshSettings();
    }
  return TRUE;
}

BOOL COptionPaneWnd::CreateContractWnd() {
  DestroyContractWnd();
  m_ContractWnd = new COptCallPutContractWnd;
  if (!m_ContractWnd->Create(nullptr, "", kBandStyle, CRect(), this, kContractWndId)) return FALSE;
  if (COptionModeData* settings = GetOptionModeData()) {
    // Either font may be missing from the settings. The contract window is then handed a null font
    // for that kind, while the other kind is still set.
    CFontRef* label = settings->GetFont(kContractLabelFont);
    CFontRef* value = settings->GetFont(kContractValueFont);
    m_ContractWnd->SetFonts(label ? label->GetFont() : nullptr, value ? value->GetFont() : nullptr);
    m_ContractWnd->Initialise();
  }
  return TRUE;
}

void COptionPaneWnd::DestroyCallQuotePane() { DestroyOwned(m_CallQuotePane); }
void COptionPaneWnd::DestroyPutQuotePane() { DestroyOwned(m_PutQuotePane); }

// DestroyOwned needs a CWnd*&, to which a pointer of the derived type cannot bind. A local copy is
// passed instead, so the member has to be nulled by hand.
void COptionPaneWnd::DestroyContractWnd() {
  CWnd* wnd = m_ContractWnd;
  DestroyOwned(wnd);
  m_ContractWnd = nullptr;
}

// Brings the existing windows in line with the settings and can be called repeatedly: what is no
// longer wanted is destroyed, what is missing is made, and the rest stays untouched. Type 1 wants
// both panes, 2 the call pane, 3 the put pane, and 4 has no band at all.
void COptionPaneWnd::CreateQuotePanes() {
  COptionModeData* settings = GetOptionModeData();
  // A stored type outside 1 to 4 is pulled to the nearest end: 0 becomes 1 and 7 becomes 4, which
  // switches the band off.
  const int type = settings ? std::clamp(settings->m_nShowType, 1, 4) : m_ShowType;
  const bool on = settings && settings->m_nShowQuote != 0 && type != 4;
  const bool wantCall = on && (type == 1 || type == 2);
  const bool wantPut = on && (type == 1 || type == 3);
  if (!wantCall) DestroyCallQuotePane();
  else if (!m_CallQuotePane) CreateCallQuotePane();
  if (!wantPut) DestroyPutQuotePane();
  else if (!m_PutQuotePane) CreatePutQuotePane();
  if (!on) DestroyContractWnd();
  else if (!m_ContractWnd) CreateContractWnd();
}

void COptionPaneWnd::DestroyQuotePanes() {
  DestroyCallQuotePane();
  DestroyPutQuotePane();
  DestroyContractWnd();
  m_CallBandRect.SetRectEmpty();
  m_ContractBandRect.SetRectEmpty();
  m_PutBandRect.SetRectEmpty();
}

// ---- What the band shows ----

namespace {

// The message carries a bare pointer into id. That works because SendMessage returns only after
// the handler has run; a posted message could arrive when the string is gone.
void SendToQuotePane(CWnd* pane, const std::string& id) {
  if (HasWindow(pane)) pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(id.c_str()), 0);
}

// An empty id travels as a null pointer, not as an empty string, and the message number is
// repeated in the last parameter.
void SendToContractWnd(COptCallPutContractWnd* wnd, UINT message, const std::string& id) {
  if (HasWindow(wnd))
    wnd->SendMessage(message, reinterpret_cast<WPARAM>(id.empty() ? nullptr : id.c_str()), message);
}

const OptionContract* FirstContract(const std::vector<OptionContract*>& rows) {
  for (const OptionContract* c : rows)
    if (c && !c->IsPlaceholder()) return c;
  return nullptr;
}

}  // namespace

// Picks the first real contract on each side separately, so the two need not share a row: with
// calls {placeholder, C2} and puts {P1, P2} the pair is C2 and P1. The choice is written to the
// settings, where ShowStoredPair finds it next time.
void COptionPaneWnd::SendPairToQuotePanes(BOOL bCall, BOOL bPut) {
  COptionModeData* settings = GetOptionModeData();
  if (!m_ShowQuote || !settings || !m_Series) return;
  if (bCall)
    if (const OptionContract* c = FirstContract(m_Series->calls)) {
      settings->SetCallProdID(c->symbolId);
      SendToQuotePane(m_CallQuotePane, c->symbolId);
      SendToContractWnd(m_ContractWnd, QOM_CONTRACT_CALL_ID, c->symbolId);
    }
  if (bPut)
    if (const OptionContract* c = FirstContract(m_Series->puts)) {
      settings->SetPutProdID(c->symbolId);
      SendToQuotePane(m_PutQuotePane, c->symbolId);
      SendToContractWnd(m_ContractWnd, QOM_CONTRACT_PUT_ID, c->symbolId);
    }
}

void COptionPaneWnd::ShowStoredPair() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  const std::string call = settings->GetCallProdID();
  const std::string put = settings->GetPutProdID();
  if (call.empty() && put.empty()) {
    SendPairToQuotePanes(TRUE, TRUE);
    return;
  }
  if (!m_ShowQuote) return;
  // An empty id counts as not kept. If the stored call still fits but the put does not, the call
  // is sent as it is and only the put is replaced by the first one of the current series.
  const bool callKept = BelongsToProduct(call);
  const bool putKept = BelongsToProduct(put);
  if (callKept) {
    SendToQuotePane(m_CallQuotePane, call);
    SendToContractWnd(m_ContractWnd, QOM_CONTRACT_CALL_ID, call);
  }
  if (putKept) {
    SendToQuotePane(m_PutQuotePane, put);
    SendToContractWnd(m_ContractWnd, QOM_CONTRACT_PUT_ID, put);
  }
  if (!callKept || !putKept) SendPairToQuotePanes(!callKept, !putKept);
}

// While symbols are subscribed, the list of visible symbols alone decides. Before that, the part
// of the product id ahead of its dot must begin the symbol: product "ABC.X" gives "ABC", which
// matches "abc123" but not "ABD123".
BOOL COptionPaneWnd::BelongsToProduct(const std::string& symbol) const {
  if (symbol.empty()) return FALSE;
  if (!m_VisibleSymbols.empty())
    return std::any_of(m_VisibleSymbols.begin(), m_VisibleSymbols.end(),
                       [&](const std::string& s) { return SameText(s, symbol); });
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return FALSE;
  std::string product;
  settings->GetSymbolID(product);
  const size_t dot = product.find('.');
  if (dot == std::string::npos || dot == 0 || symbol.size() < dot) return FALSE;
  return SameText(symbol.substr(0, dot), product.substr(0, dot));
}

// An empty id leaves the stored one alone but is still sent, so that side's pane receives an empty
// text and the contract window a null pointer.
void COptionPaneWnd::SelectPairByIds(const std::string& callId, const std::string& putId) {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || !m_ShowQuote) return;
  if (!callId.empty()) settings->SetCallProdID(callId);
  if (!putId.empty()) settings->SetPutProdID(putId);
  if (m_ShowType == 1 || m_ShowType == 2) {
    SendToQuotePane(m_CallQuotePane, callId);
    SendToContractWnd(m_ContractWnd, QOM_CONTRACT_CALL_ID, callId);
  }
  if (m_ShowType == 1 || m_ShowType == 3) {
    SendToQuotePane(m_PutQuotePane, putId);
    SendToContractWnd(m_ContractWnd, QOM_CONTRACT_PUT_ID, putId);
  }
}

void COptionPaneWnd::ReloadQuotePanes() {
  if (!m_ShowQuote) return;
  if ((m_ShowType == 1 || m_ShowType == 2) && HasWindow(m_CallQuotePane))
    m_CallQuotePane->SendMessage(QOM_RELOAD_DATA, 0, 0);
  if ((m_ShowType == 1 || m_ShowType == 3) && HasWindow(m_PutQuotePane))
    m_PutQuotePane->SendMessage(QOM_RELOAD_DATA, 0, 0);
  if (HasWindow(m_ContractWnd)) m_ContractWnd->SendMessage(QOM_RELOAD_DATA, 0, 0);
}

void COptionPaneWnd::ApplyQuotePaneFonts() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings || !m_CallQuotePane || !m_PutQuotePane || !m_ContractWnd) return;
  for (CWnd* wnd : {m_CallQuotePane, m_PutQuotePane})
    if (IOptionQuotePane* pane = QuotePaneOf(wnd))
      pane->SetFonts(settings->GetFontSize(), settings->GetTextFontFace(),
                     settings->GetDigitFontFace());
  CFontRef* label = settings->GetFont(kContractLabelFont);
  CFontRef* value = settings->GetFont(kContractValueFont);
  m_ContractWnd->SetFonts(label ? label->GetFont() : nullptr, value ? value->GetFont() : nullptr);
}

void COptionPaneWnd::SetContractWndShowType() {
  if (m_ShowQuote && m_ShowType != 4 && m_ContractWnd) m_ContractWnd->SetLayout(m_ShowType);
}

// ---- The separator and the band's layout ----

void COptionPaneWnd::LoadSeparator() {
  COptionModeData* settings = GetOptionModeData();
  m_SeparatorRect = settings ? settings->GetSeparator() : CRect();
  if (m_SeparatorRect.IsRectEmpty()) DefaultSeparator();
}

void COptionPaneWnd::DefaultSeparator() {
  CRect client;
  GetClientRect(&client);
  m_SeparatorRect = optionband::DefaultSeparator(client);
}

// content is both input and result: the caller passes the whole area and gets back what LayoutBand
// leaves beside the band. The three band rectangles are stored in every case, even when no band is
// shown.
void COptionPaneWnd::LayoutQuotePanes(CRect& content) {
  optionband::BandInput in;
  in.content = content;
  in.separator = m_SeparatorRect;
  in.showType = m_ShowType;
  in.showQuote = m_ShowQuote;
  in.columnHeader = m_ColumnHeaderHeight;
  in.headerBand = m_HeaderRect.Height();
  const optionband::BandLayout out = optionband::LayoutBand(in);
  m_CallBandRect = out.call;
  m_ContractBandRect = out.contract;
  m_PutBandRect = out.put;
  // Without a band, the separator, its ratio and content keep their former values, so the place of
  // the separator is still there when the band returns.
  if (!m_ShowQuote || m_ShowType == 4) return;
  m_SeparatorRatio = out.ratio;
  m_SeparatorRect = out.separator;
  content = out.content;
  // A single pane always takes the first rectangle, so in type 3 the put pane sits in
  // m_CallBandRect. m_PutBandRect places a pane only in type 1.
  CWnd* side = m_ShowType == 3 ? m_PutQuotePane : m_CallQuotePane;
  if (HasWindow(side)) {
    side->MoveWindow(&m_CallBandRect, TRUE);
    side->ShowWindow(SW_SHOW);
  }
  if (HasWindow(m_ContractWnd)) {
    m_ContractWnd->MoveWindow(&m_ContractBandRect, TRUE);
    m_ContractWnd->ShowWindow(SW_SHOW);
  }
  if (m_ShowType == 1 && HasWindow(m_PutQuotePane)) {
    m_PutQuotePane->MoveWindow(&m_PutBandRect, TRUE);
    m_PutQuotePane->ShowWindow(SW_SHOW);
  }
}

// ---- The settings sheet ----

BOOL COptionPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // In MFC-style routing a non-null pHandlerInfo only asks who would handle the command, so the
  // board acts on it only when the pointer is null. What it does not take goes on to the base
  // class.
  if (!pHandlerInfo && OnBoardCmdMsg(nID, nCode, pExtra)) return TRUE;
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
