#pragma once
// The money-market rate page: the filter pane on the top third, the deal chart below. The page
// view holds the deal filter; the filter pane reports a new filter as its text (message
// QOM_CHEQUE_FILTER), the view parses it and makes the chart recompute, and the chart reads the
// filter back for every deal.
//
// The filter pane is the web page of filter controls on the login's HTML server. Without one
// (the simulated market names none) it is the deal filter form (ChequeFilterForm.h), which
// reports its choices as the page would.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/FontSizeSetting.h"
#include "qo/document/ModuleStateView.h"
#include "qo/tick/ChequeFilterForm.h"
#include "qo/tick/TickChartChequeRules.h"
#include "qo/tick/TickChartModuleWnd.h"
#include "qoUI/QOHtmlCtrl.h"

class CCmdUI;
class CDC;

namespace chequerate {

// The rate pages' address: the HTML server put into the template, the list part cut
// (CHtmlViewWnd::PrepareUrl); empty without a server.
std::string ExpandPageUrl(const std::string& templateUrl, const std::string& htmlServer);
// The login's HTML server; empty when it names none.
std::string CurrentHtmlServer();

// A rate page's browser, made over the window (id 1, the scheme's style, no border).
std::unique_ptr<CQOHtmlCtrl> MakePageBrowser(CWnd* pView, CHtmlExternal* pExternal);
// Before the page loads: the user-key headers of the address (the control's default headers),
// the style text of the font setting, the scroll-bar colour and the keyboard filter.
void PreparePage(CQOHtmlCtrl* pHtml, CWnd* pView, const CFontSizeSetting& font,
                 const std::string& url, std::string* pStyle);
// The page loads with its headers and is told to restyle.
void LoadPage(CQOHtmlCtrl* pHtml, const std::string& url);
// The colour scheme changed: the style text again, the page restyled, the scroll bars recoloured.
void RestylePage(CQOHtmlCtrl* pHtml, CWnd* pView, const CFontSizeSetting& font,
                 std::string* pStyle);
// A font command (6105 larger, 6106 smaller, 6107 default) on the page's font setting; when the
// size changed: the control fills the view, the style text again, the page restyled and laid
// out. FALSE for another id or when the size stayed.
BOOL StepPageFont(CQOHtmlCtrl* pHtml, CWnd* pView, UINT nId, CFontSizeSetting* pFont,
                  std::string* pStyle);
// The page's document takes the focus; FALSE without a page.
BOOL FocusPage(CQOHtmlCtrl* pHtml);
// A scroll code to the page; FALSE without a page.
BOOL ScrollPage(CQOHtmlCtrl* pHtml, UINT nSBCode);
// The page's calls both rate pages answer alike: "GetValue" of "CSSTYPE" (the style text).
BOOL AnswerStyleCall(const std::string& name, const std::vector<std::string>& args,
                     const std::string& style, std::string& result);

// The parameter text the page's navigation record keeps (the address's extra text of the
// current record of the window's document); empty without one.
std::string NavParamText(const CWnd* pView);
// A parameter text split at "-" (empty parts skipped): TRUE and the three parts only when it
// has exactly three; the parts are left alone otherwise.
BOOL SplitChartParams(const std::string& text, std::string (&parts)[3]);
// The stock manager's notices; FALSE when the window is already registered. Without a stock
// manager there is nothing to join (TRUE, and *pJoined stays FALSE).
BOOL JoinNotices(CWnd* pView, BOOL* pJoined);
void LeaveNotices(CWnd* pView, BOOL* pJoined);
// The command state of 6105 and 6106 from the page's font setting; FALSE for other ids.
BOOL UpdateFontCommand(const CFontSizeSetting& font, UINT nId, CCmdUI* pCmdUI);
// Reload: the page back at its top, loaded again and laid out; FALSE without a page.
BOOL ReloadPage(CQOHtmlCtrl* pHtml);
// A rate page's own messages: a colour scheme change (1540) restyles the page, a reload (1541)
// loads it again. FALSE for another message, or when the page is not there to take it.
BOOL AnswerPageMessage(UINT message, CQOHtmlCtrl* pHtml, CWnd* pView,
                       const CFontSizeSetting& font, std::string* pStyle);
// The program's one buffer for the pages' print pictures, at least cx x cy.
CDC* GetPageBufferDC(int cx, int cy, BOOL bForce);
// The page's picture into a DC: through the buffer unless the main frame's active view prints
// itself, else straight. The browser renders into no other DC, so the control's area is its
// background colour.
void PrintPageInto(CWnd* pView, CQOHtmlCtrl* pHtml, CDC* pDC, int nFlag,
                   CDC* (*pGetBuffer)(CWnd*, int, int, BOOL));

// The rate pages' calls of the host: the page sets the three parameters (the page's own
// check and storing, Set) or reads them back, or asks for its style text.
template <class TPage, BOOL (TPage::*Set)(const std::string&, const std::string&,
                                          const std::string&)>
class CParamsExternal : public CHtmlExternal {
 public:
  explicit CParamsExternal(TPage* pPage) : m_pPage(pPage) {}
  BOOL OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                      std::string& result) override {
    if (name == "SetChartParams" && args.size() == 3) {
      (m_pPage->*Set)(args[0], args[1], args[2]);
      return TRUE;
    }
    if (name == "GetChartParams") {
      m_pPage->OnPageReadsParams(result);
      return TRUE;
    }
    return AnswerStyleCall(name, args, m_pPage->GetStyleText(), result);
  }

