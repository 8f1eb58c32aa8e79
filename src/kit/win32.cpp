// Message boxes: SDL's simple box, or stderr when none can be shown.
#include "kit/win32.h"

#include <cstdio>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/cp932.h"
#include "kit/kit_headless.h"

namespace {

// Allocated once and never freed, so code that runs at exit can still record or read boxes after
// static objects are destroyed.
std::vector<std::string>& Recorded() {
  static auto* boxes = new std::vector<std::string>;
  return *boxes;
}

bool gEcho = true;

}  // namespace

int MessageBoxA(void* owner, const char* text, const char* caption, unsigned flags) {
  const std::string cpText = text ? text : "";
  const std::string cpCaption = caption ? caption : "";
  const std::string utf8Text = Cp932ToUtf8(cpText);
  const std::string utf8Caption = Cp932ToUtf8(cpCaption);
  const bool error = (flags & 0xF0u) == MB_ICONERROR;
  // A headless run never asks the back end. A box the back end did show returns here, so it is
  // neither echoed nor recorded.
  if (!KitIsHeadless() && KitActiveBackend().ShowMessageBox(utf8Caption, utf8Text, error))
    return IDOK;
  if (gEcho) std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
  // The record keeps the caller's CP932 bytes, caption first, while stderr got the UTF-8 form.
  Recorded().push_back(cpCaption + "\n" + cpText);
  return IDOK;
}

const std::vector<std::string>& KitHeadlessMessageBoxes() { return Recorded(); }

void KitHeadlessClearMessageBoxes() { Recorded().clear(); }

void KitHeadlessSetMessageBoxEcho(bool echo) { gEcho = echo; }
