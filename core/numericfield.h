#pragma once
// The check of a typed number field (day, month, year, hours, minutes, degrees) shared by
// every editor: a non-digit is taken out, a value above the field's maximum lowered, with the
// message the editor shows.
#include <string>
#include <string_view>

#include "core/utf8text.h"

namespace vm {

// Messages of the check (UTF-8, for message boxes).
inline constexpr char kMsgBadCharacter[] = "Недопустимый символ.";
inline constexpr char kMsgBadValue[] = "Недопустимое значение.";
inline constexpr char kMsgYearRange[] =
    "Программа выполняет расчёты на период с 1 по 3000 г. н. э.";

inline constexpr int kMaxYear = 3000;

// The numeric field check: a non-digit is taken out (the first occurrence of the last
// non-digit typed); a value above max becomes max.
enum class FieldMessage {
  None,          // the text passes
  BadCharacter,  // a non-digit was taken out
  BadValue,      // a value above the field's maximum was lowered to it
  YearRange,     // a year above the last year the program computes
};
struct FieldCheck {
  std::string text;
  FieldMessage message = FieldMessage::None;
};
FieldCheck CheckNumericField(std::string_view text, int max);
// The check of an edit: a non-digit typed or pasted gives back the text the field held
// before the edit (a letter typed over the selected hour keeps the hour), when that text
// held digits; otherwise (an empty field) the same as the check above, repeated until the
// text passes.
FieldCheck CheckNumericEdit(std::string_view before, std::string_view typed, int max);
// The check repeated until the text passes: the final text and the first message.
FieldCheck CheckNumericFieldFully(std::string_view text, int max);
Utf8Text FieldMessageText(FieldMessage message);  // empty for None

}  // namespace vm
