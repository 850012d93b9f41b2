/*
 * Checks how MessageBox calls are answered by a CModalScript instead of a person. Queued answers
 * go first, then the script's callback; with neither, the box gets a cancel-type answer and an
 * error is recorded. Scripts nest, and the newest one answers until its scope ends. With no script
 * at all, errors go to a shared list that is read through ModalErrors and emptied by
 * ClearModalErrors.
 */
#include <gtest/gtest.h>

#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/UiThread.h"

TEST(ModalHook, QueueFirstThenCallback) {
  win::CModalScript script(
      [](const win::ModalRequest& r) { return r.text == "Overwrite?" ? IDYES : IDCANCEL; });
  script.Push(IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Overwrite?", "c", MB_YESNOCANCEL), IDNO);   // queued
  EXPECT_EQ(MessageBox(nullptr, "Overwrite?", "c", MB_YESNOCANCEL), IDYES);  // callback
  EXPECT_EQ(MessageBox(nullptr, "Other", "c", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(script.Requests().size(), 3u);
  EXPECT_TRUE(script.Errors().empty());
}

TEST(ModalHook, MissingAnswerFailsLoudlyWithTheCancelAnswer) {
  win::CModalScript script;
  // The fallback fits the buttons offered: MB_YESNO has no Cancel button, so the answer is IDNO.
  EXPECT_EQ(MessageBox(nullptr, "Quit?", "c", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Retry?", "c", MB_RETRYCANCEL), IDCANCEL);
  ASSERT_EQ(script.Errors().size(), 2u);
  EXPECT_NE(script.Errors()[0].find("Quit?"), std::string::npos);
  // Both requests are still logged, so a test can see what was asked.
  EXPECT_EQ(script.Requests().size(), 2u);
}

TEST(ModalHook, ScriptsNestAndTheNewestAnswers) {
  win::CModalScript outer;
  outer.Push(IDOK);
  {
    win::CModalScript inner;
    inner.Push(IDCANCEL);
    EXPECT_EQ(win::ActiveModalScript(), &inner);
    EXPECT_EQ(MessageBox(nullptr, "a", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(inner.Requests().size(), 1u);
  }
  EXPECT_EQ(win::ActiveModalScript(), &outer);
  // The outer IDOK is still queued, since request "a" went to the inner script alone.
  EXPECT_EQ(MessageBox(nullptr, "b", "c", MB_OKCANCEL), IDOK);
  ASSERT_EQ(outer.Requests().size(), 1u);
  EXPECT_EQ(outer.Requests()[0].text, "b");
}

TEST(ModalHook, WithoutScriptOffscreenNothingBlocks) {
  win::EnsureUiApp();  // the offscreen platform: nobody can press a button
  // This list belongs to no script object, so it is emptied first; the one error counted below
  // must come from this box.
  win::ClearModalErrors();
  ASSERT_EQ(win::ActiveModalScript(), nullptr);
  EXPECT_EQ(MessageBox(nullptr, "Unattended", "c", MB_YESNOCANCEL), IDCANCEL);
  const std::vector<std::string> errors = win::ModalErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Unattended"), std::string::npos);
  win::ClearModalErrors();
  EXPECT_TRUE(win::ModalErrors().empty());
}
