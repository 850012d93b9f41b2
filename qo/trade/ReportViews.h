#pragma once
// The six account report views of module pages 8 to 13: each is the report view frame with its
// caption, page number, control ids and the way it drives its hosted report window. A view whose
// report window is not part of the program yet says so where the report would stand.

#include <memory>
#include <string>

#include "qo/trade/ReportQueryTransWnd.h"
#include "qo/trade/ReportViewBase.h"

class CReportFXOPTOIWnd;
class CReportMatchFutOptWnd;
class CAccountQueryWnd;

// What one report view differs in.
struct ReportViewTraits {
  int nView;             // fixed view number
  UINT nCaption;         // caption string
  ReportViewIds ids;
  BOOL bLoginFromQuery;  // the page address's accounts log in at once
  BOOL bFontToPanes;     // font commands reach the tick panes too
  BOOL bDropNoticeLoggedIn;  // the report notice is dropped while logged in
};

class CReportQueryViewBase : public CReportViewBase {
  DECLARE_DYNAMIC(CReportQueryViewBase)

 public:
  static constexpr UINT kNoReportText = 50253;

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
  void OnPaint() override;

 private:
  ReportViewTraits m_traits;
};

class CReportMatchWnd;

// Stock matches (8).
class CReportView : public CReportQueryViewBase {
  DECLARE_DYNCREATE(CReportView)

 public:
  CReportView();
  ~CReportView() override;

  CWnd* GetReportWnd() override;
  void NextReportMode() override;
  void ResetReportWindow() override;

 protected:
  BOOL CreateReportWnd(const ReportViewIds& ids) override;
  void StartReportWnd() override;

 private:
  std::unique_ptr<CReportMatchWnd> m_pMatchWnd;
};

// A view whose hosted window is an account query window (positions, financing).
class CAccountQueryViewBase : public CReportQueryViewBase {
  DECLARE_DYNAMIC(CAccountQueryViewBase)

 public:
  CAccountQueryViewBase(const ReportViewTraits& traits, std::unique_ptr<CAccountQueryWnd> pWnd);
  ~CAccountQueryViewBase() override;

  CWnd* GetReportWnd() override;
  void NextReportMode() override;
  void ResetReportWindow() override;

 protected:
  BOOL CreateReportWnd(const ReportViewIds& ids) override;
  void StartReportWnd() override;

 private:
  std::unique_ptr<CAccountQueryWnd> m_pReportWnd;
};

// Stock positions (9).
class CReportStoreQueryView : public CAccountQueryViewBase {
  DECLARE_DYNCREATE(CReportStoreQueryView)

 public:
  CReportStoreQueryView();
};

// Financing (10).
class CReportFinanceQueryView : public CAccountQueryViewBase {
  DECLARE_DYNCREATE(CReportFinanceQueryView)

 public:
  CReportFinanceQueryView();
};

// Futures and options matches (11).
class CReportMatchViewFX : public CReportQueryViewBase {
  DECLARE_DYNCREATE(CReportMatchViewFX)

 public:
  CReportMatchViewFX();
  ~CReportMatchViewFX() override;

  CWnd* GetReportWnd() override;
  void NextReportMode() override;
  void ResetReportWindow() override;

 protected:
  BOOL CreateReportWnd(const ReportViewIds& ids) override;
  void StartReportWnd() override;

 private:
  std::unique_ptr<CReportMatchFutOptWnd> m_pReportWnd;
};

// Futures and options open interest (12).
class CReportFXOPTOI : public CReportQueryViewBase {
  DECLARE_DYNCREATE(CReportFXOPTOI)

 public:
  CReportFXOPTOI();
  ~CReportFXOPTOI() override;

  CWnd* GetReportWnd() override;
  void NextReportMode() override;
  void ResetReportWindow() override;

 protected:
  BOOL CreateReportWnd(const ReportViewIds& ids) override;
  void StartReportWnd() override;

 private:
  std::unique_ptr<CReportFXOPTOIWnd> m_pReportWnd;
};

// Transactions (13).
class CReportTransQuery : public CReportQueryViewBase {
  DECLARE_DYNCREATE(CReportTransQuery)

 public:
  CReportTransQuery();

  CWnd* GetReportWnd() override { return &m_wndReport; }
  CReportQueryTransWnd& GetTransWnd() { return m_wndReport; }

 protected:
  BOOL CreateReportWnd(const ReportViewIds& ids) override;
  void StartReportWnd() override { m_wndReport.StartReport(); }

 private:
  CReportQueryTransWnd m_wndReport;
};
