#pragma once
// The components that turn the Hong Kong intraday chart's day of ticks into pixels: the session
// reader, the time axis, the layout, the price scale and the volume scale (the comparison list
// is HKChartCompareList.h). Each is bound to the pane's key and settings before it computes and
// keeps its results until the next computation; the chart copies them and paints the copies.
// The value/pixel mappings are free functions over a mapping frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qo/tick/HKChartPart.h"
#include "qo/tick/TickChartAxis.h"
#include "win/Geometry.h"

// ---- Sessions ----

// Session starts and ends in seconds after midnight; -1 until read; a one-session day has
// s1 = e1 = 0.
struct HKChartSessions {
  int s0 = -1, s1 = -1, e0 = -1, e1 = -1;
};

class CHKChartSessionReader : public CHKChartPart {
 public:
  // The key's first two sessions; entries of missing sessions are 0 and only the day's last
  // session gets the closing extension. FALSE without a key, settings or a first session.
  BOOL ReadSessions(int starts[2], int ends[2]) const;

  // Minutes the last session is extended by: 10 with benchmarks shown or for index-like and
  // type-11 symbols, else 7.
  static int ClosingExtension(BOOL showBenchmark, int symbolType);
  // Trade times packed as HHMMhhmm into seconds; FALSE when there is no first session.
  static BOOL ParseTradeTimes(const int32_t tradeTimes[2], int extensionMinutes, int starts[2],
                              int ends[2]);
};

// ---- Time axis ----

class CHKChartTimeAxis : public CHKChartPart {
 public:
  void SetSessions(int s0, int s1, int e0, int e1);
  const HKChartSessions& GetSessions() const { return m_sessions; }
  // Pixel column of time t between left and right; the lunch break takes no width.
  int TimeToX(int left, int right, int t) const;

  // Searches of list 1 by column over area; ticks without a time or price are skipped. The
  // key's forms read that key (a benchmark's as well as the bound one).
  // The first tick at or right of x; the newest when x lies right of it. FALSE without ticks.
  BOOL FindTickAtOrAfterX(const CStockKey& key, const RECT& area, int x, int* pIndex) const;
  BOOL FindTickAtOrAfterX(const ITickChartSource& src, const RECT& area, int x, int* pIndex) const;
  // The newest tick in column x, else the nearer neighbour (the right one on a tie); FALSE when
  // x lies right of the newest tick.
  BOOL FindTickNearX(const CStockKey& key, const RECT& area, int x, int* pIndex) const;
  BOOL FindTickNearX(const ITickChartSource& src, const RECT& area, int x, int* pIndex) const;
  // The tick at time t, else the last one before it; the newest when x and t are at or past it.
  // FALSE when x lies left of the first tick.
  BOOL FindTickAtTime(const CStockKey& key, const RECT& area, int x, int t, int* pIndex) const;
  BOOL FindTickAtTime(const ITickChartSource& src, const RECT& area, int x, int t,
                      int* pIndex) const;

 private:
  HKChartSessions m_sessions;
};

// ---- Layout ----

struct HKChartTextSizes {
  SIZE zeroDot{0, 0};    // "0." in the label font
  SIZE timeLabel{0, 0};  // "00:00"
};

struct HKChartRects {
  RECT chart{};  // after a full layout the plotting rectangle of both areas
  RECT price{}, priceLabel{}, volume{}, volumeLabel{}, timeAxis{};
};

class CHKChartLayout : public CHKChartPart {
 public:
  // The chart sets both label widths before each layout.
  void SetPriceLabelWidth(int width) { m_priceLabelWidth = width; }
  void SetVolumeLabelWidth(int width) { m_volumeLabelWidth = width; }
  // Measures the texts in the label font on pDC (a screen DC when null) and splits the client
  // rect. FALSE, with every rectangle empty, without settings or a font or when nothing fits.
  BOOL CalcLayout(CDC* pDC, const RECT& client, HKChartRects* out) const;
  // The split itself over measured texts.
  BOOL CalcLayout(const RECT& client, const HKChartTextSizes& text, HKChartRects* out) const;

 private:
  int m_priceLabelWidth = 0;
  int m_volumeLabelWidth = 0;
};

// ---- Price scale ----

enum HKChartSplitKind { kHKSplitSymmetric = 1, kHKSplitAsymmetric = 2, kHKSplitPlain = 3 };

struct HKChartMappingFrame {
  RECT upper{}, lower{};
  int32_t max = 0, min = 0, ref = 0;
  BOOL linear = FALSE;
};

class CHKChartPriceScale : public CHKChartPart {
 public:
  // Field 6 when positive, else the first positive field 514 of list 50; FIELD_NO_VALUE when
  // neither.
  static int32_t GetReferencePrice(const ITickChartSource& src);
  static int32_t GetReferencePrice(const CStockKey& key);
  // The bound symbol's.
  int32_t GetReferencePrice() const;

