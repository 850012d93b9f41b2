#pragma once
// The captions the system gives its standard buttons (message boxes, property sheets, dialogs
// made in code), in the program's language.

namespace win {

inline constexpr char kOkText[] = "確定";
inline constexpr char kCancelText[] = "取消";
inline constexpr char kApplyText[] = "套用(&A)";
inline constexpr char kHelpText[] = "說明";
inline constexpr char kCloseText[] = "關閉";
inline constexpr char kYesText[] = "是(&Y)";
inline constexpr char kNoText[] = "否(&N)";
inline constexpr char kRetryText[] = "重試(&R)";
inline constexpr char kAbortText[] = "中止(&A)";
inline constexpr char kIgnoreText[] = "略過(&I)";

// The caption of a message box's button (IDOK: "確定", ...); empty for an id of no box button.
const char* MessageBoxButtonText(int id);

}  // namespace win
