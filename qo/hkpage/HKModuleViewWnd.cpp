#include "qo/hkpage/HKModuleViewWnd.h"

#include <algorithm>

#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/DocUrl.h"
#include "qo/document/qoDoc.h"
#include "qo/hkpage/HKPageLayout.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickTSBaseModuleWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/Menu.h"
#include "win/RuntimeClass.h"
#include "toolkit/CommandBars.h"

IMPLEMENT_DYNCREATE(CHKModuleViewWnd, CChildViewWnd)

namespace {

constexpr int kHmvSlotBackground = 20;
constexpr int kHmvSlotText = 21;
constexpr int kTitleLeft = 3;
constexpr const char* kHeaderClasses[CHKModuleViewWnd::kHeaderCount] = {"CTickStockIndexWnd",
                                                                        "CTickIndustryWnd"};
constexpr UINT kCmdAddToList = 6118;
constexpr UINT kCmdRefresh = 6203;
constexpr UINT kCmdPrevious = 6204;
constexpr UINT kCmdNext = 6205;
constexpr UINT kCmdFontLarger = 6105;
constexpr UINT kCmdFontSmaller = 6106;
constexpr UINT kCmdFontDefault = 6107;
constexpr UINT kCmdOpenPageF7 = 6477;
constexpr UINT kCmdOpenPageF8 = 6478;
// The drawing-tool choices, tool id = command - kCmdFirstTool.
constexpr UINT kCmdFirstTool = 6231;
constexpr UINT kCmdLastTool = 6245;
constexpr UINT kCmdInspector = 6244;

// The typed codes of table 4 that choose a tool, as on a tick pane: 71 the selection, 79 the
// crosshair.
constexpr int kToolCodeTable = 4;
struct ToolCode {
  int nNumber;
  UINT nCommand;
};
constexpr ToolCode kToolCodes[] = {{71, kCmdFirstTool}, {79, kCmdInspector}};

// The font choice of a settings object: its size and both faces.
void CopyFontChoice(const CModeData& from, CFontSizeSetting* to) {
  to->SetSize(from.GetFontSize());
  to->SetTextFace(from.GetTextFontFace());
  to->SetDigitFace(from.GetDigitFontFace());
}

void CopyFontChoice(const CModeData& from, CModeData* to) {
  to->SetFontSize(from.GetFontSize());
  to->SetTextFontFace(from.GetTextFontFace());
  to->SetDigitFontFace(from.GetDigitFontFace());
}

}  // namespace

CHKModuleViewWnd::CHKModuleViewWnd() = default;
CHKModuleViewWnd::~CHKModuleViewWnd() = default;

CTickChildWnd* CHKModuleViewWnd::GetHeaderWnd(int nIndex) const {
  return nIndex >= 0 && nIndex < kHeaderCount ? m_pHeaderWnd[nIndex].get() : nullptr;
}

CDC* CHKModuleViewWnd::GetPaneBufferDC(int cx, int cy, BOOL bForce) {
  return CMemDCBuffer::GetShared().GetDC(cx, cy, bForce);
}

ITickPaneHost* CHKModuleViewWnd::GetHostPane() const {
  for (CWnd* up = GetParent(); up; up = up->GetParent())
    if (auto* host = dynamic_cast<ITickPaneHost*>(up)) return host;
  return nullptr;
}

CStockKey* CHKModuleViewWnd::GetHostKey() const {
  if (!m_pHostKey) return nullptr;
  ITickPaneHost* pane = GetHostPane();
  return pane ? pane->GetStockKey() : m_pHostKey;
}

CColorScheme* CHKModuleViewWnd::GetColorTable() const {
  if (CColorScheme* colors = pane::shared::ColorsOf(this)) return colors;
  ITickPaneHost* host = GetHostPane();
  return host ? host->GetPaneColorScheme() : nullptr;
}

// ---- Geometry ----

