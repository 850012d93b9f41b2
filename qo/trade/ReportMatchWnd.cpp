/*
 * Drives a report grid from three streams that OnMessage hands out: quote notices, message notices
 * and query answers. StartReport builds the page chosen in the main frame, takes a message
 * reference on the view and sends kRequery. OnRequery empties the stores and starts a new query,
 * whose answer OnAnswer puts into m_orders before the layout refreshes the grid. A later notice
 * either starts over or queries from the status of the last answer. m_query holds the account and
 * that position, and m_hQuery names the single query whose answer is accepted.
 */
#include "qo/trade/ReportMatchWnd.h"

#include <algorithm>
#include <cstring>

#include "KELProxy/KELProxy.h"
#include "server/MVProxy2/MVProxy.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/MatchReportLayouts.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportViewBase.h"
#include "qoTrade/ReportImport.h"
#include "qoTrade/ReportOrders.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

namespace {

constexpr UINT kMatchReportAccountCaption = 50000;
// NMHDR codes are unsigned, so OnNotify casts them to int before it compares them with these
// negative values.
constexpr int kHeaderRightClick = -51;
constexpr int kItemClick = -54;
constexpr int kHeaderClick = -56;

// Null when the owner main frame is not a CMainFrameHost, so callers test the result before they
// use it.
CMainFrameHost* MatchWndFrameOf(CWnd* pWnd) {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
}

// Takes one area of nHeight from the top (or the bottom) of what is left; the area then loses
// nInset at its top and at its bottom.
CRect TakeMatchArea(CRect& left, int nHeight, bool bFromBottom, int nInset) {
  // With left at 0 to 100, nHeight 21 and nInset 5, the band taken from the top is 0 to 21, left
  // becomes 21 to 100 and the area returned is 5 to 16. The inset is part of the height taken, so
  // neighbouring areas keep a gap.
  CRect area = left;
  // A band that does not fit takes all that is left. Later calls then get an empty area, not one
  // with its bottom above its top.
  if (nHeight >= left.Height()) {
    left.top = left.bottom;
  } else if (bFromBottom) {
    area.top = left.bottom - nHeight;
    left.bottom = area.top;
  } else {
    area.bottom = left.top + nHeight;
    left.top = area.bottom;
  }
  area.top += nInset;
  area.bottom -= nInset;
  // An inset larger than half the band would turn the area inside out, so it collapses to zero
  // height.
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
}

}  // namespace

IMPLEMENT_DYNAMIC(CReportMatchWnd, CWnd)

CReportMatchWnd::CReportMatchWnd()
    : m_pLayout(std::make_shared<CMatchSortLayout>(m_control, m_fonts)),
      m_pColors(std::make_shared<CReportColorTable>()) {
  // Style 1 holds only until OnCreate reads the frame's colour set; no frame can be asked before
  // the window exists.
  m_pColors->SetStyle(1);
}

CReportMatchWnd::~CReportMatchWnd() {
  if (m_hQuery) {
    MVMCancel(m_hQuery);
    MVMRelease(m_hQuery);
  }
}

int CReportMatchWnd::NextMatchPage(int nPage) {
  static constexpr int kNext[] = {0, 2, 2, 3, 4, 5};
  // The second modulo keeps the index within 0 to 5 for negative pages too. Page 0 gives index 1
  // and so page 2, page 5 gives index 0 and so page 0, and -1 also gives page 0.
  const int nIndex = ((nPage + 1) % 6 + 6) % 6;
  return kNext[nIndex];
}

MatchWndAreas CReportMatchWnd::LayoutAreas(const CRect& client, int nTextHeight, int nTitleHeight) {
  MatchWndAreas areas;
  CRect left = client;
  left.DeflateRect(2, 2);
  const int m = nTextHeight / 2;
  areas.rcTitle = TakeMatchArea(left, m + nTitleHeight + 1, false, m / 2);
  areas.rcAccount = TakeMatchArea(left, m + nTextHeight + 1, false, m / 2);
  areas.rcSummary = TakeMatchArea(left, m + 2 * (nTextHeight + 1), true, m / 2);
  areas.rcGrid = left.Height() > 0 ? left : CRect();
  return areas;
}

