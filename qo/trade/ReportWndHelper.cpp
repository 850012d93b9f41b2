#include "qo/trade/ReportWndHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "server/MVProxy2/MVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Dc.h"
#include "win/Menu.h"

namespace {

constexpr UINT kMenuAllText = 50001;
constexpr UINT kMenuCloseText = 50002;

struct HeaderKind {
  const char* pszKind;
  int nCode;
};
constexpr HeaderKind kHeaderKinds[] = {
    {"F022", 1}, {"F030", 2}, {"F031", 3}, {"F040", 4}, {"Q011", 5}};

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