int CHKModuleViewWnd::GetHeaderFontHeight() {
  CFontRef* font = nullptr;
  ITickPaneHost* pane = m_pHostKey ? GetHostPane() : nullptr;
  if (CTickModeData* hosted = pane ? pane->GetTickModeData() : nullptr)
    font = hosted->GetLargerFont(0);
  else
    font = m_FontSetting.GetFont(0);
  return font ? font->GetHeight() : 0;
}

CRect CHKModuleViewWnd::GetHeaderRect() {
  CRect client;
  GetClientRect(&client);
  return CRect(0, 0, client.Width(), 2 * GetHeaderFontHeight());
}

CRect CHKModuleViewWnd::GetTitleArea() {
  CRect header = GetHeaderRect();
  header.right = header.Width() / 4;
  return header;
}

CRect CHKModuleViewWnd::GetTitleLinkRect() {
  CRect header = GetHeaderRect();
  CTickModeData* settings = m_Page.GetSafeHwnd() ? m_Page.GetTickModeData() : nullptr;
  CFontRef* font = settings ? settings->GetLargerFont(0) : nullptr;
  if (!font) return header;
  std::string id, title;
  settings->GetSymbolID(id);
  GetSymbolDisplayName(title, id, std::string(), FALSE);
  CClientDC dc(this);
  CSize size;
  font->GetTextExtent(size, &dc, title);
  const int right = std::min(kTitleLeft + size.cx, kTitleLeft + header.Width() / 4);
  return CRect(kTitleLeft, header.top, right, header.bottom);
}

void CHKModuleViewWnd::PlaceHeaders() {
  const CRect header = GetHeaderRect();
  const int q = header.Width() / 4;
  const CRect places[kHeaderCount] = {CRect(q, 0, 2 * q, header.bottom),
                                      CRect(2 * q, 0, header.right, header.bottom)};
  for (int i = 0; i < kHeaderCount; ++i)
    if (m_pHeaderWnd[i] && m_pHeaderWnd[i]->GetSafeHwnd())
      m_pHeaderWnd[i]->MoveWindow(&places[i], TRUE);
  CRect client;
  GetClientRect(&client);
  if (m_Page.GetSafeHwnd())
    m_Page.MoveWindow(0, header.bottom, client.Width(),
                      std::max(0, client.Height() - header.bottom), TRUE);
}

// ---- The view ----

int CHKModuleViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (!GetColorTable()) return -1;
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_Page.SetModuleView(this);
  if (!m_Page.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                     kPageId)) {
    if (m_Page.GetSafeHwnd()) m_Page.DestroyWindow();
    return -1;
  }
  for (int i = 0; i < kHeaderCount; ++i) {
    CRuntimeClass* cls = CRuntimeClass::FromName(kHeaderClasses[i]);
    CObject* object = cls && cls->m_pfnCreateObject ? cls->CreateObject() : nullptr;
    auto* child = dynamic_cast<CTickChildWnd*>(object);
    if (!child) {
      delete object;
      continue;  // a header the program does not have stays empty
    }
    m_pHeaderWnd[i].reset(child);
    child->SetParentPane(this);
    if (!child->CreateChild(this, i)) m_pHeaderWnd[i].reset();
  }
  if (CqoDoc* doc = GetDocument())
    m_bSetSymbolToDoc = doc->GetUrl().GetText().find(hkpage::kSetSymbolToDoc) != std::string::npos;
  return 0;
}

void CHKModuleViewWnd::OnDestroy() {
  if (m_Page.GetSafeHwnd()) m_Page.DestroyWindow();
  for (auto& header : m_pHeaderWnd) {
    if (header && header->GetSafeHwnd()) header->DestroyWindow();
    header.reset();
  }
  m_pHostKey = nullptr;
  CChildViewWnd::OnDestroy();
}

