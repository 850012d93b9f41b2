#include "qo/trade/ReportWndHelper.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "server/MVProxy2/MVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/alert/TextGridBox.h"
#include "qo/base/MainFrameHost.h"
#include "qo/quote/LabelValueBox.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportLayout.h"
#include "KELProxy/KELProxy.h"
#include "feed/Fields.h"
#include "QOVProxy/QOVProxy.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/ReportOrders.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Dc.h"
#include "win/Menu.h"

namespace {

constexpr UINT kMenuAllText = 50001;
constexpr UINT kMenuCloseText = 50002;
// Captions of the match box's columns and of the credit box's cells, the credit states.
constexpr UINT kMatchCaptions = 50011;
constexpr UINT kCreditCaptions = 50020;
constexpr UINT kCreditStateTexts = 50357;
// The login service's user information the net rule is read with.
constexpr int kUserInfoItem = 24;

std::string Grouped(double d) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.0f", d);
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

struct HeaderKind {
  const char* pszKind;
  int nCode;
};
constexpr HeaderKind kHeaderKinds[] = {{"F022", TDF_HEADER_F022},
                                       {"F030", TDF_HEADER_F030},
                                       {"F031", TDF_HEADER_F031},
                                       {"F040", TDF_HEADER_F040},
                                       {"Q011", TDF_HEADER_Q011}};

}  // namespace

int GetTDFHeaderKind(const std::string& kind) {
  for (const HeaderKind& k : kHeaderKinds)
    if (kind == k.pszKind) return k.nCode;
  return 0;
}

std::string ToVexaSymbol(const std::string& symbol) {
  char buffer[20] = {};
  if (MVGetVexaID(-1, symbol.c_str(), buffer) == 0) return symbol;
  return std::string(buffer, strnlen(buffer, sizeof(buffer)));
}

std::string StripTagText(const std::string& text) {
  const std::size_t nOpen = text.find('>');
  std::string rest = nOpen == std::string::npos ? text : text.substr(nOpen + 1);
  const std::size_t nClose = rest.find('<');
  if (nClose != std::string::npos) rest.erase(nClose);
  return rest;
}

std::string FormatPageText(int nPos, int nPage, int nMax) {
  if (nPage <= 0) return "1/1";
  char text[32];
  std::snprintf(text, sizeof(text), "%d%s%d", (nPos + nPage - 1) / nPage + 1, "/",
                nMax / nPage + 1);
  return text;
}

// ---- CReportWndHelper ----

int CReportWndHelper::LineHeight(CWnd* pWnd, CFont* pText, CFont* pDigit) const {
  CClientDC dc(pWnd);
  int nHeight = 0;
  struct Sample {
    CFont* pFont;
    const char* pszText;
  };
  for (const Sample& s : {Sample{pText, "國"}, Sample{pDigit, "W"}}) {
    CFont* pOld = s.pFont ? dc.SelectObject(s.pFont) : nullptr;
    nHeight = std::max(nHeight, static_cast<int>(dc.GetTextExtent(s.pszText).cy));
    if (pOld) dc.SelectObject(pOld);
  }
  return nHeight;
}

int CReportWndHelper::GetTextLineHeight(CWnd* pWnd, const CReportFontSetting& fonts) const {
  return LineHeight(pWnd, fonts.GetTextFont(), fonts.GetDigitFont());
}

int CReportWndHelper::GetTitleLineHeight(CWnd* pWnd, const CReportFontSetting& fonts) const {
  return LineHeight(pWnd, fonts.GetTitleTextFont(), fonts.GetTitleDigitFont());
}

int CReportWndHelper::GetTextWidth(CWnd* pWnd, const std::string& text, CFont* pFont) const {
  if (text.empty()) return 0;
  CClientDC dc(pWnd);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int nWidth = dc.GetTextExtent(text).cx;
  if (pOld) dc.SelectObject(pOld);
  return nWidth;
}

std::string CReportWndHelper::FormatPageText(CAuthMatchReportCtrl* pControl) const {
  if (!pControl || !pControl->m_hWnd || !pControl->IsVScrollShown()) return "1/1";
  int nPos = 0, nPage = 0, nMax = 0;
  pControl->GetVScrollInfo(nPos, nPage, nMax);
  return ::FormatPageText(nPos, nPage, nMax);
}