 private:
  TPage* m_pPage;  // not owned
};

}  // namespace chequerate

class CTickChartChequeRateHtmlWnd : public CChequeFilterForm {
  DECLARE_DYNCREATE(CTickChartChequeRateHtmlWnd)

 public:
  static constexpr UINT kBrowserId = 1;
  static constexpr char kPageUrl[] = "http://[QOZ.HTMLSERVER]/qozweb/dav1.aspx?a=S&c=10";

  CTickChartChequeRateHtmlWnd();
  ~CTickChartChequeRateHtmlWnd() override;

  // With the HTML server: the page loads with the user-key headers and the stored filter goes
  // to the parent. Without one: the stored filter, else the form's, goes to the parent.
  void InitView();
  // The page's address with the HTML server; empty without one.
  static std::string BuildPageUrl(const std::string& htmlServer) {
    return chequerate::ExpandPageUrl(kPageUrl, htmlServer);
  }
  const std::string& GetPageUrl() const { return m_strUrl; }
  const std::string& GetStyleText() const { return m_strStyle; }
  CQOHtmlCtrl* GetBrowser() const { return m_pHtml.get(); }
  // The page reads the filter: the kept parts (out unchanged unless all three are there); the
  // control lays the page out again.
  void OnPageReadsParams(std::string& out);
  // The navigation record's parameter text of three parts ("a-b-c", empty parts skipped)
  // taken; the parent is told of the parameters also when the text gave none. FALSE when
  // nothing was taken.
  BOOL RestoreChartParams();
  // A new filter of three texts: checked, then sent to the parent and kept. FALSE when a part
  // fails its check (the user is told which).
  BOOL OnFilterParts(const std::string& terms, const std::string& classes,
                     const std::string& subClasses);
  // The kept parts joined with "-" when all three are there; out unchanged otherwise.
  void GetFilterText(std::string& out) const;
  // Stores the three parameters.
  void SetChartParams(const std::string& a, const std::string& b, const std::string& c);
  // The page's event "chgTradeDateChange" with the date text, the control redrawn.
  void SetTradeDate(const std::string& text);
  // The pane's picture into a DC (the form's area and the page's in the background colour).
  virtual void PrintInto(CDC* pDC, int nFlag);
  // The program's one print buffer, at least nWidth x nHeight.
  virtual CDC* GetBufferDC(int nWidth, int nHeight, BOOL bFlag);
  BOOL IsNoticeJoined() const { return m_bNoticeJoined; }

 protected:
  void OnFormParts(const std::string& a, const std::string& b, const std::string& c) override {
    OnFilterParts(a, b, c);
  }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // The page's document takes the focus; scroll codes go to the page.
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  // A member of its module: never deletes itself.
  void PostNcDestroy() override {}

 private:
  void SendFilter(const std::string& text);
  // The page instead of the form, loaded; FALSE without an HTML server.
  BOOL StartPage();
  // The navigation record's three parameters taken; FALSE when it has none.
  BOOL TakeNavParams();

  std::string m_parts[3];
  BOOL m_bNoticeJoined = FALSE;
  std::string m_strUrl;
  std::string m_strStyle;
  CFontSizeSetting m_fontSize;
  std::unique_ptr<CQOHtmlCtrl> m_pHtml;
  std::unique_ptr<CHtmlExternal> m_pExternal;
};

class CTickChartChequeRateBaseModuleWnd : public CTickChartBaseModuleWnd,
                                          public chequerate::IChequeDealFilter,
                                          public IModuleStateView {
  DECLARE_DYNCREATE(CTickChartChequeRateBaseModuleWnd)

 public:
  CTickChartChequeRateBaseModuleWnd();
  ~CTickChartChequeRateBaseModuleWnd() override;

  // ---- The filter the chart reads ----
  BOOL IsTermShown(int nTerm) const override { return m_filter.IsTermShown(nTerm); }
  int GetClassFlag(int nIndex) const override { return m_filter.GetClassFlag(nIndex); }
  int GetSubClassFlag(int nIndex) const override { return m_filter.GetSubClassFlag(nIndex); }
  const chequerate::CChequeDealFilter& GetFilter() const { return m_filter; }
  void GetFilterText(std::string& out);

  // ---- The filter travels with the page history as the address's extra text ----
  int GetStateKind() const override { return kStateInExtra; }
  // The filter pane's parameters; empty while the page has no chart.
  void GetStateText(std::string& text) override;
  BOOL GetStateSymbol(std::string&) override { return FALSE; }

  void InitView() override;
  void PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) override;
  // Filter pane on the top third, chart pane below.
  void LayoutChildren();
  // Message QOM_CHEQUE_FILTER from the filter pane: lParam the text.
  LRESULT OnFilterText(const std::string* pText);
  // Commands 6105 to 6107: to the chart pane and the filter pane, then the layout.
  void OnFontCommand(UINT nID);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  CTickChartChequeRateHtmlWnd& GetFilterPane() { return m_filterPane; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CTickChartChequeRateHtmlWnd m_filterPane;
  chequerate::CChequeDealFilter m_filter;
};
