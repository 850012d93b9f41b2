/*
 * Answers font requests for one size setting and steps that size through the font size table.
 * GetFont, GetScaledFont and GetScaledDownFont go through GetSlotFont, which works out the face,
 * tries the slot of that group and kind, and turns to the font manager only when the slot holds
 * another request. The uncached variants skip the slots and hand out new fonts. Changing the size
 * or a face clears no slot; the next request simply fails to match and rebinds it.
 */
#include "qo/document/FontSizeSetting.h"

#include "qo/document/DocumentDetail.h"
#include "qo/document/FontMgr2.h"
#include "win/CmdUI.h"
#include "win/Module.h"

namespace {

using document::detail::IDS_DEFAULT_DIGIT_FACE;
using document::detail::IDS_DEFAULT_TEXT_FACE;

// Slot groups: the setting's size, stepped up, stepped down.
constexpr int kSlotsAtSize = 0;
constexpr int kSlotsUp = 3;
constexpr int kSlotsDown = 6;

bool IsKnownKind(int nKind) { return nKind >= FONT_KIND_TEXT && nKind <= FONT_KIND_BOLD_DIGIT; }

}  // namespace

// ---- CFontSlot ----

CFontSlot::CFontSlot(const CFontSlot& other) { *this = other; }

CFontSlot& CFontSlot::operator=(const CFontSlot& other) {
  if (this == &other) return *this;
  // GetFont turns a font of an ended cache into null, so such a pointer is never copied. The new
  // reference is taken before the old one is dropped.
  CFontRef* font = other.GetFont();
  if (font) font->AddRef();
  Clear();
  m_pFont = font;
  m_nKind = other.m_nKind;
  m_strFace = other.m_strFace;
  m_nSize = other.m_nSize;
  m_nGeneration = other.m_nGeneration;
  return *this;
}

void CFontSlot::Bind(CFontRef* pFont, int nKind, const std::string& face, int nSize) {
  // Clear has to run before m_nGeneration is overwritten: it judges the old font by the old
  // generation, and would otherwise release one whose cache has ended.
  Clear();
  m_nKind = nKind;
  m_strFace = face;
  m_nSize = nSize;
  m_pFont = pFont;
  m_nGeneration = GetFontCacheGeneration();
  if (m_pFont) m_pFont->AddRef();
}

void CFontSlot::Clear() {
  // A font of an ended cache is dropped without Release. The request fields stay, which is
  // harmless because Find needs a live font first.
  if (CFontRef* font = GetFont()) font->Release();
  m_pFont = nullptr;
}

CFontRef* CFontSlot::GetFont() const {
  return m_pFont && m_nGeneration == GetFontCacheGeneration() ? m_pFont : nullptr;
}

CFontRef* CFontSlot::Find(int nKind, const std::string& face, int nSize) const {
  CFontRef* font = GetFont();
  if (!font || m_nKind != nKind || m_nSize != nSize || m_strFace != face) return nullptr;
  return font;
}

// ---- CFontSizeSetting ----

BOOL CFontSizeSetting::ResetSize() {
  const int size = GetFontMgr2()->GetSysDefaultFontSize();
  if (size == m_nSize) return FALSE;
  m_nSize = size;
  return TRUE;
}

BOOL CFontSizeSetting::CanSizeUp() const { return CanStepFontSize(m_nSize, TRUE); }

BOOL CFontSizeSetting::CanSizeDown() const { return CanStepFontSize(m_nSize, FALSE); }

BOOL CFontSizeSetting::SizeUp() {
  const int size = NextFontSize(m_nSize, TRUE);
  // NextFontSize gives 0 when there is no further step, so 0 must not reach m_nSize.
  if (size == 0) return FALSE;
  m_nSize = size;
  return TRUE;
}

BOOL CFontSizeSetting::SizeDown() {
  const int size = NextFontSize(m_nSize, FALSE);
  if (size == 0) return FALSE;
  m_nSize = size;
  return TRUE;
}

std::string CFontSizeSetting::FaceOfKind(int nKind, BOOL bDefaultFace) const {
  // An unknown kind gets an empty face, even with bDefaultFace. Both digit kinds share one face.
  if (!IsKnownKind(nKind)) return {};
  if (bDefaultFace) {
    return win::LoadStringText(nKind == FONT_KIND_TEXT ? IDS_DEFAULT_TEXT_FACE
                                                       : IDS_DEFAULT_DIGIT_FACE);
  }
  return nKind == FONT_KIND_TEXT ? m_strTextFace : m_strDigitFace;
}

// The slot index is group plus kind: a digit font (1) stepped up (3) sits in slot 4. If no font
// can be made, the slot keeps what it held.
CFontRef* CFontSizeSetting::GetSlotFont(int nSlotBase, int nKind, int nSize, BOOL bDefaultFace) {
  const std::string face = FaceOfKind(nKind, bDefaultFace);
  // An unknown kind is served as a text font, so it shares the text slot.
  CFontSlot& slot = m_slots[nSlotBase + (IsKnownKind(nKind) ? nKind : FONT_KIND_TEXT)];
  if (CFontRef* font = slot.Find(nKind, face, nSize)) return font;
  CFontRef* font = nullptr;
  if (!GetFontMgr2()->GetFontRef(nKind, face, nSize, &font)) return nullptr;
  slot.Bind(font, nKind, face, nSize);
  return font;
}

CFontRef* CFontSizeSetting::GetFont(int nKind, BOOL bDefaultFace) {
  return GetSlotFont(kSlotsAtSize, nKind, m_nSize, bDefaultFace);
}

CFontRef* CFontSizeSetting::GetScaledFont(int nSteps, int nKind, BOOL bDefaultFace) {
  // The slot is keyed by the resulting size, so asking for one step and then for two rebinds the
  // same slot, which then no longer holds the first font.
  return GetSlotFont(kSlotsUp, nKind, StepFontSize(m_nSize, nSteps), bDefaultFace);
}

CFontRef* CFontSizeSetting::GetScaledDownFont(int nSteps, int nKind, BOOL bDefaultFace) {
  return GetSlotFont(kSlotsDown, nKind, StepFontSize(m_nSize, -nSteps), bDefaultFace);
}

CFontRef* CFontSizeSetting::GetFontUncached(int nKind, BOOL bDefaultFace) const {
  CFontRef* font = nullptr;
  GetFontMgr2()->CreateFontRef(nKind, FaceOfKind(nKind, bDefaultFace), m_nSize, &font);
  return font;
}

CFontRef* CFontSizeSetting::GetScaledFontUncached(int nSteps, int nKind, BOOL bDefaultFace) const {
  CFontRef* font = nullptr;
  GetFontMgr2()->CreateFontRef(nKind, FaceOfKind(nKind, bDefaultFace),
                               StepFontSize(m_nSize, nSteps), &font);
  return font;
}

CFontRef* CFontSizeSetting::GetScaledDownFontUncached(int nSteps, int nKind,
                                                      BOOL bDefaultFace) const {
  CFontRef* font = nullptr;
  GetFontMgr2()->CreateFontRef(nKind, FaceOfKind(nKind, bDefaultFace),
                               StepFontSize(m_nSize, -nSteps), &font);
  return font;
}

void CFontSizeSetting::OnUpdateSizeCmd(CCmdUI* pCmdUI) const {
  if (!pCmdUI) return;
  if (pCmdUI->m_nID == ID_FONT_SIZE_LARGER) {
    pCmdUI->Enable(CanSizeUp());
  } else if (pCmdUI->m_nID == ID_FONT_SIZE_SMALLER) {
    pCmdUI->Enable(CanSizeDown());
  }
}