void CHKModuleViewWnd::InitView() {
  // A tick pane's module window makes the view by class name and cannot hand it the key: the
  // view takes its pane's.
  if (!m_pHostKey)
    if (ITickPaneHost* host = GetHostPane()) m_pHostKey = host->GetStockKey();
  ITickPaneHost* pane = m_pHostKey ? GetHostPane() : nullptr;
  if (CTickModeData* hosted = pane ? pane->GetTickModeData() : nullptr)
    CopyFontChoice(*hosted, &m_FontSetting);
  else
    m_FontSetting.ResetSize();
  if (CTickModeData* settings = m_Page.GetTickModeData())
    settings->SetFontSize(*m_FontSetting.GetSize());
  m_Page.SetModuleView(this);
  PlaceHeaders();
  m_Page.SetNeedUpdate();
  PlaceHeaders();
  for (auto& header : m_pHeaderWnd)
    if (header && header->GetSafeHwnd()) header->OnActivate(TRUE);
  ShowPage(IsPageSymbol());
  m_bInitialised = TRUE;
  Invalidate();
}

int CHKModuleViewWnd::OnShowView(BOOL bShow) {
  m_Page.SetActive(bShow);
  int result = 1;
  for (auto& header : m_pHeaderWnd)
    if (header && header->GetSafeHwnd()) header->OnActivate(bShow);
  return result;
}

int CHKModuleViewWnd::GetActiveSymbol(std::string& text) {
  text.clear();
  CTickModeData* settings = m_Page.GetTickModeData();
  if (!settings) return FALSE;
  settings->GetSymbolID(text);
  return text.empty() ? FALSE : TRUE;
}

BOOL CHKModuleViewWnd::IsPageSymbol() {
  CStockKey* key = m_Page.GetSafeHwnd() ? m_Page.GetStockKey() : nullptr;
  if (key && hkpage::IsHKModuleSymbol(key->GetSymbolType(), key->GetSubType())) return TRUE;
  if (auto* tool =
          dynamic_cast<CToolPaneBase*>(m_Page.GetSafeHwnd() ? m_Page.GetToolChild() : nullptr))
    tool->CancelToolDrag();
  return FALSE;
}

void CHKModuleViewWnd::ShowPage(BOOL bShow) {
  if (m_Page.GetSafeHwnd()) {
    m_Page.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    m_Page.EnableWindow(bShow);
  }
  for (auto& header : m_pHeaderWnd)
    if (header && header->GetSafeHwnd()) header->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CHKModuleViewWnd::GetDocumentListID(CListID* pOut) const {
  CqoDoc* doc = GetDocument();
  if (!doc || !pOut) return FALSE;
  const std::string id = hkpage::AddressListID(doc->GetUrl().GetText());
  if (id.empty()) return FALSE;
  pOut->FromStringForList(id);
  return TRUE;
}

CListID* CHKModuleViewWnd::GetListID(const CStockList* pList, CListID* pOut) {
  if (!pList || !pOut) return nullptr;
  *pOut = pList->GetListID();
  return pOut;
}

std::string CHKModuleViewWnd::GetDocumentSymbolAfterPG() const {
  CqoDoc* doc = GetDocument();
  return doc ? hkpage::QuerySymbolAfterPG(doc->GetUrl().GetQuery()) : std::string();
}

void CHKModuleViewWnd::ReplaceDocumentSymbol(const std::string& symbol, BOOL bFromPG) {
  CqoDoc* doc = GetDocument();
  if (!doc) return;
  const std::string current = bFromPG ? GetDocumentSymbolAfterPG() : m_Page.GetDocumentSymbol();
  CDocUrl url;
  if (!url.Parse(hkpage::ReplaceAll(doc->GetUrl().GetText(), current, symbol))) return;
  url.SetExtra(doc->GetUrl().GetExtra());
  doc->SetUrl(url);
  doc->AddToRecentList();
}

void CHKModuleViewWnd::GetStateText(std::string& text) {
  text = m_Page.GetSafeHwnd() ? m_Page.GetTabStateText() : std::string();
}

void CHKModuleViewWnd::StepSymbol(BOOL bNext) {
  CListID id;
  if (!GetDocumentListID(&id)) return;
  IStockMgrService* service = pane::shared::Service();
  CStockList* list = nullptr;
  if (service) service->CreateStockList(&id, &list, 1);
  const std::string current = GetDocumentSymbolAfterPG();
  std::string next;
  if (list && !current.empty() && list->GetCount() > 0)
    next = CTickPaneWnd::NextSymbolInList(list, current, bNext);
  if (list) list->Release();
  if (next.empty()) return;
  ReplaceDocumentSymbol(next, FALSE);
  if (m_Page.GetSafeHwnd()) m_Page.CreateStockKey(next);
  SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(next.c_str()), 0);
}

