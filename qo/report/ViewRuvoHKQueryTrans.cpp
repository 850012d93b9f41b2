#include "qo/report/ViewRuvoHKQueryTrans.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qo/base/SharedUtil.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoRealTimeStockGainLoss.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewRuvoHKQueryTrans, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewRuvoHKTradeRule, CViewTitleReport)

namespace {

constexpr int kHKPageAddressField = 2;
constexpr int kHKAccountFormatField = 4;
constexpr int kHKBackTop = 6;
constexpr int kHKBackBottom = 4;
constexpr int kHKPageButtonWidth = 80;
constexpr int kHKPageButtonGap = 4;

std::string HKAccountText(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

std::string BuildHKAccountPageUrl(const std::string& format, const std::string& identity,
                                  const std::string& accountText) {
  const std::size_t mark = accountText.rfind('#');
  std::string tail = mark == std::string::npos ? accountText : accountText.substr(mark + 1);
  tail.erase(std::remove_if(tail.begin(), tail.end(), [](char c) { return c == '{' || c == '}'; }),
             tail.end());
  return FillGainLossAddress(format, std::vector<std::string>{identity}) + tail;
}

// ---- Both pages ----

CViewRuvoHKWebPageBase::CViewRuvoHKWebPageBase(UINT nTemplate) : CViewTitleReport(nTemplate) {}

void CViewRuvoHKWebPageBase::SetViewType(int nViewType) {
  m_nViewType = nViewType;
  SetTitleText(kTitle);
}

int CViewRuvoHKWebPageBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The title base's step without the report's: these pages have no grid.
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(m_dwTitleParts, CViewRuvoHKQueryTrans::kQueryId)) return -1;
  m_tooltip.Create(this);
  return 0;
}

void CViewRuvoHKWebPageBase::OnDestroy() {
  if (m_tooltip.m_hWnd) m_tooltip.DestroyWindow();
  CViewTitleReport::OnDestroy();
}

void CViewRuvoHKWebPageBase::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout();
}

void CViewRuvoHKWebPageBase::Layout() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CHtmlMessageWnd* footer = GetFooterBar();
  if (!footer || !footer->m_hWnd) return;
  // The bottom bar only where the view is at least as high as the bar.
  const BOOL fits = GetFooterBarHeight() > 0 && rc.Height() >= GetFooterBarHeight();
  if (fits) {
    CRect rest;
    DockBottomBar(rest, rc, footer);
  }
  footer->ShowWindow(fits ? SW_SHOW : SW_HIDE);
}

void CViewRuvoHKWebPageBase::OnTradeServiceChanged(const std::string& strServiceId,
                                                   BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) AfterResult();
}

void CViewRuvoHKWebPageBase::OnPaintView() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CRect title = rc;
  title.bottom = std::min<LONG>(rc.bottom, GetTitleBottom());
  CRect body(rc.left, title.bottom, rc.right, rc.bottom - std::max(0, GetFooterBarHeight()));
  if (!body.IsRectEmpty()) dc.FillSolidRect(body, GetSysColor(COLOR_BTNFACE));
  if (!title.IsRectEmpty())
    FillVerticalGradient(&dc, title, GetColor(kHKBackTop), GetColor(kHKBackBottom));
}

void CViewRuvoHKWebPageBase::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CViewRuvoHKWebPageBase::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
}

std::string CViewRuvoHKWebPageBase::GetEntryText(int nOffset, int nField) const {
  std::string text;
  CDealMgr* deals = DealMgr();
  if (const CTradeSvcSetting* setting =
          deals ? GetTradeSvcSetting(deals->GetActServiceTSID()) : nullptr)
    setting->FormatInfo(text, static_cast<int>(m_nViewId) + nOffset, nField);
  return text;
}

BOOL CViewRuvoHKWebPageBase::OpenPage(const std::string& url) {
  // An empty or wrong setting is handed on as it stands: the browser layer opens only web
  // addresses.
  return OpenUrlInBrowser(url, "", "", "");
}

