#pragma once
// Critical degrees of the zodiac: '!' for a longitude on one, else ' '.
namespace vm {

// Cardinal signs 0-0.5, 12.35-13.35, 25.2-26.2; fixed 8.0666-9.0666, 20.91666-21.91666;
// mutable 3.78333-4.78333, 16.6333-17.6333, 29.5-30 (open bounds but 0 of the cardinal).
char CriticalDegreeMark(double longitude);

}  // namespace vm
