#pragma once
// The futures and options open-interest report of the report views: a title line, the account
// line (with the futures figures and, while the user does not see futures financing, the link to
// the transaction view), the grid of the page the main frame keeps, and the margin box. Each
// page asks the report service for the futures header ("Q011") and its own records; the answers
// go to the order model and the page's layout fills the grid from it. CReportFXOPTOIWnd2 is the
// two-page form without the link.

#include <set>
#include <string>
#include <vector>

#include "qo/trade/FutOptReportWnd.h"

class CMainFrameHost;

class CReportFXOPTOIWnd : public CFutOptReportWnd {
  DECLARE_DYNCREATE(CReportFXOPTOIWnd)

 public:
  static constexpr UINT kGridId = 9707;

  CReportFXOPTOIWnd();
  ~CReportFXOPTOIWnd() override;

  virtual void NextReportMode();
  virtual void StartReport();
  void ClearReport();
  bool BuildReportPage();
  bool StartQueries();

  // ---- State, for the host and tests ----
  const KELParamQueryTDF& GetPageQuery() const { return m_pageQuery; }
  DWORD GetPageHandle() const { return m_hPage; }
  const CRect& GetMarginArea() const { return m_rcBox; }
  // The six texts and colours of the margin box from the futures header.
  void FormatMarginValues(std::vector<std::string>& texts, std::vector<COLORREF>& colors) const;
  std::set<int> GetMenuExcludedColumns() const override;

 protected:
  // The page's kinds and layout; false for a page the window does not have.
  virtual bool SelectPage(CMainFrameHost* pFrame);
  // The layout of a page SelectPage took.
  virtual ReportLayoutPtr MakePageLayout(int nPage);
  virtual void CleanOIData();
  // A page block by its name; false when the name is not a page kind.
  virtual bool TakePageBlock(const std::string& name, IKELTDFBlock* pBlock);
  // "Q030" and "Q050", which both windows know.
  bool TakeOIBlock(const std::string& name, IKELTDFBlock* pBlock);
  void FormatBoxValues(std::vector<std::string>& texts,
                       std::vector<COLORREF>& colors) const override {
    FormatMarginValues(texts, colors);
  }

  void SetQueryKinds(const std::vector<std::string>& kinds) { m_kinds = kinds; }
  void SetPageLayout(ReportLayoutPtr pLayout) { m_pLayout = std::move(pLayout); }
  bool FillQueryParams();
  bool LoadReportAccount();
  bool PrepareRequery();
  LRESULT OnRequery();
  LRESULT OnMsgNotice(WPARAM wParam, LPARAM lParam);
  bool OnHeaderAnswer(DWORD handle, LRESULT* pResult);
  bool OnPageAnswer(DWORD handle, LRESULT* pResult);
  void InvalidateTextAreas();

  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  DWORD m_hPage = 0;
  KELParamQueryTDF m_pageQuery{};
};

class CReportFXOPTOIWnd2 : public CReportFXOPTOIWnd {
  DECLARE_DYNCREATE(CReportFXOPTOIWnd2)

 public:
  CReportFXOPTOIWnd2();
  void NextReportMode() override;

 protected:
  bool HasLink() const override { return false; }
  bool SelectPage(CMainFrameHost* pFrame) override;
  ReportLayoutPtr MakePageLayout(int nPage) override;
  void CleanOIData() override;
  bool TakePageBlock(const std::string& name, IKELTDFBlock* pBlock) override;
};
