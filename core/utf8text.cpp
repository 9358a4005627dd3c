#include "core/utf8text.h"

#include <ostream>

#include "core/cp1251.h"

namespace vm {

Utf8Text Utf8FromCp1251(std::string_view cp1251) { return Utf8Text(Cp1251ToUtf8(cp1251)); }

Utf8Text Utf8FromQString(const QString& text) { return Utf8Text(text.toStdString()); }

Utf8Text Utf8Digits(long long number) { return Utf8Text(std::to_string(number)); }

std::string ToCp1251(const Utf8Text& text) { return Utf8ToCp1251(text.utf8()); }

std::ostream& operator<<(std::ostream& out, const Utf8Text& text) { return out << text.utf8(); }

}  // namespace vm
