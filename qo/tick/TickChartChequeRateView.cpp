#include "qo/tick/TickChartChequeRateView.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickChartChequeRateHtmlWnd, CWnd)
IMPLEMENT_DYNCREATE(CTickChartChequeRateBaseModuleWnd, CTickChartBaseModuleWnd)

namespace {

constexpr UINT kCvTermText = 48500;
constexpr UINT kCvTermToText = 48501;
constexpr UINT kCvClassText = 48502;
constexpr UINT kCvSubClassText = 48503;
constexpr UINT kCvApplyText = 48504;
constexpr int kCvRowHeight = 22;
constexpr int kCvGap = 6;
constexpr int kCvSlotBackground = 20;

std::string CvJoin(const std::string (&parts)[3]) {
  return parts[0] + "-" + parts[1] + "-" + parts[2];
}

}  // namespace

// ---- CTickChartChequeRateHtmlWnd ----

CTickChartChequeRateHtmlWnd::CTickChartChequeRateHtmlWnd() = default;
CTickChartChequeRateHtmlWnd::~CTickChartChequeRateHtmlWnd() = default;

int CTickChartChequeRateHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  auto label = [&](std::unique_ptr<CStatic>& s, UINT text) {
    s = std::make_unique<CStatic>();
    return s->Create(win::LoadStringText(text).c_str(), WS_CHILD | WS_VISIBLE, none, this);
  };
  if (!label(m_termLabel, kCvTermText) || !label(m_termTo, kCvTermToText) ||
      !label(m_classLabel, kCvClassText) || !label(m_subClassLabel, kCvSubClassText))
    return -1;
  m_termMin = std::make_unique<CEdit>();
  m_termMax = std::make_unique<CEdit>();
  if (!m_termMin->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, none,
                         this, kTermMinId) ||
      !m_termMax->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, none,
                         this, kTermMaxId))
    return -1;
  for (int i = 0; i < chequerate::kClassCount; ++i) {
    m_classes[i] = std::make_unique<CButton>();
    if (!m_classes[i]->Create(std::to_string(i + 1).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, none, this,
                              kFirstClassId + static_cast<UINT>(i)))
      return -1;
  }
  for (int i = 0; i < chequerate::kSubClassCount; ++i) {
    m_subClasses[i] = std::make_unique<CButton>();
    if (!m_subClasses[i]->Create(std::to_string(i + 1).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, none, this,
                                 kFirstSubClassId + static_cast<UINT>(i)))
      return -1;
  }
  m_apply = std::make_unique<CButton>();
  if (!m_apply->Create(win::LoadStringText(kCvApplyText).c_str(),
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none, this, kApplyId))
    return -1;
  // The form starts on the page's own first filter: every deal of terms 1 to 30.
  ShowFilter("0,1,30-1,2,3,4,5-1,2");
  return 0;
}

void CTickChartChequeRateHtmlWnd::LayoutForm(int cx, int) {
  if (!m_apply) return;
  int x = kCvGap;
  int y = kCvGap;
  auto place = [&](CWnd* w, int width) {
    w->MoveWindow(x, y, width, kCvRowHeight, TRUE);
    x += width + kCvGap;
  };
  place(m_termLabel.get(), 48);
  place(m_termMin.get(), 48);
  place(m_termTo.get(), 24);
  place(m_termMax.get(), 48);
  x = kCvGap;
  y += kCvRowHeight + kCvGap;
  place(m_classLabel.get(), 48);
  for (auto& b : m_classes) place(b.get(), 44);
  x = kCvGap;
  y += kCvRowHeight + kCvGap;
  place(m_subClassLabel.get(), 48);
  for (auto& b : m_subClasses) place(b.get(), 44);
  place(m_apply.get(), std::max(64, std::min(96, cx - x - kCvGap)));
}

void CTickChartChequeRateHtmlWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutForm(cx, cy);
}

void CTickChartChequeRateHtmlWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CMainFrameHost* frame = pane::shared::MainFrameOf(this);
  dc.FillSolidRect(
      &rc, frame ? GetSchemeColor(frame->GetColorTable(), kCvSlotBackground) : RGB(0, 0, 0));
}

