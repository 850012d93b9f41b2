#pragma once
// The money-market rate page: the filter pane on the top third, the deal chart below. The page
// view holds the deal filter; the filter pane reports a new filter as its text (message
// QOM_CHEQUE_FILTER), the view parses it and makes the chart recompute, and the chart reads the
// filter back for every deal.
//
// The filter pane stands where the page's embedded web page of filter controls goes; the HTML
// views are not part of the program yet, so it is the deal filter form (ChequeFilterForm.h)
// and reports its choices as the page would.

#include <memory>
#include <string>

#include "qo/tick/ChequeFilterForm.h"
#include "qo/tick/TickChartChequeRules.h"
#include "qo/tick/TickChartModuleWnd.h"

class CTickChartChequeRateHtmlWnd : public CChequeFilterForm {
  DECLARE_DYNCREATE(CTickChartChequeRateHtmlWnd)

 public:
  CTickChartChequeRateHtmlWnd();
  ~CTickChartChequeRateHtmlWnd() override;

  // Sends the stored filter, else the form's, to the parent.
  void InitView();
  // The filter text stored with the page; empty when none.
  void SetStoredFilter(const std::string& text) { m_strStored = text; }
  // The stored filter of three parts ("a-b-c", empty parts skipped) taken and sent to the
  // parent; FALSE (nothing taken) for any other count.
  BOOL RestoreChartParams();
  // A new filter of three texts: checked, then sent to the parent and kept. FALSE when a part
  // fails its check (the user is told which).
  BOOL OnFilterParts(const std::string& terms, const std::string& classes,
                     const std::string& subClasses);
  // The kept parts joined with "-" when all three are there; out unchanged otherwise.
  void GetFilterText(std::string& out) const;
  void PrintView(CDC* pDC, int nScale);

 protected:
  void OnFormParts(const std::string& a, const std::string& b, const std::string& c) override {
    OnFilterParts(a, b, c);
  }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void SendFilter(const std::string& text);

  std::string m_parts[3];
  std::string m_strStored;
};

class CTickChartChequeRateBaseModuleWnd : public CTickChartBaseModuleWnd,
                                          public chequerate::IChequeDealFilter {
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

  void InitView() override;
  void PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) override;
  // Filter pane on the top third, chart pane below.
  void LayoutChildren();
  // Message QOM_CHEQUE_FILTER from the filter pane: lParam the text.
  LRESULT OnFilterText(const std::string* pText);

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
