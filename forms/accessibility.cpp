/*
 * Works out what changed between two accessibility trees by pairing their parts by index, which
 * means something only while both list the same roles in order.
 */
#include "forms/accessibility.h"

namespace forms {

void CompareAccessibleTrees(const AccessibleTree& before, const AccessibleTree& after,
                            AccessibleChanges& changes) {
  changes.renamed.clear();
  changes.moved.clear();
  // Unequal sizes keep the loop from running, so before.parts[i] stays in range.
  bool sameParts = before.parts.size() == after.parts.size();
  for (size_t i = 0; sameParts && i < after.parts.size(); ++i)
    sameParts = before.parts[i].role == after.parts[i].role;
  if (!sameParts) {
    changes.rebuilt = true;
    // The caller reuses `changes`, so flags from an earlier comparison must be cleared.
    changes.focusMoved = changes.visibilityChanged = false;
    return;
  }
  changes.rebuilt = false;
  for (size_t i = 0; i < after.parts.size(); ++i) {
    if (before.parts[i].name != after.parts[i].name) changes.renamed.push_back(i);
    if (before.parts[i].place != after.parts[i].place) changes.moved.push_back(i);
  }
  changes.focusMoved = before.focus != after.focus;
  changes.visibilityChanged = before.visible != after.visible;
}

}  // namespace forms