void CTickChartChequeRateHtmlWnd::ShowFilter(const std::string& text) {
  chequerate::CChequeDealFilter filter;
  if (!filter.Parse(text) || !m_apply) return;
  m_termMin->SetWindowText(filter.termMin < 0 ? "" : std::to_string(filter.termMin).c_str());
  m_termMax->SetWindowText(filter.termMax < 0 ? "" : std::to_string(filter.termMax).c_str());
  for (int i = 0; i < chequerate::kClassCount; ++i)
    m_classes[i]->SetCheck(filter.classFlags[i] ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < chequerate::kSubClassCount; ++i)
    m_subClasses[i]->SetCheck(filter.subClassFlags[i] ? BST_CHECKED : BST_UNCHECKED);
}

void CTickChartChequeRateHtmlWnd::ReadForm(std::string* pTerms, std::string* pClasses,
                                           std::string* pSubClasses) const {
  if (!m_apply) return;
  std::string low, high;
  m_termMin->GetWindowText(low);
  m_termMax->GetWindowText(high);
  low = win::Trim(low);
  high = win::Trim(high);
  // The first number is not a bound; an empty upper bound leaves the range open.
  *pTerms = "0," + low + (high.empty() ? std::string() : "," + high);
  auto checked = [](const std::unique_ptr<CButton>* buttons, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
      if (buttons[i]->GetCheck() == BST_CHECKED)
        out += (out.empty() ? "" : ",") + std::to_string(i + 1);
    return out;
  };
  *pClasses = checked(m_classes, chequerate::kClassCount);
  *pSubClasses = checked(m_subClasses, chequerate::kSubClassCount);
}

void CTickChartChequeRateHtmlWnd::SendFilter(const std::string& text) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&text));
}

void CTickChartChequeRateHtmlWnd::InitView() {
  if (!m_strStored.empty()) {
    const std::vector<std::string> parts = win::Split(m_strStored, '-', win::SplitEmpty::Drop);
    if (parts.size() == 3) {
      for (int i = 0; i < 3; ++i) m_parts[i] = parts[static_cast<size_t>(i)];
      ShowFilter(m_strStored);
      SendFilter(CvJoin(m_parts));
      return;
    }
  }
  // The form's own first filter, as a web page reports its filter when it has loaded.
  std::string terms, classes, subClasses;
  ReadForm(&terms, &classes, &subClasses);
  if (chequerate::CheckFilterParts(terms, classes, subClasses) != 0) return;
  m_parts[0] = terms;
  m_parts[1] = classes;
  m_parts[2] = subClasses;
  SendFilter(CvJoin(m_parts));
}

BOOL CTickChartChequeRateHtmlWnd::OnFilterParts(const std::string& terms,
                                                const std::string& classes,
                                                const std::string& subClasses) {
  if (const unsigned complaint = chequerate::CheckFilterParts(terms, classes, subClasses)) {
    ShowMessageBoxId(this, complaint, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  m_parts[0] = terms;
  m_parts[1] = classes;
  m_parts[2] = subClasses;
  SendFilter(CvJoin(m_parts));
  return TRUE;
}

void CTickChartChequeRateHtmlWnd::GetFilterText(std::string& out) const {
  if (m_parts[0].empty() || m_parts[1].empty() || m_parts[2].empty()) return;
  out = CvJoin(m_parts);
}

void CTickChartChequeRateHtmlWnd::PrintView(CDC* pDC, int) {
  if (!pDC || !GetSafeHwnd()) return;
  // The form's controls do not print; its area keeps the page's background.
  CRect rc;
  GetClientRect(&rc);
  CMainFrameHost* frame = pane::shared::MainFrameOf(this);
  pDC->FillSolidRect(
      &rc, frame ? GetSchemeColor(frame->GetColorTable(), kCvSlotBackground) : RGB(255, 255, 255));
}

BOOL CTickChartChequeRateHtmlWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kApplyId && HIWORD(wParam) == BN_CLICKED) {
    std::string terms, classes, subClasses;
    ReadForm(&terms, &classes, &subClasses);
    OnFilterParts(terms, classes, subClasses);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CTickChartChequeRateHtmlWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* pResult) {
  if (message == QOM_COLOR_CHANGED || message == QOM_RELOAD_DATA) {
    Invalidate();
    *pResult = 1;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- CTickChartChequeRateBaseModuleWnd ----

CTickChartChequeRateBaseModuleWnd::CTickChartChequeRateBaseModuleWnd() {
  m_nModuleKind = kTickModuleChequeRate;
  m_chartPane.SetModuleKind(kTickModuleChequeRate);
}

CTickChartChequeRateBaseModuleWnd::~CTickChartChequeRateBaseModuleWnd() = default;

int CTickChartChequeRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_filterPane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
    return -1;
  return 0;
}

void CTickChartChequeRateBaseModuleWnd::OnDestroy() {
  if (m_chartPane.GetSafeHwnd()) m_chartPane.DestroyWindow();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.DestroyWindow();
  CTickChartBaseModuleWnd::OnDestroy();
}

void CTickChartChequeRateBaseModuleWnd::InitView() {
  CTickChartBaseModuleWnd::InitView();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.InitView();
  if (CTickModeData* settings = GetPaneSettings()) settings->SetShowTitle(0);
  LayoutChildren();
}

void CTickChartChequeRateBaseModuleWnd::LayoutChildren() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const int h = rc.Height();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.MoveWindow(0, 0, rc.Width(), h / 3, TRUE);
  if (m_chartPane.GetSafeHwnd()) m_chartPane.MoveWindow(0, h / 3, rc.Width(), h - h / 3, TRUE);
}

void CTickChartChequeRateBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutChildren();
}