void CReportWndHelper::ApplyColorTable(CAuthMatchReportCtrl* pControl,
                                       const CReportColorTable& table) const {
  if (!pControl || !pControl->m_hWnd || !pControl->GetRecords()) return;
  const int nSet = table.GetStyle();
  CXTPReportRecords* pRecords = pControl->GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CXTPReportRecord* pRecord = pRecords->GetAt(i);
    if (auto* pRow = dynamic_cast<CAuthMatchReportRec*>(pRecord))
      if (ReportColorTablePtr pTable = pRow->GetColorTable()) pTable->SetStyle(nSet);
    for (int j = 0; pRecord && j < pRecord->GetItemCount(); ++j)
      if (auto* pItem = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(j)))
        pItem->SetPaletteIndex(nSet);
  }
}

void CReportWndHelper::ShowColumnMenu(const XTP_NM_REPORTRECORDITEM* pNotify, LRESULT* pResult,
                                      CAuthMatchReportCtrl* pControl,
                                      const std::set<int>& leftOut) const {
  if (pResult) *pResult = 0;
  CXTPReportControl* pGrid = pControl;
  if (pNotify && pNotify->pColumn) pGrid = pNotify->pColumn->GetControl();
  if (!pGrid) return;
  CXTPReportColumns* pColumns = pGrid->GetColumns();
  const int nCount = pColumns ? pColumns->GetCount() : 0;
  if (nCount == 0) return;
  auto listed = [&](int i) { return leftOut.count(i) == 0; };
  bool bAllVisible = true;
  for (int i = 0; i < nCount; ++i)
    if (listed(i) && !pColumns->GetAt(i)->IsVisible()) bAllVisible = false;

  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | (bAllVisible ? MF_CHECKED : 0), kMenuAllColumns,
                  CStrUtil::LoadResourceString(kMenuAllText).c_str());
  menu.AppendMenu(MF_SEPARATOR);
  auto* pTree = dynamic_cast<CTreeReportHeader*>(pGrid->GetReportHeader());
  for (int i = 0; i < nCount; ++i) {
    if (!listed(i)) continue;
    CXTPReportColumn* pColumn = pColumns->GetAt(i);
    const std::string caption = pTree ? pTree->GetColumnCaption(i) : pColumn->GetCaption();
    menu.AppendMenu(MF_STRING | (pColumn->IsVisible() ? MF_CHECKED : 0),
                    kMenuColumnBase + static_cast<UINT>(i), caption.c_str());
  }
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kMenuClose, CStrUtil::LoadResourceString(kMenuCloseText).c_str());

  const CPoint pt = pNotify ? CPoint(pNotify->pt.x, pNotify->pt.y) : CPoint();
  const UINT nCmd = CXTPCommandBars::TrackPopupMenu(
      &menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, pt.x, pt.y, pGrid);
  if (nCmd == kMenuAllColumns) {
    for (int i = 0; i < nCount; ++i)
      if (listed(i)) pColumns->GetAt(i)->SetVisible(!bAllVisible);
  } else if (nCmd >= kMenuColumnBase && nCmd < kMenuColumnBase + static_cast<UINT>(nCount)) {
    CXTPReportColumn* pColumn = pColumns->GetAt(static_cast<int>(nCmd - kMenuColumnBase));
    pColumn->SetVisible(!pColumn->IsVisible());
  } else if (nCmd != kMenuClose) {
    return;
  }
  if (auto* pAuth = dynamic_cast<CAuthMatchReportCtrl*>(pGrid))
    pAuth->FitColumns(TRUE, -1, 10);
  else if (auto* pQot = dynamic_cast<CQotReportCtrl*>(pGrid))
    pQot->FitColumns(TRUE, -1, 10);
  if (pResult) *pResult = 1;
}

bool CReportWndHelper::IsFutureFinShown(CWnd* pWnd) const {
  auto* pFrame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
  return !pFrame || pFrame->GetShowFutureFin() != 0;
}