void CHKModuleViewWnd::OnToolCommand(UINT nID) {
  auto* child =
      dynamic_cast<CToolPaneBase*>(m_Page.GetSafeHwnd() ? m_Page.GetToolChild() : nullptr);
  const int current = ChooseToolForChild(this, child, static_cast<int>(nID - kCmdFirstTool));
  // The crosshair chosen: the chart module shown puts it on its newest trade.
  if (nID == kCmdInspector && current == static_cast<int>(TOOL_ID_INSPECTOR))
    m_Page.SendMessage(QOM_DRAW_TOOL, TOOL_ID_INSPECTOR, 1);
}

int CHKModuleViewWnd::TranslateCode(const std::string& code) {
  if (!m_pToolCodes) {
    m_pToolCodes = std::make_unique<CFieldCodeMap>();
    m_pToolCodes->Fill(kToolCodeTable, GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0);
  }
  int number = 0;
  if (!m_pToolCodes->Lookup(code, &number)) return 0;
  for (const ToolCode& entry : kToolCodes)
    if (entry.nNumber == number) {
      OnToolCommand(entry.nCommand);
      return 1;
    }
  return 0;
}

// ---- Printing ----

void CHKModuleViewWnd::PrintInto(CDC* pDC, int nScale) {
  if (!pDC) return;
  DrawHeader(pDC);
  if (!IsPageSymbol()) {
    DrawNotice(pDC);
    DrawHeader(pDC);
    return;
  }
  CRect view;
  GetWindowRect(&view);
  auto printAt = [&](CWnd* wnd, auto print) {
    CRect rc;
    wnd->GetWindowRect(&rc);
    const CPoint shift((rc.left - view.left) * nScale, (rc.top - view.top) * nScale);
    pDC->OffsetViewportOrg(shift.x, shift.y);
    print();
    pDC->OffsetViewportOrg(-shift.x, -shift.y);
  };
  for (auto& header : m_pHeaderWnd)
    if (header && header->GetSafeHwnd())
      printAt(header.get(), [&] { header->FillBackground(pDC, nScale); });
  if (m_Page.GetSafeHwnd()) printAt(&m_Page, [&] { m_Page.PrintDraw(pDC, nScale); });
}

void CHKModuleViewWnd::PrintView(CDC* pDC, int /*nScope*/, int nOrientation, CPrintInfo* pInfo) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return;
  const CTSModulePrintPlace place = TSModulePrintPlace(
      pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES), w, h, nOrientation);
  PrintModulePageBands(pDC, pInfo, w, h, GetMainFrameWnd(), GetColorTable());
  const int oldMode = pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(place.nScale * w, place.nScale * h);
  const CPoint oldOrg = pDC->OffsetViewportOrg(place.x, place.y);
  PrintInto(pDC, place.nScale);
  pDC->SetViewportOrg(oldOrg);
  pDC->SetMapMode(oldMode);
}

// ---- Messages ----

void CHKModuleViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_bInitialised) return;
  PlaceHeaders();
  CRect area = GetTitleArea();
  InvalidateRect(&area, TRUE);
}

