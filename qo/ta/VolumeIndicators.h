#pragma once
// The volume sub-chart (id 2001): one bar of traded volume per price bar, coloured by the close
// against the bar before, with up to four simple averages of the volume drawn over the bars.
// Line 0 is the volume itself (an average over one bar); line k (1-4) is the average over
// parameter entry k and is shown only when that period is not 0 and line flag k-1 is set.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

class CTAInd2001 : public CTAIndicator {
 public:
  // The parameter vector becomes [1, p1, p2, p3, p4]; the flags stay as the set has them.
  CTAInd2001(const CTAParamSet& paramSet, CTAObj* pOwner);
  ~CTAInd2001() override;

  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // Over the newCount newest rows and the one before, which holds the running sums; a full
  // calculation when that is everything or fails.
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  // The base layout over the shown lines only.
  void LayoutTitle(CStockKey* pKey, CDC* pDC, IKChartSettings* pFonts, int frequency, int left,
                   int top, int right, int bottom, int row, int decimals, int symbolType,
                   CRect* pUnion, bool fits) override;
  void GetAuxRange(int* pA, int* pB) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // The base cursor texts of the shown lines only.
  int GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                      std::vector<std::string>* pTexts, bool flag) override;
  // The largest period: the fourth average needs its whole window too.
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  void DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts, int frequency,
                 int left, int top, int right, int bottom, int row, int decimals, int symbolType,
                 bool underline) override;
  // A negative volume is no volume.
  bool IsValidValue(double value, int line) const override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

  // ---- added after the base's operations ----
  virtual void GetSubChartRange(int fromRow, int toRow, double* pMax, double* pMin);
  // As GetInstantTexts, with the value text alone (no unit): the form exported values take.
  virtual int GetPlainInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                                   std::vector<std::string>* pTexts, bool flag);

  // Line 0 always; line k when its period is not 0 and flag k-1 is set.
  bool IsLineShown(int line) const;

 private:
  // The base cursor texts reduced to the shown lines; plain drops the unit from the value.
  int ShownInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                        std::vector<std::string>* pTexts, bool flag, bool plain);
  // One volume bar from the value down to the bottom of the range.
  void DrawVolumeBar(CDC* pDC, const CRect& rect, int x, int barWidth, double value,
                     COLORREF color) const;
};

// The running volume totals (2002, 2004, 2008, 2009, 2012-2015): line 0 drawn as a line, one
// title group of the indicator's name. Each member names its formulas; those counted from the
// first bar of the year of the first visible bar get that bar as their start.
class CTAVolumeTotalIndicator : public CTAIndicator {
 public:
  using FullFn = bool (*)(const TABars&, TAValueRows&, int);
  using TailFn = bool (*)(const TABars&, TAValueRows&, int, int);

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // Over the newCount newest rows and the one before; a full calculation when that is
  // everything or the incremental form refuses.
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  bool IsValidValue(double value, int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

 protected:
  // full gets the start bar (or, with fromYearStart false, the calculation's last row).
  CTAVolumeTotalIndicator(const CTAParamSet& paramSet, CTAObj* pOwner, UINT nameText, FullFn full,
                          TailFn tail, bool fromYearStart);

 private:
  UINT m_nameText;
  FullFn m_full;
  TailFn m_tail;
  bool m_fromYearStart;
};

// On-balance volume re-based to 0 on the last row numbered a multiple of 300. It keeps the
// family's value test (a missing value is no data): taking the missing value as data would pull
// the axis down to -2^31 on a row the formula left unwritten.
class CTAInd2002 : public CTAVolumeTotalIndicator {
 public:
  // The anchor spacing is always 300, whatever the settings hold.
  CTAInd2002(const CTAParamSet& paramSet, CTAObj* pOwner);
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  void GetAuxRange(int* pA, int* pB) override;
  int GetLookback() const override;

  // ---- added after the base's operations ----
  // Whole-number range of line 0 over the rows.
  virtual void GetLine0RangeInt(int* pMax, int* pMin, int fromRow, int toRow);
};

#define QO_VOLUME_TOTAL_CLASS(cls)                                                            \
  class cls : public CTAVolumeTotalIndicator {                                                \
   public:                                                                                    \
    cls(const CTAParamSet& paramSet, CTAObj* pOwner);                                         \
    static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner); \
  };
QO_VOLUME_TOTAL_CLASS(CTAInd2004)
QO_VOLUME_TOTAL_CLASS(CTAInd2008)
QO_VOLUME_TOTAL_CLASS(CTAInd2009)
QO_VOLUME_TOTAL_CLASS(CTAInd2012)
QO_VOLUME_TOTAL_CLASS(CTAInd2013)
QO_VOLUME_TOTAL_CLASS(CTAInd2014)
QO_VOLUME_TOTAL_CLASS(CTAInd2015)
#undef QO_VOLUME_TOTAL_CLASS
