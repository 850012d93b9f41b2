#include "qo/tick/ZAVChequeRateDetailHtmlWnd.h"

#include "QOVProxy/QOVProxy.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickTSModuleWnd.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(ZAVChequeRateDetailHtmlWnd, CWnd)

namespace {

constexpr UINT kCrdBadRange = 60311;
constexpr UINT kCrdNoKinds = 60310;
constexpr UINT kCrdNoSides = 60309;
constexpr UINT kCrdNotAvailable = 43695;

// The page's calls of the host: it sets or reads the three parts.
class CChequeRateDetailExternal : public CHtmlExternal {
 public:
  explicit CChequeRateDetailExternal(ZAVChequeRateDetailHtmlWnd* pPanel) : m_pPanel(pPanel) {}
  BOOL OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                      std::string& result) override {
    if (name == "SetChartParams" && args.size() == 3) {
      m_pPanel->SubmitParams(args[0], args[1], args[2]);
      return TRUE;
    }
    if (name == "GetChartParams") {
      m_pPanel->GetParamsText(&result);
      return TRUE;
    }
    return FALSE;
  }

 private:
  ZAVChequeRateDetailHtmlWnd* m_pPanel;
};

}  // namespace

ZAVChequeRateDetailHtmlWnd::ZAVChequeRateDetailHtmlWnd()
    : m_params{"10,1,180", "1,2,3,4,5", "1,2,1"} {}

ZAVChequeRateDetailHtmlWnd::~ZAVChequeRateDetailHtmlWnd() = default;

std::string ZAVChequeRateDetailHtmlWnd::BuildPageUrl(const std::string& htmlServer) {
  if (htmlServer.empty()) return std::string();
  std::string url = kPageUrl;
  const std::string mark = "[QOZ.HTMLSERVER]";
  url.replace(url.find(mark), mark.size(), htmlServer);
  return url;
}

int ZAVChequeRateDetailHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return pane::shared::ColorsOf(this) || GetParent() ? 0 : -1;
}

void ZAVChequeRateDetailHtmlWnd::InitView() {
  char host[256] = {};
  const std::string url =
      BuildPageUrl(QOVGetHtmlHost(host, sizeof host) ? std::string(host) : std::string());
  if (url.empty() || !GetSafeHwnd()) {
    Invalidate();
    return;
  }
  if (!m_pHtml) {
    auto html = std::make_unique<CQOHtmlCtrl>();
    CColorScheme* colors = pane::shared::ColorsOf(this);
    CRect rc;
    GetClientRect(&rc);
    if (!html->Create(rc, this, kBrowserId, 3, colors ? colors->GetStyle() : 0)) return;
    m_pExternal = std::make_unique<CChequeRateDetailExternal>(this);
    html->SetHtmlExternal(m_pExternal.get());
    html->Remove3DBorder();
    html->m_dwOption = 16;
    m_pHtml = std::move(html);
  }
  m_pHtml->Navigate(url.c_str());
  m_pHtml->FireEvent("OnSetCSS");
}

void ZAVChequeRateDetailHtmlWnd::FireTradeDate(const std::string& text) {
  m_strTradeDate = text;
  if (!m_pHtml || !m_pHtml->GetSafeHwnd()) return;
  m_pHtml->FireEvent("chgTradeDateChange", {text});
  m_pHtml->Invalidate();
}

BOOL ZAVChequeRateDetailHtmlWnd::GetParamsText(std::string* pText) const {
  if (m_params[0].empty() || m_params[1].empty() || m_params[2].empty()) return FALSE;
  *pText = m_params[0] + "-" + m_params[1] + "-" + m_params[2];
  return TRUE;
}

BOOL ZAVChequeRateDetailHtmlWnd::SubmitParams(const std::string& a, const std::string& b,
                                              const std::string& c) {
  m_params[0] = a;
  m_params[1] = b;
  m_params[2] = c;
  UINT problem = 0;
  if (a.empty() || a.find_first_not_of("0123456789,") != std::string::npos)
    problem = kCrdBadRange;
  else if (b.empty())
    problem = kCrdNoKinds;
  else if (c.empty())
    problem = kCrdNoSides;
  if (problem) {
    const std::string text = win::LoadStringText(problem);
    ::MessageBox(GetSafeHwnd(), text.c_str(), "", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  if (!m_hTarget) return FALSE;
  const std::string joined = a + "-" + b + "-" + c;
  ::SendMessage(m_hTarget, QOM_TSMODULE_FILTER_TEXT, 0, reinterpret_cast<LPARAM>(&joined));
  return TRUE;
}

void ZAVChequeRateDetailHtmlWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_pHtml && m_pHtml->GetSafeHwnd() && cx > 0 && cy > 0) m_pHtml->MoveWindow(0, 0, cx, cy);
}

void ZAVChequeRateDetailHtmlWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = pane::shared::ColorsOf(this);
  dc.FillSolidRect(&rc, colors ? colors->GetColor(pane::shared::kSlotBackground) : RGB(0, 0, 0));
  if (m_pHtml && m_pHtml->GetSafeHwnd()) return;
  // No HTML server to load the page from.
  dc.SetTextColor(colors ? colors->GetColor(pane::shared::kSlotText) : RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(win::LoadStringText(kCrdNotAvailable), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void ZAVChequeRateDetailHtmlWnd::OnDestroy() {
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->DestroyWindow();
  m_pHtml.reset();
  CWnd::OnDestroy();
}