void CHKModuleViewWnd::DrawHeader(CDC* pDC) {
  CColorScheme* colors = GetColorTable();
  CTickModeData* settings = m_Page.GetSafeHwnd() ? m_Page.GetTickModeData() : nullptr;
  if (!pDC || !colors || !settings) return;
  CFontRef* font = settings->GetLargerFont(0);
  if (!font) return;
  const CRect header = GetHeaderRect();
  pDC->FillSolidRect(&header, colors->GetColor(kHmvSlotBackground));
  std::string id, title;
  settings->GetSymbolID(id);
  GetSymbolDisplayName(title, id, std::string(), FALSE);
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  const COLORREF color = GetSymbolColor(id, colors);
  const COLORREF oldColor = pDC->SetTextColor(color);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect link = GetTitleLinkRect();
  pDC->DrawText(title, &link, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (m_bHover) {
    const int y =
        std::min(link.top + font->GetHeight() / 2 + link.Height() / 2 + 1, link.bottom - 1);
    CPen pen(PS_SOLID, 1, color);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(link.left, y);
    pDC->LineTo(link.right, y);
    pDC->SelectObject(oldPen);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
  pDC->SelectObject(oldFont);
}

void CHKModuleViewWnd::DrawNotice(CDC* pDC) {
  CColorScheme* colors = GetColorTable();
  if (!pDC || !colors) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, colors->GetColor(kHmvSlotBackground));
  // Under the header strip, which keeps the symbol's name.
  client.top = std::min(client.bottom, GetHeaderRect().bottom);
  CTickModeData* settings = m_Page.GetTickModeData();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  CFont* oldFont = font ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldColor = pDC->SetTextColor(colors->GetColor(kHmvSlotText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(win::LoadStringText(kNoticeText), &client, DT_CENTER);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CHKModuleViewWnd::OnPaint() {
  CPaintDC dc(this);
  const BOOL page = IsPageSymbol();
  if (!page) DrawNotice(&dc);
  DrawHeader(&dc);
}

BOOL CHKModuleViewWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  if (!arrow) return CChildViewWnd::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(arrow);
  if (pWnd == this) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CheckHover(point);
  }
  return TRUE;
}

void CHKModuleViewWnd::CheckHover(CPoint point) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 1};
  TrackMouseEvent(&track);
  const BOOL hover = m_Page.GetStockKey() && GetTitleLinkRect().PtInRect(point) ? TRUE : FALSE;
  if (hover == m_bHover) return;
  m_bHover = hover;
  CRect link = GetTitleLinkRect();
  InvalidateRect(&link, TRUE);
  UpdateWindow();
}

void CHKModuleViewWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CheckHover(point);
  CChildViewWnd::OnMouseMove(nFlags, point);
}

void CHKModuleViewWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  ITickPaneHost* host = GetHostPane();
  if (ITickPaneHost* pane = host)
    if (CWnd* tool = pane->GetToolChild()) {
      if (auto* toolPane = dynamic_cast<CToolPaneBase*>(tool)) toolPane->CancelToolDrag();
      tool->InvalidateRect(nullptr, FALSE);
      tool->UpdateWindow();
    }
  CChildViewWnd::OnLButtonDown(nFlags, point);
  CTickModeData* settings = m_Page.GetTickModeData();
  std::string symbol;
  if (settings) settings->GetSymbolID(symbol);
  if (!m_Page.GetStockKey() || symbol.empty() || !GetTitleLinkRect().PtInRect(point)) return;
  // A hosted view hands the symbol to its pane's page; a document's view to the symbol box.
  if (ITickPaneHost* pane = host) {
    pane->BroadcastPaneSymbol(symbol, FALSE, FALSE, std::string(), 0);
  } else if (CMainFrameHost* frame = pane::shared::MainFrameOf(this)) {
    frame->PutSymbolText(symbol, 0, 0, -1);
  }
}

void CHKModuleViewWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) {
  CPoint point = pos;
  ScreenToClient(&point);
  const CRect link = GetTitleLinkRect();
  CStockKey* key = m_Page.GetSafeHwnd() ? m_Page.GetStockKey() : nullptr;
  if (!link.PtInRect(point)) {
    TrackHostPaneMenu(pos);
    return;
  }
  if (!key) return;
  CMainFrameHost* frame = pane::shared::MainFrameOf(this);
  std::unique_ptr<CMenu> menu(frame ? frame->TrackSymbolMenu(key) : nullptr);
  if (menu) {
    if (!m_Page.GetStockList()) m_Page.CreateStockList();
    const CListID* list = m_Page.GetTickModeData()->GetListID(FALSE);
    m_Page.BroadcastSymbolAndList(key, list ? list->GetText() : std::string(),
                                  list ? list->GetType() : 0, std::string());
  } else {
    // A kind of symbol without a menu of its own still offers the list item, as the tick
    // pane's title does.
    menu = std::make_unique<CMenu>();
    if (!menu->CreatePopupMenu()) return;
  }
  m_Page.SetContextSymbolID(std::string());
  menu->AppendMenu(MF_STRING, kCmdAddToList, win::LoadStringText(kAddToListText).c_str());
  CPoint corner(link.left, link.bottom);
  ClientToScreen(&corner);
  CWnd* owner = GetOwnerMainFrame(this);
  const HWND self = GetSafeHwnd();
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                      corner.x, corner.y, owner ? owner : this);
  if (!::IsWindow(self) || !chosen) return;
  if (chosen == kCmdAddToList || !owner)
    SendMessage(WM_COMMAND, chosen, 0);
  else
    owner->SendMessage(WM_COMMAND, chosen, 0);
}

void CHKModuleViewWnd::TrackHostPaneMenu(CPoint pos) {
  // Only a view inside a tick pane has the pane's menu.
  ITickPaneHost* host = m_pHostKey ? GetHostPane() : nullptr;
  auto* pane = host ? dynamic_cast<CTickPaneWnd*>(host->GetHostWnd()) : nullptr;
  if (!pane || !pane->GetSafeHwnd()) return;
  CMenu menu;
  if (!menu.LoadMenu(CTickPaneWnd::kMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  // The pane's children it cannot show are left out, as on the pane's own menu.
  if (!popup || !pane->PreparePaneMenuItems(popup)) return;
  // The system-page item only on a system page, as on the pane's own menu.
  if (CPageViewWnd* view = pane->GetPageViewWnd()) view->TrimPaneMenu(popup);
  CWnd* owner = GetOwnerMainFrame(this);
  const HWND target = pane->GetSafeHwnd();
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                      pos.x, pos.y, owner ? owner : this);
  // The pane may have gone while the menu was up.
  if (chosen && ::IsWindow(target)) pane->SendMessage(WM_COMMAND, chosen, 0);
}

void CHKModuleViewWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  CChildViewWnd::OnKeyDown(nChar, 0, 0);
}

void CHKModuleViewWnd::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  CChildViewWnd::OnKeyUp(nChar, 0, 0);
}

LRESULT CHKModuleViewWnd::OnSymbolText(const char* pszSymbol) {
  if (!pszSymbol || !*pszSymbol) return 0;
  const std::string symbol = pszSymbol;
  ReplaceDocumentSymbol(symbol, TRUE);
  if (CTickModeData* settings = m_Page.GetTickModeData())
    settings->SetSymbolID(symbol, FALSE, TRUE);
  m_Page.SetSymbol(symbol, FALSE);
  ShowPage(IsPageSymbol());
  CRect area = GetTitleArea();
  InvalidateRect(&area, TRUE);
  Invalidate();
  return 0;
}

void CHKModuleViewWnd::RefreshFont() {
  ITickPaneHost* pane = m_pHostKey ? GetHostPane() : nullptr;
  CTickModeData* source = pane ? pane->GetTickModeData() : m_Page.GetTickModeData();
  if (source) CopyFontChoice(*source, &m_FontSetting);
  // A hosted page takes its pane's faces too, not only the size.
  if (pane && source)
    if (CTickModeData* settings = m_Page.GetTickModeData()) CopyFontChoice(*source, settings);
  PlaceHeaders();
  if (IsPageSymbol()) {
    for (auto& header : m_pHeaderWnd)
      if (header && header->GetSafeHwnd()) header->OnFontChanged();
    CRect area = GetTitleArea();
    InvalidateRect(&area, TRUE);
    m_Page.ApplyFontChange();
  } else {
    Invalidate();
  }
}

