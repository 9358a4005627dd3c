#pragma once
// The addresses of the web services set in files of the program folder: "https://host"
// (or with a port), plain "http:" only for a service on this computer.
#include <string>

namespace vm {

bool SafeServiceAddress(const std::string& address);
// The host of an address ("" when it has none).
std::string AddressHost(const std::string& address);

}  // namespace vm
