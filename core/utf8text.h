#pragma once
// Two encodings travel through the program. The text of the files, tables and glyph codes is
// Windows-1251 bytes in std::string (core/cp1251.h). What the program says to the user in its
// own words (messages, captions, help titles) is UTF-8, as the source's literals are: it is
// held in Utf8Text, a type of its own, so a file's text is never shown as a message and a
// message never lands in a file unconverted. Neither converts to the other implicitly; a
// literal of the source converts to Utf8Text, and the window edge takes a QString of it.
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <QString>

namespace vm {

// A literal of the source kept in a constexpr table (menu entries, routes): the same words a
// Utf8Text holds, kept by pointer until they are said. Like Utf8Text, it is made of a literal.
class Utf8Literal {
 public:
  template <std::size_t N>
  constexpr Utf8Literal(const char (&literal)[N]) : text_(literal) {}
  constexpr std::string_view view() const { return text_; }
  QString toQString() const { return QString::fromUtf8(text_); }
  friend constexpr bool operator==(Utf8Literal a, Utf8Literal b) { return a.view() == b.view(); }

 private:
  const char* text_;
};

class Utf8Text {
 public:
  Utf8Text() = default;
  // A literal of the source, which is UTF-8: "не найден".
  template <std::size_t N>
  Utf8Text(const char (&literal)[N]) : bytes_(literal) {}
  Utf8Text(Utf8Literal literal) : bytes_(literal.view()) {}
  // Bytes known to be UTF-8 (a QString's toStdString, a file name on disk).
  explicit Utf8Text(std::string utf8) : bytes_(std::move(utf8)) {}

  const std::string& utf8() const& { return bytes_; }
  // The bytes handed on whole, for a library that takes UTF-8 (the speech engine).
  std::string utf8() && { return std::move(bytes_); }
  bool empty() const { return bytes_.empty(); }
  QString toQString() const { return QString::fromStdString(bytes_); }

  Utf8Text& operator+=(const Utf8Text& more) {
    bytes_ += more.bytes_;
    return *this;
  }
  friend Utf8Text operator+(Utf8Text a, const Utf8Text& b) { return a += b; }
  friend bool operator==(const Utf8Text&, const Utf8Text&) = default;

 private:
  std::string bytes_;
};

// The Windows-1251 text of a file or table, to be said to the user.
Utf8Text Utf8FromCp1251(std::string_view cp1251);
// A text of the user's to be said back (a typed name, a chosen file).
Utf8Text Utf8FromQString(const QString& text);
// A whole number in decimal digits, which read the same in both encodings.
Utf8Text Utf8Digits(long long number);
// The program's words written into a file or compared with a file's text: Windows-1251.
std::string ToCp1251(const Utf8Text& text);

// For test messages.
std::ostream& operator<<(std::ostream& out, const Utf8Text& text);

}  // namespace vm