// ---- Summary boxes ----

double CReportWndHelper::UpdateCreditRatio(COrderHelper* pOrders, CStockkeyPoolMgr* pPool) {
  CCreditVector* pCredits = pOrders ? pOrders->ViewLayoutCredit() : nullptr;
  if (!pCredits) return 0;
  double dValue = 0, dOwed = 0;
  try {
    for (CCredit* pCredit : *pCredits) {
      if (!pCredit) continue;
      pCredit->m_strSymbol = ToVexaSymbol(pCredit->m_strSymbol);
      CStockKey* pKey = nullptr;
      if (pPool && pPool->AddPoolStockKey(pCredit->m_strSymbol, 0, 1, 1))
        pKey = pPool->GetPoolStockKey(pCredit->m_strSymbol);
      double dPrice = 0;
      int nDecimals = 0;
      if (pKey) {
        pKey->UpdateQuote();
        const int32_t n = pKey->GetField(FIELD_LAST_PRICE);
        dPrice = n == FIELD_NO_VALUE ? 0 : n;
        nDecimals = pKey->GetDecimalPt();
      }
      const double dMarket = dPrice / std::pow(10.0, nDecimals) * pCredit->m_nQty;
      if (pCredit->m_nKind == 5) {
        dValue += dMarket;
        dOwed += pCredit->m_dAmount;
      } else if (pCredit->m_nKind == 6) {
        dValue += pCredit->m_dAmount + pCredit->m_dCollateral;
        dOwed += dMarket;
      }
    }
  } catch (...) {
    m_dCreditRatio = 0;
    return m_dCreditRatio;
  }
  if (dOwed != 0) m_dCreditRatio = dValue / dOwed;
  return m_dCreditRatio;
}

void CReportWndHelper::DrawCreditSummary(CDC* pDC, CReportLayout*, CLabelValueBox* pBox,
                                         COrderHelper* pOrders, const CRect& rc,
                                         const KELParamQueryTDF* pQuery, CStockkeyPoolMgr*,
                                         COLORREF clrText, const CReportFontSetting& fonts) const {
  if (!pDC || !pBox || !pOrders) return;
  pBox->SetShape(3, 8, 1);
  const CCreditSummary& sum = pOrders->GetCreditSummary();
  const bool bKnown = sum.m_nCategory >= 0;
  std::vector<std::string> texts(8);
  if (pQuery)
    texts[0] =
        std::string(pQuery->szServer, strnlen(pQuery->szServer, sizeof(pQuery->szServer))) + " - " +
        std::string(pQuery->szAccount, strnlen(pQuery->szAccount, sizeof(pQuery->szAccount)));
  texts[1] = Grouped(sum.m_d6) + " (" + Grouped(sum.m_d7) + ")";
  if (bKnown) {
    char ratio[96];
    std::snprintf(ratio, sizeof(ratio), "%.2f%s%.2f%s", sum.m_d5, "% (", m_dCreditRatio * 100,
                  "%)");
    texts[2] = ratio;
    texts[3] = Grouped(sum.m_d1);
    texts[4] = Grouped(sum.m_d2);
    texts[6] = Grouped(sum.m_d3);
    texts[7] = Grouped(sum.m_d4);
    const int nState = std::min(sum.m_nCategory, 3);
    texts[5] = CStrUtil::LoadResourceString(kCreditStateTexts + static_cast<UINT>(nState));
  } else {
    texts[2] = texts[3] = texts[4] = texts[6] = texts[7] = "--";
  }
  const BOOL bHighlight = sum.m_nCategory == 1 || sum.m_nCategory == 2 ? FALSE : TRUE;
  const std::vector<COLORREF> colors(8, clrText);
  if (!pBox->SetTexts(texts, &colors)) return;
  pBox->Draw(rc, pDC, fonts.GetTextFont(), fonts.GetDigitFont(), kCreditCaptions, bHighlight);
}

