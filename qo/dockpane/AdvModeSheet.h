#pragma once
// The settings sheet of the advance/decline pane: one page (market, kind of drawing, overlap,
// title, fonts, line width) editing the sheet's working copy. Most controls write as they
// change; the line width and the faces only when the sheet is closed with OK.

#include "qo/document/FontSizeCombo.h"
#include "qo/dockpane/AdvModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qoUI/QoLineWidthComboBox.h"
#include "win/Controls.h"

class CAdvModePage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 305;
  // The markets the page offers; 11 and 12 come only from stored settings.
  static constexpr int kOfferedMarkets = 10;

  CAdvModePage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  // The line width and the two faces.
  void OnOK() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CAdvModeData& Data();
  int SelectedMarket() const;
  void OnMarketChanged();

  CComboBox m_cboMarket, m_cboTextFace, m_cboDigitFace;
  CQoLineWidthComboBox m_cboLineWidth;
  CFontSizeCombo m_cboSize;
  CButton m_radKind1, m_radKind2, m_chkTitle, m_chkOverlap;
  CStatic m_sep;
  CStatic m_labels[4];
};

class CAdvModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CAdvModeSheet)

 public:
  static constexpr const char* kGuid = "ACEA367F-CC39-4df6-B2A6-B5912269885E";

  explicit CAdvModeSheet(CWnd* pParentWnd = nullptr);

  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CAdvModeData& GetWorkingData() { return m_data; }
  CAdvModePage& GetPage() { return m_page; }

 private:
  CAdvModeData m_data;
  CAdvModePage m_page;
};
