// The kind-set test: whether a kind (of monster, item, sound, track...) is
// one of a listed set.
#pragma once

#include <cstddef>
#include <initializer_list>

constexpr bool IsOneOf(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

template <size_t N>
constexpr bool IsOneOf(int kind, const int (&kinds)[N]) {
  for (int k : kinds) {
    if (k == kind) return true;
  }
  return false;
}