CReportViewBase* CReportMatchWnd::GetView() const {
  // The parent can be asked for only while the window exists. A parent of another class gives null
  // as well.
  return m_hWnd ? DYNAMIC_DOWNCAST(CReportViewBase, GetParent()) : nullptr;
}

bool CReportMatchWnd::LoadReportAccount() {
  CReportViewBase* pView = GetView();
  if (!pView) return false;
  std::string name, server, account, password;
  pView->GetReportLoginInfo(name, server, account, password, 1);
  // The window needs the names only; the password goes no further.
  std::fill(password.begin(), password.end(), '\0');
  // Both names are needed before either is written, so a failed login leaves m_query as it was.
  if (server.empty() || account.empty()) return false;
  KELSetText(m_query.szMsgID, server);
  KELSetText(m_query.szMsgKey, account);
  return true;
}

void CReportMatchWnd::BuildFonts() {
  CReportViewBase* pView = GetView();
  if (!pView) return;
  std::string text, digit;
  pView->GetReportFontFaces(text, digit);
  const int nSize = pView->GetReportFontSize();
  CReportFontSetting fonts(text, digit, text, digit, nSize, nSize, nSize, nSize);
  // The swap changes the contents of m_fonts in place, and the old fonts go away with the local
  // object.
  m_fonts.swap(fonts);
}

void CReportMatchWnd::StartReport() {
  m_pool.Init("");
  BuildFonts();
  // A page that cannot be built ends the start here, with no message reference taken and no query
  // sent.
  if (!BuildReportPage()) return;
  if (CReportViewBase* pView = GetView()) pView->AddReportMessageRef(1);
  // The day's fills at once: a notice may not come until the next fill.
  SendMessage(kRequery, 0, 0);
}

bool CReportMatchWnd::BuildReportPage() {
  CMainFrameHost* pFrame = MatchWndFrameOf(this);
  // All conditions are tested before the grid is emptied, so a failed call leaves the current page
  // standing.
  if (!m_control.m_hWnd || !pFrame || !LoadReportAccount()) return false;
  m_control.ResetContent();
  int nPage = pFrame->GetMatchPage();
  ReportLayoutPtr pLayout = MakeMatchPageLayout(nPage, m_control, m_fonts);
  // When the stored page number yields no layout, page 0 is used and written back, so the frame
  // and the window agree on the page.
  if (!pLayout) {
    pLayout = MakeMatchPageLayout(0, m_control, m_fonts);
    pFrame->SetMatchPage(0);
  }
  m_pLayout = std::move(pLayout);
  // Drawing is off for both windows while columns, colours and rows change, which avoids flicker.
  // WM_SETREDRAW does not repaint when it is turned on again, hence the RedrawControl and
  // Invalidate below.
  SendMessage(WM_SETREDRAW, 0, 0);
  m_control.SendMessage(WM_SETREDRAW, 0, 0);
  m_pLayout->SetupControl();
  m_pLayout->ApplyColors(m_pColors);
  m_control.Populate();
  m_control.ExpandAll();
  Relayout();
  SendMessage(WM_SETREDRAW, 1, 0);
  m_control.SendMessage(WM_SETREDRAW, 1, 0);
  m_control.RedrawControl();
  Invalidate();
  return true;
}

void CReportMatchWnd::NextReportMode() {
  CMainFrameHost* pFrame = MatchWndFrameOf(this);
  if (!pFrame) return;
  // The page number is advanced in the frame first, because BuildReportPage reads it from there.
  // The rebuild empties the grid, so a new query has to fill it.
  pFrame->SetMatchPage(NextMatchPage(pFrame->GetMatchPage()));
  BuildReportPage();
  SendMessage(kRequery, 0, 0);
}

void CReportMatchWnd::Relayout() {
  CRect client;
  GetClientRect(&client);
  m_areas = LayoutAreas(client, m_helper.GetTextLineHeight(this, m_fonts),
                        m_helper.GetTitleLineHeight(this, m_fonts));
  if (m_control.m_hWnd) {
    m_control.MoveWindow(m_areas.rcGrid, TRUE);
    // Columns are fitted after the move, since their widths depend on the new width of the grid.
    m_control.FitColumns(TRUE, std::make_pair(-1, 10));
  }
  Invalidate();
}