// ---- The transaction page ----

CViewRuvoHKQueryTrans::CViewRuvoHKQueryTrans() : CViewRuvoHKWebPageBase(kTemplate) {
  m_dwTitleParts = VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY;
}

int CViewRuvoHKQueryTrans::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoHKWebPageBase::OnCreate(lpCreateStruct) == -1) return -1;
  CXTButton* query = GetQueryButton();
  if (!query) return -1;
  CRect at;
  query->GetWindowRect(&at);
  ScreenToClient(&at);
  query->SetXButtonStyle(kQueryButtonStyle, FALSE);
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  int x = at.right + kHKPageButtonGap;
  const struct {
    CXTButton* button;
    UINT id;
    UINT caption;
  } buttons[] = {{&m_btnFirst, kFirstPageId, kFirstCaption},
                 {&m_btnSecond, kSecondPageId, kSecondCaption}};
  for (const auto& b : buttons) {
    if (!b.button->Create(win::LoadStringText(b.caption).c_str(),
                          WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                          CRect(x, at.top, x + kHKPageButtonWidth, at.bottom), this, b.id))
      return -1;
    b.button->SetFont(font, FALSE);
    x += kHKPageButtonWidth + kHKPageButtonGap;
  }
  // The answer-time label stands right of the page buttons.
  if (m_label4.m_hWnd) {
    CRect label;
    m_label4.GetWindowRect(&label);
    ScreenToClient(&label);
    m_label4.MoveWindow(x, label.top, label.Width(), label.Height(), FALSE);
  }
  return 0;
}

void CViewRuvoHKQueryTrans::OnInitialUpdate() {
  if (m_bInitialized) return;
  CViewTitleBase::OnInitialUpdate();
  Layout();
}

CXTButton* CViewRuvoHKQueryTrans::GetPageButton(UINT nButton) {
  CXTButton* button = nButton == kFirstPageId    ? &m_btnFirst
                      : nButton == kSecondPageId ? &m_btnSecond
                      : nButton == kQueryId      ? GetQueryButton()
                                                 : nullptr;
  return button && button->m_hWnd ? button : nullptr;
}

std::string CViewRuvoHKQueryTrans::OpenAccountPage() {
  if (!IsQueryButtonEnabled()) return {};
  const std::string format = GetEntryText(0, kHKAccountFormatField);
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!account) return {};
  const std::string url =
      BuildHKAccountPageUrl(format, HKAccountText(account->szIDNO, sizeof account->szIDNO),
                            HKAccountText(account->szTradeKey, sizeof account->szTradeKey));
  OpenPage(url);
  return url;
}

std::string CViewRuvoHKQueryTrans::OpenEntryPage(UINT nButton) {
  const std::string url = GetEntryText(nButton == kSecondPageId ? 1 : 0, kHKPageAddressField);
  OpenPage(url);
  return url;
}

BOOL CViewRuvoHKQueryTrans::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED || (code == 0 && lParam == 0)) {
    if (id == kQueryId) {
      OpenAccountPage();
      return TRUE;
    }
    if (id == kFirstPageId || id == kSecondPageId) {
      OpenEntryPage(id);
      return TRUE;
    }
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    AfterResult();
    return TRUE;
  }
  return CViewRuvoHKWebPageBase::OnCommand(wParam, lParam);
}

// ---- The trade-rule page ----

CViewRuvoHKTradeRule::CViewRuvoHKTradeRule() : CViewRuvoHKWebPageBase(kTemplate) {
  m_dwTitleParts = VIEW_TITLE_LABELS;
}

void CViewRuvoHKTradeRule::OnInitialUpdate() {
  m_strLastOpened = GetEntryText(0, kHKPageAddressField);
  if (!m_bInitialized) {
    CViewTitleBase::OnInitialUpdate();
    Layout();
  }
  OpenPage(m_strLastOpened);
}