bool CReportWndHelper::FormatMatchSummaryByRule(CAuthMatchSummary* pSummary, int nNetRule,
                                                std::vector<std::string>* pBuy,
                                                std::vector<std::string>* pSell) {
  if (!pSummary) return false;
  if (nNetRule == 1) {
    pSummary->m_b6 = -pSummary->m_b6;
    pSummary->m_b3 = -pSummary->m_b3;
    pSummary->m_s6 = -pSummary->m_s6;
    pSummary->m_s3 = -pSummary->m_s3;
  }
  auto print = [](double d) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.0f", d);
    return std::string(text);
  };
  const CAuthMatchSummary& s = *pSummary;
  if (pBuy)
    *pBuy = {print(s.m_b4), print(s.m_b1), print(s.m_b5),
             print(s.m_b2), print(s.m_b6), print(s.m_b3)};
  if (pSell)
    *pSell = {print(s.m_s4), print(s.m_s1), print(s.m_s5),
              print(s.m_s2), print(s.m_s6), print(s.m_s3)};
  return true;
}

bool CReportWndHelper::FormatMatchSummary(CAuthMatchSummary* pSummary,
                                          std::vector<std::string>* pBuy,
                                          std::vector<std::string>* pSell) {
  if (!pSummary) return false;
  char buffer[1024] = {};
  QOVGetUserInfo(kUserInfoItem, buffer, "NetRule");
  const int nRule =
      std::atoi(StripTagText(std::string(buffer, strnlen(buffer, sizeof(buffer)))).c_str());
  return FormatMatchSummaryByRule(pSummary, nRule, pBuy, pSell);
}

void CReportWndHelper::DrawMatchSummary(CDC* pDC, CReportLayout* pLayout, CTextGridBox* pBox,
                                        COrderHelper* pOrders, const CRect& rc,
                                        std::shared_ptr<CReportColorTable> pColors,
                                        const CReportFontSetting& fonts) const {
  if (!pDC || !pBox || !pOrders || !pLayout) return;
  pBox->SetShape(3, 6, 2);
  CAuthMatchSummary summary;
  if (!pOrders->AuthMatchCalcSummary(&summary)) return;
  std::vector<std::string> buy, sell;
  if (!FormatMatchSummary(&summary, &buy, &sell)) {
    buy.assign(6, "0");
    sell.assign(6, "0");
  }
  std::vector<COLORREF> colors(6);
  for (int i = 0; i < 6; ++i)
    colors[static_cast<std::size_t>(i)] =
        pLayout->GetSummaryColor(static_cast<int>(kMatchCaptions) + i, pColors, 1);
  // The gain and the net follow the sign they show.
  if (summary.m_b6 < 0)
    colors[4] = pLayout->GetSummaryColor(static_cast<int>(kMatchCaptions) + 4, pColors, 0);
  if (summary.m_b3 < 0)
    colors[5] = pLayout->GetSummaryColor(static_cast<int>(kMatchCaptions) + 5, pColors, 0);
  for (auto* pRow : {&buy, &sell})
    for (std::string& t : *pRow) t = COrderUtil::ConvertNumber(t, -1);
  if (!pBox->SetTexts(buy, &sell, &colors)) return;
  pBox->Draw(rc.left, rc.top, rc.right, rc.bottom, pDC, fonts.GetTextFont(), fonts.GetDigitFont(),
             kMatchCaptions);
}

BOOL SendReportScrollKey(CWnd* pTarget, UINT nChar, bool bWithEnds) {
  struct KeyScroll {
    UINT nKey, nMessage, nCode;
  };
  static constexpr KeyScroll kKeys[] = {
      {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},  {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
      {VK_END, WM_VSCROLL, SB_BOTTOM},    {VK_HOME, WM_VSCROLL, SB_TOP},
      {VK_UP, WM_VSCROLL, SB_LINEUP},     {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
      {VK_LEFT, WM_HSCROLL, SB_LINELEFT}, {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT},
  };
  if (!pTarget || !pTarget->GetSafeHwnd()) return FALSE;
  if (!bWithEnds && (nChar == VK_END || nChar == VK_HOME)) return FALSE;
  for (const KeyScroll& k : kKeys)
    if (k.nKey == nChar) {
      pTarget->SendMessage(k.nMessage, k.nCode, 0);
      return TRUE;
    }
  return FALSE;
}
