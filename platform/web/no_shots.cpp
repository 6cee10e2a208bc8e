#include "platform/script/script.h"

// The browser build has no PNG library (its port would be downloaded at build time): a
// scripted run there writes no shot, and says so by the result.
bool WriteScreenPng(const std::string&) { return false; }
