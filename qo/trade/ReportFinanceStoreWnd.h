#pragma once
// CAccountQueryWnd: what the position and financing report windows share. Each is the hosted
// window of its report view: a title line with the grid's page text, an account box of the
// credit totals, the grid of the report service's records and a box of the day's matches from
// the message service. The window asks the report service for its record kinds after the report
// login and again on every reload, follows the pushed message notices of its account with
// message queries, and keeps the live prices of its rows current from the quote notices.

#include <memory>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/alert/TextGridBox.h"
#include "qo/quote/LabelValueBox.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportLayout.h"
#include "qo/trade/ReportWndHelper.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "win/Wnd.h"

class CMainFrameHost;
class CReportViewBase;
class IKELTDFBlock;

// The areas of the window for a client rectangle.
struct AccountQueryAreas {
  CRect rcTitle, rcCredit, rcGrid, rcMatch;
};

class CAccountQueryWnd : public CWnd {
 public:
  static constexpr UINT kGridStyle = 0x50810000;  // WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP
  // Any fixed name serves: the engine serves one data set.
  static constexpr char kPoolName[] = "QOReportPool";

  ~CAccountQueryWnd() override;

  virtual void NextReportMode() {}
  // After the report login: the pool, the fonts of the view, the page, the subscription, the
  // first report query and the day's fills.
  virtual void StartReport();

  void ClearReport();
  bool BuildReportPage();
  void SetRecordKinds(const std::vector<std::string>& kinds) { m_recordKinds = kinds; }
  bool LoadReportQuery();
  bool LoadReportAccount();
  bool StartReportQuery();
  // The message service's fills after the held status, unless a query is pending (the flag
  // stays set when it fails, so later notices only take the status).
  bool StartMessageQuery();

  // The login texts into the query records: at most 10 characters of each text and 50 of the
  // kinds joined with ","; at most 8 of the server (MsgID) and 16 of the account (MsgKey). The
  // records' flag and counters stay.
  static void FillReportQuery(KELParamQueryTDF& query, const std::string& name,
                              const std::string& server, const std::string& account,
                              const std::vector<std::string>& kinds);
  static void FillMessageQuery(MSGParamQuery& query, const std::string& server,
                               const std::string& account);

  // The areas for a client rectangle (line heights h of text and t of the title).
  static AccountQueryAreas CalcAreas(const CRect& client, int nTextLine, int nTitleLine);

  // ---- State, for the view and tests ----
  CAuthMatchReportCtrl& GetControl() { return m_control; }
  CReportLayout* GetLayout() const { return m_pLayout.get(); }
  COrderHelper& GetOrders() { return m_orders; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }
  const KELParamQueryTDF& GetQueryRecord() const { return m_query; }
  const MSGParamQuery& GetMessageRecord() const { return m_msgQuery; }
  const std::vector<std::string>& GetRecordKinds() const { return m_recordKinds; }
  DWORD GetReportHandle() const { return m_hReport; }
  DWORD GetMessageHandle() const { return m_hMessage; }
  UINT GetScrollCode() const { return m_nScrollCode; }
  int GetScrollPos() const { return m_nScrollPos; }
  bool IsMessagePending() const { return m_bMsgPending != 0; }
  const AccountQueryAreas& GetAreas() const { return m_areas; }
  ReportColorTablePtr GetColorTable() const { return m_pColors; }

 protected:
  explicit CAccountQueryWnd(UINT nGridId);

  // ---- What a kind of window says ----
  virtual std::vector<std::string> GetPageRecordKinds(int nSalesMenuKind) const = 0;
  virtual ReportLayoutPtr MakePageLayout(int nSalesMenuKind) = 0;
  // A block of the window's own record kinds; false for the header kinds.
  virtual bool ReadRecordBlock(const std::string& kind, IKELTDFBlock* pBlock) = 0;
  // The records an answer replaces, and those a reload or clear drops.
  virtual void CleanAnswerRecords() = 0;
  virtual void CleanReloadRecords() = 0;
  // The rows are rebuilt after every message answer.
  virtual bool RefreshOnMessageAnswer() const { return false; }
  virtual int GetCreditTextColor() const = 0;

  // Reads a block's records into a zeroed buffer; empty when there are none or the read fails.
  static bool ReadBlockRecords(IKELTDFBlock* pBlock, std::vector<char>& buffer);

  CReportViewBase* GetParentView() const;
  CMainFrameHost* GetMainFrame() const;
  void BuildFontSetting();
  void LayoutAreas(const CRect& client);
  void ResetScroll();
  void InvalidateAreas(bool bMatch);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  LRESULT OnQuoteNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnReportAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnMessageNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnMessageAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnReload();
  LRESULT OnGridScrolled();
  LRESULT OnColorsChanged();
  void OnFontChanged();
  // The common part of a reload and a clear: false when the window is gone.
  bool ClearFirst();

  UINT m_nGridId;
  CReportWndHelper m_helper;
  CAuthMatchReportCtrl m_control;
  CTextGridBox m_matchBox;
  CLabelValueBox m_creditBox;
  AccountQueryAreas m_areas;
  CStockkeyPoolMgr m_pool{0};
  COrderHelper m_orders;
  DWORD m_hReport = 0;
  DWORD m_hMessage = 0;
  std::vector<std::string> m_recordKinds;
  KELParamQueryTDF m_query{};
  MSGParamQuery m_msgQuery{};
  CReportFontSetting m_fonts;
  ReportLayoutPtr m_pLayout;
  ReportColorTablePtr m_pColors = std::make_shared<CReportColorTable>();
  UINT m_nScrollCode = SB_BOTTOM;
  int16_t m_nScrollPos = -1;
  BYTE m_bMsgPending = 0;
};
