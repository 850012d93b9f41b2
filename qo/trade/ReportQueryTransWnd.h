#pragma once
// The transaction statement of the report account: the report service answers record kind
// "Q040" with an HTML text cut into records, which this window shows in its HTML control under a
// title line and an account line. It is the hosted window of the transaction view
// (CReportTransQuery); the report service answers only after the message service's ready notice
// (1144, then the ready token, then 1154).

#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/alert/TextGridBox.h"
#include "qo/trade/ReportColorWnd.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportHtmlCtrl.h"
#include "qo/trade/ReportWndHelper.h"
#include "win/Geometry.h"

class CReportViewBase;

class CReportQueryTransWnd : public CReportColorWnd {
 public:
  static constexpr UINT kHtmlId = 9713;
  static constexpr char kRecordKind[] = "Q040";
  static constexpr UINT kTitleText = 50181;
  static constexpr UINT kTitleNote = 50180;
  // The message-service subscription the window's notices come through.
  static constexpr int kMessageServer = 3;

  CReportQueryTransWnd();
  ~CReportQueryTransWnd() override;

  // After the report login: fonts from the view, the page set up, the subscription and the
  // first query.
  virtual void StartReport();
  BOOL BuildReportPage();
  BOOL StartReportQuery();
  // Cancels the query, empties the page and the records and ends the subscription.
  void ClearReport();

  // The statement's text of an answer's records: up to the first zero byte, trailing blanks cut.
  static std::string RecordText(const char* pData, size_t nLength);
  // The 16-character ready token of a message text that starts with "12"; FALSE for any other.
  static BOOL ReadyToken(const std::string& text, KELParamAsyncTDFReady* pToken);
  // Spaces between the title and its note: 8, or as many as fit in what the area leaves over.
  static int TitleSpaceCount(int nAreaWidth, int nTitleWidth, int nNoteWidth, int nSpaceWidth);

  // ---- State, for the view and tests ----
  CReportHtmlCtrl& GetHtmlCtrl() { return m_html; }
  DWORD GetQueryHandle() const { return m_hQuery; }
  const KELParamQueryTDF& GetQueryRecord() const { return m_query; }
  const MSGParamQuery& GetNoticeRecord() const { return m_notice; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetAccountRect() const { return m_rcAccount; }
  const CRect& GetControlRect() const { return m_rcControl; }
  const std::vector<std::string>& GetRecordKinds() const { return m_kinds; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnReportStyleChanged() override;

 private:
  CReportViewBase* GetReportView();
  void BuildFontSetting(CReportViewBase* pView);
  void LayoutAreas(const CRect& client);
  void ApplyScrollBarColors();
  void RedrawAreas();
  LRESULT OnQueryAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnReportNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequery();

  CReportWndHelper m_helper;
  CReportHtmlCtrl m_html;
  CTextGridBox m_accountBox;
  CRect m_rcTitle;
  CRect m_rcAccount;
  CRect m_rcControl;
  DWORD m_hQuery = 0;
  std::vector<std::string> m_kinds;
  KELParamQueryTDF m_query{};
  MSGParamQuery m_notice{};
  CReportFontSetting m_fonts;
  BYTE m_bFlag = 0;
};