LRESULT CTickChartChequeRateBaseModuleWnd::OnFilterText(const std::string* pText) {
  if (!pText || pText->empty()) return 0;
  if (!m_filter.Parse(*pText)) return 0;
  if (!m_chartPane.GetSafeHwnd()) return 0;
  CToolMgr* mgr = m_chartPane.GetToolMgr();
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, m_chartPane.GetToolChild());
  if (mgr && tool && mgr->IsToolActiveOn(tool)) {
    tool->CancelToolDrag();
    tool->ActivateTool();
    tool->SetCursorAtLastBar(TRUE);
  }
  m_chartPane.SendMessageToDescendants(QOM_CHEQUE_FILTER, 0, 0, TRUE);
  m_chartPane.RepaintLayoutChild();
  return 0;
}

void CTickChartChequeRateBaseModuleWnd::GetFilterText(std::string& out) {
  if (m_filterPane.GetSafeHwnd()) m_filterPane.GetFilterText(out);
}

void CTickChartChequeRateBaseModuleWnd::PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Here the height decides when the page is relatively wider.
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int vert = pDC->GetDeviceCaps(VERTRES);
  const tickmodule::PrintFit fit =
      tickmodule::FitPrint(horz, vert, rc.Width(), rc.Height(), nPrintKind, 400, 300, 200);
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(rc.Width(), rc.Height());
  pDC->SetViewportExt(fit.nScale * rc.Width(), fit.nScale * rc.Height());
  pDC->OffsetViewportOrg(fit.dx, fit.dy);
  auto printChild = [&](CWnd& child, const std::function<void()>& print) {
    if (!child.GetSafeHwnd()) return;
    CRect at;
    child.GetWindowRect(&at);
    ScreenToClient(&at);
    pDC->OffsetViewportOrg(at.left * fit.nScale, at.top * fit.nScale);
    print();
    pDC->OffsetViewportOrg(-at.left * fit.nScale, -at.top * fit.nScale);
  };
  printChild(m_filterPane, [&] { m_filterPane.PrintView(pDC, fit.nScale); });
  printChild(m_chartPane, [&] { m_chartPane.PrintDraw(pDC, fit.nScale); });
  pDC->OffsetViewportOrg(-fit.dx, -fit.dy);
}

BOOL CTickChartChequeRateBaseModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                  LRESULT* pResult) {
  switch (message) {
    case QOM_COLOR_CHANGED:
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(message, 0, 0);
      if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(message, 0, 0);
      *pResult = 1;
      return TRUE;
    case QOM_RELOAD_DATA:
      if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(message, 0, 0);
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(message, 0, 0);
      *pResult = 1;
      return TRUE;
    case QOM_CHEQUE_FILTER:
      *pResult = OnFilterText(reinterpret_cast<const std::string*>(lParam));
      return TRUE;
    default:
      break;
  }
  return CTickChartBaseModuleWnd::OnMessage(message, wParam, lParam, pResult);
}

BOOL CTickChartChequeRateBaseModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (lParam == 0 && id >= 6105 && id <= 6107) {
    if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_COMMAND, id, 0);
    if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(WM_COMMAND, id, 0);
    LayoutChildren();
    return TRUE;
  }
  return CTickChartBaseModuleWnd::OnCommand(wParam, lParam);
}