void CReportMatchWnd::InvalidateAreas() {
  // The grid is left out because it is a child window that paints itself. FALSE skips the erase,
  // as OnPaint covers the whole client area.
  InvalidateRect(&m_areas.rcTitle, FALSE);
  InvalidateRect(&m_areas.rcAccount, FALSE);
  InvalidateRect(&m_areas.rcSummary, FALSE);
}

void CReportMatchWnd::ResetScroll() {
  // SB_BOTTOM with -1 is the pair OnScrolled also stores for a list at its end. OnAnswer hands it
  // to the layout's Refresh with the next rows.
  m_nScrollCode = SB_BOTTOM;
  m_nScrollPos = -1;
  if (m_control.m_hWnd) m_control.SetTopRow(0);
}

bool CReportMatchWnd::ClearReport() {
  if (m_hQuery) MVMCancel(m_hQuery);
  if (m_control.m_hWnd) m_control.ResetContent();
  m_pool.ClearPoolStockKey();
  m_orders.CleanGroupOrderMatchData();
  m_orders.CleanMsgData();
  m_orders.CleanMsgStatus(0);
  // This drops the account as well as the position, so notices for that account no longer match in
  // OnMessageNotice. BuildReportPage loads the account again.
  m_query = MSGParamQuery{};
  m_bPending = 0;
  ResetScroll();
  CReportViewBase* pView = GetView();
  // False tells the caller that there is no view or that the view did not release the reference;
  // the stores are empty by then in either case.
  if (!pView || !pView->RemoveReportMessageRef(1)) return false;
  if (m_control.m_hWnd) m_control.RedrawControl();
  InvalidateAreas();
  UpdateWindow();
  return true;
}

int CReportMatchWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The grid starts with an empty rectangle and gets its real place from Relayout. Returning -1
  // makes the creation of the whole window fail.
  if (!m_control.Create(0x50810000, CRect(), this, kGridId)) return -1;
  if (CMainFrameHost* pFrame = MatchWndFrameOf(this))
    m_pColors->SetStyle(pFrame->GetMatchColorSet());
  return 0;
}

void CReportMatchWnd::OnDestroy() {
  if (m_control.m_hWnd) m_control.ResetContent();
  // The view is reached through the parent window, so the reference is given back while this
  // window still has its handle.
  if (CReportViewBase* pView = GetView()) pView->RemoveReportMessageRef(1);
  CWnd::OnDestroy();
}

void CReportMatchWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its last areas, since there is nothing to divide.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  SendMessage(WM_SETREDRAW, 0, 0);
  if (m_control.m_hWnd) m_control.SendMessage(WM_SETREDRAW, 0, 0);
  Relayout();
  SendMessage(WM_SETREDRAW, 1, 0);
  if (m_control.m_hWnd) {
    m_control.SendMessage(WM_SETREDRAW, 1, 0);
    m_control.RedrawControl();
  }
  Invalidate();
}

void CReportMatchWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  // Everything is drawn into a bitmap and copied once at the end. The window skips background
  // erasing, so the fill below must cover the whole client rectangle.
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&paint) ||
      !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
    return;
  CBitmap* pOldBitmap = mem.SelectObject(&bitmap);
  const COLORREF back = m_pColors->GetColor(CReportColorTable::kBackground);
  mem.FillSolidRect(&client, back);
  if (m_control.m_hWnd)
    if (CXTPReportPaintManager* pPaint = m_control.GetPaintManager())
      pPaint->m_clrControlBack.SetCustomValue(back);
  mem.SetBkMode(TRANSPARENT);
  CFont* pOldFont = nullptr;
  if (CFont* pTitle = m_fonts.GetTitleTextFont()) pOldFont = mem.SelectObject(pTitle);
  mem.SetTextColor(m_pColors->GetColor(CReportColorTable::kText));
  const std::string page = m_control.m_hWnd ? m_helper.FormatPageText(&m_control) : std::string();
  CRect title = m_areas.rcTitle;
  // The page text is measured in the title font, and the title gives up that width at its right so
  // the two do not overlap.
  title.right -= mem.GetTextExtent(page).cx;
  mem.DrawText(m_pLayout->GetTitle(), &title, DT_SINGLELINE | DT_VCENTER);
  CRect pageArea = m_areas.rcTitle;
  mem.DrawText(page, &pageArea, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (pOldFont) mem.SelectObject(pOldFont);
  m_accountBox.SetShape(1, 1, 1);
  const std::vector<std::string> account = {
      std::string(m_query.szMsgID, strnlen(m_query.szMsgID, sizeof m_query.szMsgID)) + " - " +
      std::string(m_query.szMsgKey, strnlen(m_query.szMsgKey, sizeof m_query.szMsgKey))};
  const std::vector<COLORREF> colors = {m_pColors->GetColor(169)};
  m_accountBox.SetTexts(account, nullptr, &colors);
  m_accountBox.Draw(m_areas.rcAccount.left, m_areas.rcAccount.top, m_areas.rcAccount.right,
                    m_areas.rcAccount.bottom, &mem, m_fonts.GetTextFont(), m_fonts.GetDigitFont(),
                    kMatchReportAccountCaption);
  m_helper.DrawMatchSummary(&mem, m_pLayout.get(), &m_accountBox, &m_orders, m_areas.rcSummary,
                            m_pColors, m_fonts);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the memory DC, and GDI cannot delete a bitmap that is still
  // selected, so the old one goes back first.
  mem.SelectObject(pOldBitmap);
}

void CReportMatchWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendReportScrollKey(&m_control, nChar);
  // Scrolling can change the page text, which is drawn in the title area and not by the grid.
  InvalidateRect(&m_areas.rcTitle, FALSE);
  InvalidateRect(&m_areas.rcAccount, FALSE);
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportMatchWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!m_control.m_hWnd) return;
  // Only the two thumb codes carry a position in the high word; for the others nPos is left out.
  const WPARAM wParam =
      nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK ? MAKEWPARAM(nSBCode, nPos) : nSBCode;
  // The scroll bar comes as the window the message named.
  const HWND hBar = pScrollBar ? reinterpret_cast<CWnd*>(pScrollBar)->GetSafeHwnd() : nullptr;
  m_control.SendMessage(WM_VSCROLL, wParam, reinterpret_cast<LPARAM>(hBar));
}

BOOL CReportMatchWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (!pHeader || pHeader->idFrom != kGridId) return CWnd::OnNotify(wParam, lParam, pResult);
  const int nCode = static_cast<int>(pHeader->code);
  if (nCode == kHeaderRightClick || nCode == static_cast<int>(NM_RCLICK)) {
    // The menu leaves -1 when it did not answer; every answer but 0 changed a column.
    LRESULT result = -1;
    m_helper.ShowColumnMenu(reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam), &result,
                            &m_control, {});
    if (result != 0) m_pLayout->SaveLayout();
    return TRUE;
  }
  if (nCode == kItemClick) {
    const auto* pItem = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (pItem->pRow && pItem->nHyperlink >= 0) {
      // The cast gives null for rows of another record class, and such a click is taken without
      // any action.
      auto* pRec = dynamic_cast<CAuthMatchReportRec*>(pItem->pRow->GetRecord());
      if (CStockAttr* pAttr = pRec ? pRec->GetStockAttr() : nullptr) {
        std::string id;
        pAttr->GetID(id);
        if (!id.empty() && GetParent())
          GetParent()->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(id.c_str()), 0);
      }
    }
    return TRUE;
  }
  if (nCode == kHeaderClick) {
    // A click on a header can change the sort order, which is stored with the columns.
    m_pLayout->SaveLayout();
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CReportMatchWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (nID < CReportViewBase::kFontLarger || nID > CReportViewBase::kFontDefault)
    return CWnd::OnCommand(wParam, lParam);
  if (!m_control.m_hWnd) return TRUE;
  // The fonts are read again from the view and then put into the grid's paint manager, which holds
  // its own copies for captions and text.
  BuildFonts();
  CXTPReportPaintManager* pPaint = m_control.GetPaintManager();
  CFont* pFont = m_fonts.GetTextFont();
  if (!pPaint || !pFont) return TRUE;
  LOGFONT lf{};
  pFont->GetLogFont(&lf);
  pPaint->SetCaptionFont(lf);
  pPaint->SetTextFont(lf);
  CRect client;
  GetClientRect(&client);
  // Sending itself its present size makes OnSize run Relayout, as the title, account and summary
  // heights follow from the line heights of the new fonts.
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return TRUE;
}

