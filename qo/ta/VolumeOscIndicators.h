#pragma once
// Sub-chart indicators that relate volume to price or to its own recent past over a window:
// money-flow volume (2003), volume ratio (2005), volume per price (2006), the bars of a
// volume-like data series (2007), ease of movement with
// its average (2010), money flow index (2011), volume rate of change (2016) and the volume's
// distance from its average (2017). Each computes its rows through one formula over the bars
// (Calc) and renews only the newest rows and the one before them, whose state lines the formula
// goes on from (CalcTail, else a full Calc). Classes register with the indicator factory from
// the .cpp.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/MomentumIndicators.h"
#include "qo/ta/TAIndicator.h"

// What a member of the family is: its formula, where a full run starts, its name and titles,
// its look-back and its value test.
struct TAVolumeOscSpec {
  enum class Lookback { Largest, Fixed420, Period };
  enum class Title { Name, NameAndPeriod, EaseOfMovement };
  UINT nameText;
  TAOscFormula formula;
  // A full run starts at row p1 - 1 instead of row 0.
  bool fromPeriodRow;
  Lookback lookback;
  Title title;
  // Every value counts, the missing value too.
  bool everyValueValid;
  int drawKind;
};

class CTAVolumeOscIndicator : public CTAIndicator {
 public:
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  bool IsValidValue(double value, int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

 protected:
  CTAVolumeOscIndicator(const CTAParamSet& paramSet, CTAObj* pOwner, const TAVolumeOscSpec& spec);

 private:
  TAVolumeOscSpec m_spec;
};

// The members whose range is that of line 0 alone (2003, 2005, 2006): the auxiliary range is
// left as it is, and a whole-number range of line 0 is offered.
class CTAVolumeOscLine0Indicator : public CTAVolumeOscIndicator {
 public:
  void GetAuxRange(int* pA, int* pB) override;
  // ---- added after the base's operations ----
  virtual void GetLine0RangeInt(int* pMax, int* pMin, int fromRow, int toRow);

 protected:
  using CTAVolumeOscIndicator::CTAVolumeOscIndicator;
};

#define QO_VOLUME_OSC_CLASS(cls, base)                                                        \
  class cls : public base {                                                                   \
   public:                                                                                    \
    cls(const CTAParamSet& paramSet, CTAObj* pOwner);                                         \
    static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner); \
  };

QO_VOLUME_OSC_CLASS(CTAInd2003, CTAVolumeOscLine0Indicator)
QO_VOLUME_OSC_CLASS(CTAInd2005, CTAVolumeOscLine0Indicator)
QO_VOLUME_OSC_CLASS(CTAInd2006, CTAVolumeOscLine0Indicator)
QO_VOLUME_OSC_CLASS(CTAInd2010, CTAVolumeOscIndicator)

// Value 0 of the bars of its data series, drawn as bars coloured by the close change of the
// main series.
class CTAInd2007 : public CTAVolumeOscIndicator {
 public:
  CTAInd2007(const CTAParamSet& paramSet, CTAObj* pOwner);
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  // A negative value is no value.
  bool IsValidValue(double value, int line) const override;
  void Draw(const TADrawContext& ctx) override;
};

QO_VOLUME_OSC_CLASS(CTAInd2011, CTAVolumeOscIndicator)
QO_VOLUME_OSC_CLASS(CTAInd2016, CTAVolumeOscIndicator)
QO_VOLUME_OSC_CLASS(CTAInd2017, CTAVolumeOscIndicator)

#undef QO_VOLUME_OSC_CLASS
