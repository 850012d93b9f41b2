#pragma once
// The bars at the bottom of a main frame that host the news bar and the fill-report bar. The
// hosted windows come with the news bar and the fill-report bar; until then the hosts are the
// hidden bars.

#include "qo/news/QoDialogBar.h"

class CNewsBarHost : public CQoDialogBar {
  DECLARE_DYNAMIC(CNewsBarHost)

 public:
  static constexpr UINT kBarId = 59431;
  static constexpr UINT kCaptionId = 44302;
  CNewsBarHost() = default;
  // Docked at pFrame's bottom, hidden, nHeight high.
  BOOL Create(CFrameWnd* pFrame, int nHeight);
  // Whether the host holds a news bar window its settings apply to: not before the news bar
  // window is built, so its settings dialog cannot be opened.
  BOOL HasNewsBar() const { return FALSE; }
};

class CMatchReportBarHost : public CQoDialogBar {
  DECLARE_DYNAMIC(CMatchReportBarHost)

 public:
  static constexpr UINT kBarId = 59431;
  static constexpr UINT kCaptionId = 44302;
  CMatchReportBarHost() = default;
  BOOL Create(CFrameWnd* pFrame, int nHeight);
};
