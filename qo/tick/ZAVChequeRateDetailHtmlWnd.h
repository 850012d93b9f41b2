#pragma once
// The filter panel of the time-and-sales module: an HTML page of the maker's HTML server,
// eight text lines high, that keeps three filter parts ("10,1,180", "1,2,3,4,5", "1,2,1" at
// first). When the page submits them they are stored, checked and sent as message 1792
// ("P0-P1-P2") to the target window; the module pushes the trade date to the page.
//
// The page lives on the login's HTML server. Without one (the simulated market names none) the
// panel is the deal filter form (ChequeFilterForm.h) with the trade date, and its 套用 submits
// the form's parts as the page would.
//
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/FontSizeSetting.h"
#include "qo/tick/ChequeFilterForm.h"

class CCmdUI;
class CDC;
class CQOHtmlCtrl;
class CHtmlExternal;

class ZAVChequeRateDetailHtmlWnd : public CChequeFilterForm {
  DECLARE_DYNCREATE(ZAVChequeRateDetailHtmlWnd)

 public:
  static constexpr int kRowCount = 8;
  static constexpr UINT kBrowserId = 1;
  static constexpr char kPageUrl[] = "http://[QOZ.HTMLSERVER]/qozweb/dav1.aspx?a=S&c=12";

  ZAVChequeRateDetailHtmlWnd();
  ~ZAVChequeRateDetailHtmlWnd() override;

  void SetTargetWnd(HWND hWnd) { m_hTarget = hWnd; }
  HWND GetTargetWnd() const { return m_hTarget; }
  int GetRowCount() const { return kRowCount; }
  // Loads the page when the HTML server is known; the form shows the kept parts.
  void InitView();
  // The page's event "chgTradeDateChange" with the text; the form shows it.
  void FireTradeDate(const std::string& text);
  const std::string& GetTradeDate() const { return m_strTradeDate; }

  // The page or the form submits its parts: stored, then checked (60311 for a first part that
  // is empty or holds more than digits and commas, 60309 for an empty second, 60310 for an
  // empty third; the text goes to a message box); valid parts go to the target as 1792. TRUE
  // when sent.
  BOOL SubmitParams(const std::string& a, const std::string& b, const std::string& c);
  // The three parts joined with "-"; FALSE while one is empty.
  BOOL GetParamsText(std::string* pText) const;
  // Stores the three parts.
  void SetChartParams(const std::string& a, const std::string& b, const std::string& c);
  // The navigation record's parameter text of three parts taken; the parent is told of the
  // parts also when it gave none. FALSE when nothing was taken.
  BOOL RestoreChartParams();
  // The panel's picture into a DC (the page's area in the background colour).
  virtual void PrintInto(CDC* pDC, int nFlag);
  // The program's one print buffer, at least nWidth x nHeight.
  virtual CDC* GetBufferDC(int nWidth, int nHeight, BOOL bFlag);
  BOOL IsNoticeJoined() const { return m_bNoticeJoined; }
  // The page's address with the HTML server (its list part cut); empty without one.
  static std::string BuildPageUrl(const std::string& htmlServer);
  const std::string& GetPageUrl() const { return m_strUrl; }
  const std::string& GetStyleText() const { return m_strStyle; }
  // The page reads the parts: out unchanged unless all three are there; the control lays the
  // page out again.
  void OnPageReadsParams(std::string& out);
  // The login's HTML server; empty when it names none.
  static std::string GetHtmlServer();
  CQOHtmlCtrl* GetBrowser() const { return m_pHtml.get(); }

 protected:
  void OnFormParts(const std::string& a, const std::string& b, const std::string& c) override {
    SubmitParams(a, b, c);
  }
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // The page's document takes the focus; scroll codes go to the page.
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  // A member of its module: never deletes itself.
  void PostNcDestroy() override {}

 private:
  std::string m_params[3];
  HWND m_hTarget = nullptr;
  BOOL m_bNoticeJoined = FALSE;
  std::string m_strTradeDate;
  std::string m_strUrl;
  std::string m_strStyle;
  CFontSizeSetting m_fontSize;
  std::unique_ptr<CQOHtmlCtrl> m_pHtml;
  std::unique_ptr<CHtmlExternal> m_pExternal;
};
