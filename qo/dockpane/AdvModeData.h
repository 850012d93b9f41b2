#pragma once
// The settings of the advance/decline pane (pane type 3): the market whose advancing and
// declining counts it draws (1 to 12), the kind of drawing, overlapping curves, the title, the
// line width and the fonts.

#include "qo/mode/ModeData.h"

class CAdvModeData : public CModeData {
  DECLARE_DYNCREATE(CAdvModeData)

 public:
  static constexpr int kModeId = 3;
  static constexpr int kFirstMarket = 1;
  static constexpr int kLastMarket = 12;

  CAdvModeData();

  // A market outside 1 to 12 becomes 1 with drawing kind 1.
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // Every field of a source of this class, base fields included.
  void Copy(const CAdvModeData& src);

  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetOverlap() const { return m_nOverlap; }
  void SetOverlap(int n) { m_nOverlap = n; }
  int GetAdvID() const { return m_nAdvID; }
  void SetAdvID(int n) { m_nAdvID = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }

 private:
  int m_nShowTitle = 1;
  int m_nOverlap = 0;
  int m_nAdvID = 1;
  int m_nType = 2;
  int m_nLineWidth = 2;
};
