// The font and colour services plug-ins reach through the host object: the size table's steps,
// the answers without a font cache or a colour scheme, and the listener lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/document/FontMgr2.h"
#include "qo/document/VexaColorService.h"
#include "qo/document/VexaFontService.h"
#include "qo/document/ColorScheme.h"
#include "support/TestMainFrameHost.h"

// Drives the font and colour services directly, each once with something behind it and once with a
// null pointer, to pin down the answers plug-ins get in both cases. The font service steps through
// a fixed table of sizes and refuses unusable requests. The colour service takes its scheme from
// the frame and leaves symbol and field colours to two function pointers set from outside. The
// tests install recording functions there, whose global logs they clear first because all tests
// share them.
TEST(VexaFontService, StepsOverTheSizeTable) {
  // Declared before the service that is given its address, so it is destroyed after it.
  CFontMgr2 cache;
  IVexaFontService service(&cache);
  // Steps move along the table, not by points, and stop at its ends: 30 up five gives 32 and 10
  // down two gives 10. A size that is not in the table, like 17, gives 0.
  struct Step {
    int size, steps, expected;
  } steps[] = {{14, 3, 18}, {30, 5, 32}, {10, -2, 10}, {17, 1, 0}, {0, 1, 0}, {32, -1, 30}};
  for (const Step& s : steps)
    EXPECT_EQ(service.StepFontSize(s.size, s.steps), s.expected) << s.size << " " << s.steps;
  EXPECT_FALSE(service.CanStepFontSize(32, TRUE));
  EXPECT_TRUE(service.CanStepFontSize(32, FALSE));
  EXPECT_FALSE(service.CanStepFontSize(17, FALSE));
  // The low byte of 0x100 is zero, so this asks for a step down from the smallest size. Read as a
  // whole number it would mean up and be possible.
  EXPECT_FALSE(service.CanStepFontSize(10, 0x100));  // only the low byte says up
  EXPECT_EQ(service.NextFontSize(16, TRUE), 18);
  // At the end of the table this gives 0, while StepFontSize stays on the last size.
  EXPECT_EQ(service.NextFontSize(10, FALSE), 0);
  EXPECT_EQ(service.NextFontSize(17, TRUE), 0);

  CFontRef* font = nullptr;
  EXPECT_EQ(service.GetFontRef("", 12, FALSE, &font), 0);
  EXPECT_EQ(service.GetFontRef("Face", 0, FALSE, &font), 0);
  EXPECT_EQ(service.GetFontRef("Face", 12, FALSE, nullptr), 0);

  IVexaFontService unbound(nullptr);
  // No cache is reported as -1, which callers can tell from the 0 for an unknown size.
  EXPECT_EQ(unbound.StepFontSize(14, 1), -1);
  EXPECT_EQ(unbound.GetKindFontRef(7, "", 12, &font), 0);
  EXPECT_EQ(unbound.GetFontObject("Face", 12, FALSE, &font), 0);

  // Plain integers serve as listeners: the list works on addresses alone here and must not call
  // through them.
  int a = 0, b = 0;
  EXPECT_TRUE(service.AddListener(&a));
  EXPECT_FALSE(service.AddListener(&a));
  EXPECT_FALSE(service.AddListener(nullptr));
  // Removing a listener that was never added succeeds too, so the result does not tell whether it
  // was in the list.
  EXPECT_TRUE(service.RemoveListener(&b));
  EXPECT_FALSE(service.RemoveListener(nullptr));
}

namespace {
struct ColorListener : IVexaColorListener {
  void OnColorChanged() override { ++told; }
  // Counts the calls, so that a double registration would show as a doubled count.
  int told = 0;
};
}  // namespace

TEST(VexaColorService, WithoutAColorSchemeAndListeners) {
  IVexaColorService service(nullptr);
  EXPECT_EQ(service.GetStyle(), 0);
  EXPECT_EQ(service.GetColor(3), 0u);
  // Alpha is 0 without a scheme but 255 with one, as the frame test below shows.
  EXPECT_EQ(service.GetColorAlpha(3), 0);
  EXPECT_EQ(service.GetSymbolColor("2330.TW"), 0u);
  EXPECT_EQ(service.GetSymbolColor(""), 0u);
  ColorListener first, second;
  EXPECT_TRUE(service.AddListener(&first));
  EXPECT_FALSE(service.AddListener(&first));
  EXPECT_TRUE(service.AddListener(&second));
  service.NotifyColorListeners();
  EXPECT_TRUE(service.RemoveListener(&second));
  service.NotifyColorListeners();
  // Two notifications, two calls: the refused second registration added nothing. The other
  // listener left between them and heard one.
  EXPECT_EQ(first.told, 2);
  EXPECT_EQ(second.told, 1);
}

