#pragma once
// The six account report views of module pages 8 to 13: each is the report view frame with its
// caption, page number, control ids, its hosted report window and the way it drives that
// window. What the views differ in is one table row each (ReportViews.cpp); the hosting is said
// once, by CHostedReportView.

#include <memory>
#include <string>

#include "qo/trade/ReportViewBase.h"

class CAccountQueryWnd;
class CReportFXOPTOIWnd;
class CReportMatchFutOptWnd;
class CReportMatchWnd;
class CReportQueryTransWnd;

// What one report view differs in.
struct ReportViewTraits {
  int nView;      // fixed view number
  UINT nCaption;  // caption string
  ReportViewIds ids;
  BOOL bLoginFromQuery;      // the page address's accounts log in at once
  BOOL bFontToPanes;         // font commands reach the tick panes too
  BOOL bDropNoticeLoggedIn;  // the report notice is dropped while logged in
  BOOL bNextMode;            // the next-mode key reaches the hosted window
  BOOL bReset;               // a logout resets the hosted window
};

class CReportQueryViewBase : public CReportViewBase {
  DECLARE_DYNAMIC(CReportQueryViewBase)

 public:
  explicit CReportQueryViewBase(const ReportViewTraits& traits) : m_traits(traits) {}

  const ReportViewTraits& GetTraits() const { return m_traits; }

  int GetFixedViewNumber() const override { return m_traits.nView; }
  ReportViewIds GetControlIds() const override { return m_traits.ids; }
  std::string GetViewCaption() override;
  void InitView() override;
  void RecalcLayout() override;
  void ForwardFontCommand(UINT nID) override;
  int GetActiveSymbol(std::string& text) override;

 protected:
  LRESULT OnReportNoticeLoggedIn(WPARAM wParam, LPARAM lParam) override;

 private:
  ReportViewTraits m_traits;
};

// A report view over its hosted report window TWnd: the window is made with the view, started
// after the report login, stepped by the next-mode key and reset on a logout as the view's
// traits say. Defined for the six hosted window classes only (ReportViews.cpp).
template <class TWnd>
class CHostedReportView : public CReportQueryViewBase {
 public:
  ~CHostedReportView() override;

  // Null until the window exists.
  CWnd* GetReportWnd() override;
  void NextReportMode() override;
  void ResetReportWindow() override;
  TWnd& GetHostedWnd() { return *m_pWnd; }

 protected:
  CHostedReportView(const ReportViewTraits& traits, std::unique_ptr<TWnd> pWnd);

  BOOL CreateReportWnd(const ReportViewIds& ids) override;
  void StartReportWnd() override;

 private:
  std::unique_ptr<TWnd> m_pWnd;
};

// Stock matches (8).
class CReportView : public CHostedReportView<CReportMatchWnd> {
  DECLARE_DYNCREATE(CReportView)

 public:
  CReportView();
};

// Stock positions (9).
class CReportStoreQueryView : public CHostedReportView<CAccountQueryWnd> {
  DECLARE_DYNCREATE(CReportStoreQueryView)

 public:
  CReportStoreQueryView();
};

// Financing (10).
class CReportFinanceQueryView : public CHostedReportView<CAccountQueryWnd> {
  DECLARE_DYNCREATE(CReportFinanceQueryView)

 public:
  CReportFinanceQueryView();
};

// Futures and options matches (11).
class CReportMatchViewFX : public CHostedReportView<CReportMatchFutOptWnd> {
  DECLARE_DYNCREATE(CReportMatchViewFX)

 public:
  CReportMatchViewFX();
};

// Futures and options open interest (12).
class CReportFXOPTOI : public CHostedReportView<CReportFXOPTOIWnd> {
  DECLARE_DYNCREATE(CReportFXOPTOI)

 public:
  CReportFXOPTOI();
};

// Transactions (13).
class CReportTransQuery : public CHostedReportView<CReportQueryTransWnd> {
  DECLARE_DYNCREATE(CReportTransQuery)

 public:
  CReportTransQuery();

  CReportQueryTransWnd& GetTransWnd() { return GetHostedWnd(); }
};
