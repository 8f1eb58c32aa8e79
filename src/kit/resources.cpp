// The Windows resource calls over the table compiled into the program.
#include <cstdint>
#include <span>

#include "kit/cp932.h"
#include "kit/kit_resources.h"
#include "kit/win32_services.h"

namespace {

// Numbered resource names and types are pointers below 0x10000.
bool IsNumbered(const char* s) { return reinterpret_cast<uintptr_t>(s) < 0x10000u; }

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal without case for single-byte letters; double-byte characters compare
// exactly (their second byte may look like a letter).
bool SameName(const char* a, const char* b) {
  size_t i = 0;
  while (a[i] != '\0' && b[i] != '\0') {
    const size_t la = SjisCharLength(a + i, a[i + 1] != '\0' ? 2 : 1);
    const size_t lb = SjisCharLength(b + i, b[i + 1] != '\0' ? 2 : 1);
    if (la != lb) return false;
    if (la == 1) {
      if (Fold(a[i]) != Fold(b[i])) return false;
    } else if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
      return false;
    }
    i += la;
  }
  return a[i] == b[i];
}

// The table entry behind a handle, nullptr when the handle is not one.
const KitResource* Entry(const KitResource* r) {
  for (const KitResource& e : KitResources())
    if (&e == r) return r;
  return nullptr;
}

}  // namespace

HRSRC FindResourceA(HMODULE module, const char* name, const char* type) {
  if (!name || !type || IsNumbered(name) || IsNumbered(type)) return nullptr;
  for (const KitResource& e : KitResources())
    if (SameName(e.type, type) && SameName(e.name, name)) return &e;
  return nullptr;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  const KitResource* e = Entry(resource);
  return e ? static_cast<DWORD>(e->size) : 0;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) { return Entry(resource); }

const void* LockResource(HGLOBAL resource) {
  const KitResource* e = Entry(resource);
  return e ? e->data : nullptr;
}

BOOL FreeResource(HGLOBAL resource) { return FALSE; }