namespace {
// A frame with a colour scheme of its own.
class CSchemeFrame : public CTestMainFrameHost {
 public:
  CColorScheme* GetColorTable() const override { return &scheme; }
  // Mutable because the const getter hands out a writable pointer to it.
  mutable CColorScheme scheme;
};

COLORREF LookupRecorded(std::string symbol, const CColorScheme* pScheme);
std::vector<std::string> g_looked;
// The colour is returned only when a scheme arrives, so seeing RGB(1, 2, 3) proves both that the
// lookup ran and that the scheme was passed on.
COLORREF LookupRecorded(std::string symbol, const CColorScheme* pScheme) {
  g_looked.push_back(symbol);
  return pScheme ? RGB(1, 2, 3) : 0;
}
}  // namespace

TEST(VexaColorService, TheFramesSchemeAndItsSymbolColours) {
  CSchemeFrame frame;
  IVexaColorService service(&frame);
  EXPECT_EQ(service.GetColor(613), 0u);
  EXPECT_EQ(service.GetColor(-1), 0u);
  // With a scheme the alpha is full even for slot numbers such as -5 and 700.
  for (int slot : {-5, 0, 700}) EXPECT_EQ(service.GetColorAlpha(slot), 255) << slot;
  EXPECT_EQ(service.GetColorAlphaEx(9, 1), 255);
  // Without the quote windows' lookup no symbol has a colour.
  EXPECT_EQ(service.GetSymbolColor("2330.TW"), 0u);
  g_looked.clear();
  service.SetSymbolColorLookup(&LookupRecorded);
  EXPECT_EQ(service.GetSymbolColor("2330.TW"), RGB(1, 2, 3));
  // Field -1 means no particular field and goes to the symbol lookup.
  EXPECT_EQ(service.GetSymbolFieldColor("1101.TW", -1), RGB(1, 2, 3));
  EXPECT_EQ(service.GetSymbolColor(""), 0u);
  EXPECT_EQ(service.GetSymbolFieldColor("", -1), 0u);
  // Four calls were made but only two reached the lookup; the others were answered by the service
  // itself.
  EXPECT_EQ(g_looked, (std::vector<std::string>{"2330.TW", "1101.TW"}));
}

namespace {
// Keeps each argument of a call, since the fixed colour returned below says nothing about what was
// passed.
struct FieldLookupCall {
  CMainFrameHost* frame;
  std::string symbol;
  int field;
  CColorScheme* scheme;
};
std::vector<FieldLookupCall> g_fieldLooks;
COLORREF LookupFieldRecorded(CMainFrameHost* pFrame, const std::string& symbol, int nField,
                             CColorScheme* pScheme) {
  g_fieldLooks.push_back({pFrame, symbol, nField, pScheme});
  return RGB(4, 5, 6);
}
}  // namespace

TEST(VexaColorService, AFieldsColourComesFromTheQuoteWindowsLookup) {
  CSchemeFrame frame;
  IVexaColorService service(&frame);
  // Without the quote windows' lookup no field has a colour.
  EXPECT_EQ(service.GetSymbolFieldColor("2330.TW", 48), 0u);
  g_fieldLooks.clear();
  g_looked.clear();
  service.SetSymbolColorLookup(&LookupRecorded);
  // Both lookups are installed, with different colours, so each result shows which one was asked.
  service.SetSymbolFieldColorLookup(&LookupFieldRecorded);
  EXPECT_EQ(service.GetSymbolFieldColor("2330.TW", 48), RGB(4, 5, 6));
  EXPECT_EQ(service.GetSymbolFieldColor("", 48), 0u);
  EXPECT_EQ(service.GetSymbolFieldColor("1101.TW", -1), RGB(1, 2, 3));
  // Must stop the test on failure, because the lines below index the first entry.
  ASSERT_EQ(g_fieldLooks.size(), 1u);
  EXPECT_EQ(g_fieldLooks[0].frame, &frame);
  EXPECT_EQ(g_fieldLooks[0].symbol, "2330.TW");
  EXPECT_EQ(g_fieldLooks[0].field, 48);
  // Compares addresses: the lookup has to get the frame's own scheme, not a copy.
  EXPECT_EQ(g_fieldLooks[0].scheme, &frame.scheme);
  EXPECT_EQ(g_looked, std::vector<std::string>{"1101.TW"});
  // No frame's scheme: nothing is looked up.
  IVexaColorService orphan(nullptr);
  orphan.SetSymbolFieldColorLookup(&LookupFieldRecorded);
  EXPECT_EQ(orphan.GetSymbolFieldColor("2330.TW", 48), 0u);
  // Still the one entry from before, so the lookup was not called although it was installed.
  EXPECT_EQ(g_fieldLooks.size(), 1u);
}
