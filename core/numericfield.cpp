#include "core/numericfield.h"

#include <optional>

#include "core/fields.h"

namespace vm {

FieldCheck CheckNumericField(std::string_view text, int max) {
  FieldCheck r{std::string(text), FieldMessage::None};
  std::optional<char> lastNonDigit;
  for (char c : text)
    if (c < '0' || c > '9') lastNonDigit = c;
  if (lastNonDigit) {
    r.text.erase(r.text.find(*lastNonDigit), 1);
    r.message = FieldMessage::BadCharacter;
  } else if (!text.empty() && (text.size() > 9 || ToLong(text) > max)) {
    r.text = std::to_string(max);
    r.message = max == kMaxYear ? FieldMessage::YearRange : FieldMessage::BadValue;
  }
  return r;
}

FieldCheck CheckNumericFieldFully(std::string_view text, int max) {
  FieldCheck result{std::string(text), FieldMessage::None};
  for (;;) {
    const FieldCheck c = CheckNumericField(result.text, max);
    if (c.message == FieldMessage::None) return result;
    if (result.message == FieldMessage::None) result.message = c.message;
    result.text = c.text;
  }
}

FieldCheck CheckNumericEdit(std::string_view before, std::string_view typed, int max) {
  FieldCheck c = CheckNumericFieldFully(typed, max);
  const bool beforeDigits = !before.empty() && before.find_first_not_of("0123456789") == std::string_view::npos;
  if (c.message == FieldMessage::BadCharacter && beforeDigits) c.text = std::string(before);
  return c;
}

Utf8Text FieldMessageText(FieldMessage message) {
  switch (message) {
    case FieldMessage::BadCharacter: return kMsgBadCharacter;
    case FieldMessage::BadValue: return kMsgBadValue;
    case FieldMessage::YearRange: return kMsgYearRange;
    default: return {};
  }
}

}  // namespace vm
