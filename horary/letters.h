#pragma once
// Capital Cyrillic letters of the rule texts as Windows-1251 bytes, for the fixed columns
// that hold one letter; tokens of several letters are compared through Ru().
namespace vm::horary::cyr {

inline constexpr char A = '\xC0', B = '\xC1', V = '\xC2', G = '\xC3', D = '\xC4', E = '\xC5',
                      Zh = '\xC6', Z = '\xC7', I = '\xC8', K = '\xCA', L = '\xCB', M = '\xCC',
                      N = '\xCD', O = '\xCE', P = '\xCF', R = '\xD0', S = '\xD1', T = '\xD2',
                      U = '\xD3', F = '\xD4', Kh = '\xD5', Ts = '\xD6', Ee = '\xDD';
// Lower-case letters the rule texts use.
inline constexpr char a = '\xE0', o = '\xEE', s = '\xF1', r = '\xF0', g = '\xE3', z = '\xE7',
                      e = '\xE5', u = '\xF3', y = '\xFB';

}  // namespace vm::horary::cyr