  // Recomputes the range over the symbol and the benchmarks of its day; *pChanged tells
  // whether either end moved. FALSE without a symbol, settings, a reference price or a price.
  BOOL CalcRange(BOOL* pChanged, const std::vector<std::unique_ptr<CStockKey>>& compares);
  BOOL CalcRange(BOOL* pChanged, const std::vector<const ITickChartSource*>& compares);
  void GetRange(int32_t* pMax, int32_t* pMin) const;
  // Back to no range (0, 0).
  void ResetRange() { m_max = m_min = 0; }
  void CopyLabels(int32_t out[10]) const;
  int GetLabelWidth() const { return m_labelWidth; }

  // The 10 label prices (0 = empty slot) over the price area, rows measured in the label font.
  // FALSE without a range, a symbol, a font or a split frame; the slots are cleared first.
  BOOL CalcLabels(CDC* pDC, const RECT& priceArea);
  // The same with the height of "0" given.
  BOOL CalcLabels(int textHeight, const RECT& priceArea);
  // The widest label text in the label font; FALSE without a symbol, settings or a font.
  BOOL CalcLabelWidth(CDC* pDC);

  // 3 (plain) for class 4 or YScale 3, without a reference, or when the reference lies neither
  // inside the range nor at its centre; else 1 (symmetric) or 2. FALSE without settings.
  BOOL GetSplitMode(int* pKind) const;
  // The frame every drawing and hit test maps prices over; FALSE when the range is unset or
  // empty, the reference is missing, or a split has min = ref.
  BOOL GetMappingFrame(const RECT& area, HKChartMappingFrame* out) const;
  // A label's text: FormatIndexPrice for index-like symbols, else the plain price; "--" for
  // no value.
  std::string PriceText(int32_t price) const;
  // An index-like price with as many decimals as fit four leading digits of the smaller of the
  // reference and the maximum; a tooltip shows one decimal more.
  std::string FormatIndexPrice(int32_t price, BOOL tooltip) const;
  BOOL IsIndexLike() const;

  // The rules over explicit inputs.
  // 1 = stock with both limits, 2 = index (types 2, 3, 4), 3 = stock without limits and other
  // limitless kinds, 4 = everything else.
  static int SymbolClass(int symbolType, BOOL bothLimits);
  static BOOL IsIndexLikeType(int symbolType);
  static int SplitKindOf(int symbolClass, int32_t ref, int32_t max, int32_t min);
  static BOOL MappingFrameOf(const RECT& area, int32_t max, int32_t min, int32_t ref,
                             int splitKind, int symbolType, HKChartMappingFrame* out);
  static std::string FormatIndexPriceOf(int32_t price, int decimals, int32_t ref, int32_t max,
                                        BOOL tooltip);

 private:
  int SymbolClassNow() const;

  int32_t m_max = 0, m_min = 0;  // 0, 0 = no range
  int32_t m_labels[10] = {};
  int m_labelWidth = 0;
};

// Price, or a fractional value, to a row of the frame, and back.
int HKChartPriceToY(int32_t price, const HKChartMappingFrame& f);
int HKChartValueToY(double value, const HKChartMappingFrame& f);
double HKChartYToValue(int y, const HKChartMappingFrame& f);

// ---- Volume scale ----

class CHKChartVolumeScale : public CHKChartPart {
 public:
  // Consecutive ticks of list 1 in one minute merge into one bucket; empty without a symbol.
  void BuildMinuteBuckets();
  // Back to no buckets and no maximum.
  void Reset();
  // The largest minute volume; *pChanged tells whether it moved.
  BOOL CalcMaxVolume(BOOL* pChanged);
  // The 4 label values (slot 0 always 0) over the volume area, rows measured in the label font.
  // FALSE without settings, a font or rows; the slots are cleared first.
  BOOL CalcVolumeLabels(CDC* pDC, const RECT& volumeArea);
  // The same with the height of "0" given.
  BOOL CalcVolumeLabels(int textHeight, const RECT& volumeArea);
  // The widest label text; FALSE without a key or a font.
  BOOL CalcVolumeLabelWidth(CDC* pDC);

  void CopyBuckets(std::vector<uint32_t>* pTimes, std::vector<uint32_t>* pVolumes) const;
  uint32_t GetMaxVolume() const { return m_maxVolume; }
  void CopyLabels(uint32_t out[4]) const;
  int GetLabelWidth() const { return m_labelWidth; }
  // The bucket of t's minute; FALSE when there is none.
  BOOL FindMinuteBucket(int t, int* pIndex) const;
  // *pOn is the settings' VolumeScale 1; FALSE without settings.
  BOOL IsVolumeScaleOn(BOOL* pOn) const;
  // A volume as the volume formatter words it for the bound key; empty without one.
  std::string VolumeText(uint32_t value) const;

 private:
  std::vector<uint32_t> m_times;    // minute starts, seconds
  std::vector<uint32_t> m_volumes;  // summed volume of each minute
  uint32_t m_maxVolume = 0;
  uint32_t m_labels[4] = {};
  int m_labelWidth = 0;
};

int HKChartVolumeToY(double v, const RECT& area, double max);
double HKChartYToVolume(int y, const RECT& area, double max);