LRESULT CReportMatchWnd::OnQuoteNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam < 3 || wParam > 6 || !lParam) return 0;
  // Every symbol notice starts with its symbol id in a fixed-width field.
  const char* record = reinterpret_cast<const char*>(lParam);
  const std::string symbol(record, strnlen(record, MV_SYMBOL_ID_SIZE));
  CStockKey* pKey = m_pool.GetPoolStockKey(symbol);
  // A symbol that is not in the pool, or a notice its key does not take, ends here before the grid
  // is touched.
  if (!pKey ||
      !pKey->OnMVSDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam)))
    return 0;
  pKey->UpdateQuote();
  // The layout is asked first, so a quote for a symbol without a row on this page updates the key
  // alone.
  if (m_pLayout->HasSymbol(&m_orders, &m_pool, pKey))
    m_pLayout->UpdateSymbol(&m_orders, &m_pool, pKey, m_pColors);
  return 1;
}

LRESULT CReportMatchWnd::OnMessageNotice(WPARAM wParam, LPARAM lParam) {
  const auto* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
  // A notice for another server or account is ignored; both texts must match the query record.
  if (!pSymbol || pSymbol->m_strMsgID != m_query.szMsgID ||
      pSymbol->m_strMsgKey != m_query.szMsgKey)
    return 0;
  if (wParam == 1 || wParam == 4) {
    SendMessage(kRequery, 0, 0);
    return 1;
  }
  if (wParam != 2 && wParam != 3) return 0;
  // The next query continues from the reset count, last index and row count that OnAnswer stored.
  const CMsgStatus& status = m_orders.GetMsgStatus(0);
  m_query.nResetCount = status.m_nResetCount;
  m_query.nLastIndex = status.m_nLastIndex;
  m_query.nCount = status.m_nCount;
  // Notices may come in bursts. While the flag is set, a further one is acknowledged without a
  // second query; OnAnswer clears the flag after it has refreshed the rows.
  if (!m_bPending) {
    m_bPending = 1;
    if (!MVMQuery(&m_query, &m_hQuery)) return 0;
  }
  return 1;
}

LRESULT CReportMatchWnd::OnRequery() {
  if (!m_hWnd) return 0;
  // The stores and the status go before the query is filled from them below, so it starts from a
  // cleaned position and not from the last answer.
  m_orders.CleanGroupOrderMatchData();
  m_orders.CleanMsgData();
  m_orders.CleanMsgStatus(0);
  m_query.nLastIndex = 0;
  m_query.nCount = 0;
  if (m_control.m_hWnd) {
    m_control.CXTPReportControl::ResetContent(TRUE);
    ResetScroll();
    m_control.RedrawControl();
  }
  InvalidateAreas();
  // The emptied areas are painted at once instead of after the query call.
  UpdateWindow();
  // The old handle is dropped before a new one is taken. OnAnswer compares handles, so a late
  // answer to the old query finds no match.
  if (m_hQuery) MVMCancel(m_hQuery);
  m_hQuery = 0;
  MVMsgClearBuffer(m_query.szMsgID, m_query.szMsgKey);
  const CMsgStatus& status = m_orders.GetMsgStatus(0);
  m_query.nResetCount = status.m_nResetCount;
  m_query.nLastIndex = status.m_nLastIndex;
  m_query.nCount = status.m_nCount;
  return MVMQuery(&m_query, &m_hQuery);
}

