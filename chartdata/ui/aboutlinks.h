#pragma once
// The addresses of the about window's links: the file ABOUTWEB of the program folder (line 1
// the product page, line 2 the maker's page), empty by default.
#include "ui/aboutwindow.h"

namespace vm {

// ABOUTWEB read and checked: an address that is not https (or http to this computer) is
// left empty.
AboutLinks ReadAboutLinks();

// The source of the links the shell hands the about window, read again at each click.
class AboutWebFile : public AboutLinkSource {
 public:
  AboutLinks aboutLinks() const override { return ReadAboutLinks(); }
};

}  // namespace vm