void CHKModuleViewWnd::OnFontCommand(UINT nID) {
  CTickModeData* settings = m_Page.GetTickModeData();
  if (!settings) return;
  BOOL changed = FALSE;
  if (nID == kCmdFontLarger) changed = settings->IncreaseFontSize();
  if (nID == kCmdFontSmaller) changed = settings->DecreaseFontSize();
  if (nID == kCmdFontDefault) changed = settings->ResetFontSize();
  if (changed) RefreshFont();
}

BOOL CHKModuleViewWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case kCmdAddToList:
      m_Page.AddSymbolToList();
      return TRUE;
    case kCmdPrevious:
    case kCmdNext:
      StepSymbol(id == kCmdNext);
      return TRUE;
    case kCmdFontLarger:
    case kCmdFontSmaller:
    case kCmdFontDefault:
      OnFontCommand(id);
      return TRUE;
    case kCmdOpenPageF7:
    case kCmdOpenPageF8: {
      std::string symbol;
      if (CTickModeData* settings = m_Page.GetTickModeData()) settings->GetSymbolID(symbol);
      if (CMainFrameHost* frame = pane::shared::MainFrameOf(this); frame && !symbol.empty())
        frame->OpenPageCommand(symbol, id == kCmdOpenPageF7 ? 1 : 0);
      return TRUE;
    }
    default:
      break;
  }
  if (id >= kCmdFirstTool && id <= kCmdLastTool) {
    OnToolCommand(id);
    return TRUE;
  }
  return CChildViewWnd::OnCommand(wParam, lParam);
}

BOOL CHKModuleViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    switch (nID) {
      case kCmdAddToList:
      case kCmdRefresh:
      case kCmdPrevious:
      case kCmdNext:
        ui->Enable(TRUE);
        return TRUE;
      case kCmdFontLarger:
      case kCmdFontSmaller:
        if (CTickModeData* settings = m_Page.GetTickModeData())
          settings->OnUpdateFontSize(ui);
        else
          ui->Enable(FALSE);
        return TRUE;
      default:
        break;
    }
    if (nID >= kCmdFirstTool && nID <= kCmdLastTool) {
      CMainFrameHost* frame = pane::shared::MainFrameOf(this);
      CToolMgr* mgr = frame ? frame->GetToolMgr() : nullptr;
      ui->SetCheck(mgr && mgr->GetCurrentToolId() + kCmdFirstTool == nID ? 1 : 0);
      // Only the page's chart modules take tools.
      auto* tool =
          dynamic_cast<CToolPaneBase*>(m_Page.GetSafeHwnd() ? m_Page.GetToolChild() : nullptr);
      ui->Enable(tool && tool->CanUseTool(static_cast<int>(nID - kCmdFirstTool)) ? TRUE : FALSE);
      return TRUE;
    }
  }
  if (nCode == CN_COMMAND && nID >= kCmdFirstTool && nID <= kCmdLastTool) {
    OnToolCommand(nID);
    return TRUE;
  }
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CHKModuleViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_SYMBOL_TEXT:
      *pResult = OnSymbolText(reinterpret_cast<const char*>(wParam));
      return TRUE;
    case QOM_DRAW_TOOL:
      *pResult = 1;
      return TRUE;
    case QOM_COLOR_CHANGED: {
      for (auto& header : m_pHeaderWnd)
        if (header && header->GetSafeHwnd()) header->OnColorChanged();
      CRect area = GetTitleArea();
      InvalidateRect(&area, TRUE);
      *pResult = 0;
      return TRUE;
    }
    case QOM_RELOAD_DATA:
      if (m_Page.GetSafeHwnd()) m_Page.ReloadData();
      *pResult = 1;
      return TRUE;
    case WM_MOUSELEAVE:
      if (m_bHover) {
        m_bHover = FALSE;
        CRect area = GetTitleArea();
        InvalidateRect(&area, TRUE);
        UpdateWindow();
      }
      *pResult = 1;
      return TRUE;
    default:
      break;
  }
  return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
}