LRESULT CReportMatchWnd::OnAnswer(WPARAM wParam, LPARAM lParam) {
  // Only the answer to the current query passes; one for a replaced handle is left alone.
  if (wParam != 0 || !m_hQuery || static_cast<DWORD>(lParam) != m_hQuery) return 0;
  IMSGData* pData = nullptr;
  if (!MVMGetInterfaceQuery(m_hQuery, &pData) || !pData || pData->GetStatus() != 0) {
    MVMRelease(m_hQuery);
    m_hQuery = 0;
    return 0;
  }
  // A full set replaces the stored rows, so they are cleaned first. Any other answer is added to
  // what is there.
  if (pData->GetFullSetFlag() == '1') {
    m_orders.CleanGroupOrderMatchData();
    m_orders.CleanMsgData();
    m_orders.CleanMsgStatus(0);
  }
  if (const MSG_STATUS_REC* pStatus = pData->GetStatusRecord()) {
    int32_t nReset = 0, nLast = 0;
    // Both numbers are copied bytewise from offsets 12 and 16 of the record, which needs no
    // alignment. They become the position that OnMessageNotice sends next.
    std::memcpy(&nReset, reinterpret_cast<const char*>(pStatus) + 12, sizeof nReset);
    std::memcpy(&nLast, reinterpret_cast<const char*>(pStatus) + 16, sizeof nLast);
    m_orders.SetMsgStatus(CMsgStatus(nReset, nLast, pData->GetCount()), 0);
  }
  // pData belongs to the query handle, so the rows must be taken over before MVMRelease.
  m_orders.SetMsgData(pData);
  MVMRelease(m_hQuery);
  m_hQuery = 0;
  // The remembered scroll code and position go along, so a refresh can keep the place the user
  // scrolled to.
  m_pLayout->Refresh(&m_orders, &m_pool, m_pColors, m_nScrollCode, m_nScrollPos, true);
  m_bPending = 0;
  InvalidateAreas();
  return 1;
}

LRESULT CReportMatchWnd::OnScrolled() {
  int nPos = 0, nPage = 0, nMax = 0;
  if (m_control.m_hWnd) m_control.GetVScrollInfo(nPos, nPage, nMax);
  // The page size stays 0 without a grid window, and this test also keeps the divisions below from
  // dividing by zero.
  if (nPage != 0) {
    // Compares page numbers by integer division. With nMax 95 and nPage 20 the last page is 95 /
    // 20 = 4; position 60 gives 79 / 20 = 3 and is stored as a position, while 61 gives 80 / 20 =
    // 4 and counts as the end.
    if (nMax / nPage == (nPos + nPage - 1) / nPage) {
      m_nScrollCode = SB_BOTTOM;
      m_nScrollPos = -1;
    } else {
      m_nScrollCode = SB_THUMBPOSITION;
      m_nScrollPos = static_cast<int16_t>(nPos);
    }
  }
  InvalidateRect(&m_areas.rcTitle, FALSE);
  return m_pLayout->UpdateAllQuotes(&m_orders, &m_pool, m_pColors) ? 1 : 0;
}

LRESULT CReportMatchWnd::OnColorSet() {
  CMainFrameHost* pFrame = MatchWndFrameOf(this);
  if (!pFrame) return 1;
  m_pColors->SetStyle(pFrame->GetMatchColorSet());
  m_pLayout->ApplyColors(m_pColors);
  if (m_control.m_hWnd) {
    m_helper.ApplyColorTable(&m_control, *m_pColors);
    // The grid's empty part takes its colour from the paint manager, so it is set together with
    // the table to match the areas OnPaint fills.
    if (CXTPReportPaintManager* pPaint = m_control.GetPaintManager())
      pPaint->m_clrControlBack.SetCustomValue(m_pColors->GetColor(CReportColorTable::kBackground));
    m_control.RedrawControl();
  }
  Invalidate();
  return 1;
}

BOOL CReportMatchWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // TRUE means the message is handled and *pResult holds the answer; anything not listed goes to
  // the base class.
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnQuoteNotice(wParam, lParam);
      return TRUE;
    case NXM_NOTIFY_MESSAGE:
      *pResult = OnMessageNotice(wParam, lParam);
      return TRUE;
    case MVM_NOTIFY_MESSAGE:
      *pResult = OnAnswer(wParam, lParam);
      return TRUE;
    case kRequery:
      *pResult = OnRequery();
      return TRUE;
    case QOM_REPORT_SCROLLED:
      *pResult = OnScrolled();
      return TRUE;
    case QOM_MATCH_COLORS:
      *pResult = OnColorSet();
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
