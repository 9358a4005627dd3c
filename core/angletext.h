#pragma once
// Text forms of an angle in degrees for the tables, the planet table's work lines and the
// chart header. The degree sign is the byte 0xB0; minutes end in "'", seconds in '"'.
// The north/south letter is 'с' for 0 and above, 'ю' below 0, right after the last mark.
// Each form is given as a text, or appended to the caller's text (the tables write many).
#include <string>

namespace vm {

std::string AngleTextDegMinNS(double x);     // 55°45'с: minutes rounded
std::string AngleTextDegMinSecNS(double x);  // 05°30'15"ю: minutes cut, seconds rounded
std::string AngleTextDddMin(double x);       // 007°15': minutes rounded
std::string AngleTextDegMinSec(double x);    // 7°30'00": degrees without fill
std::string AngleTextDddMinSec(double x);    // 200°00'00"

void AppendAngleTextDegMinNS(std::string& out, double x);
void AppendAngleTextDegMinSecNS(std::string& out, double x);
void AppendAngleTextDddMin(std::string& out, double x);
void AppendAngleTextDegMinSec(std::string& out, double x);
void AppendAngleTextDddMinSec(std::string& out, double x);

}  // namespace vm
