// The edges of a window that a resize moves, as a set.
#pragma once

#include <cstdint>

namespace forms {

enum class WindowEdges : uint8_t { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };

constexpr WindowEdges operator|(WindowEdges a, WindowEdges b) {
  return WindowEdges(uint8_t(a) | uint8_t(b));
}

// Whether `edges` holds every edge of `edge`.
constexpr bool Holds(WindowEdges edges, WindowEdges edge) {
  return (uint8_t(edges) & uint8_t(edge)) == uint8_t(edge);
}

}  // namespace forms
