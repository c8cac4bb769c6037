/*
 * Keeps a heap-held list of left/right field reference pairs, created by Init and dropped by Kill,
 * and applies one copy, clear or comparison to every pair in list order. Calls that change fields
 * go through Pairs, which asserts that the list exists, so they must follow Init. The comparisons
 * instead treat a missing list as equal. The buffered variant keeps a saved value per pair, seeded
 * when the pair is added. It can be filled from either side and written back to either side.
 */
#include "util/field_pairs.h"

#include <algorithm>

#include "runtime/process/assertion.h"

namespace util {

void FieldPairsClass::Init() {
  // Kill comes first so that a second Init starts from an empty list rather than appending to the
  // old one.
  Kill();
  List = std::make_unique<std::vector<FieldPair>>();
}

void FieldPairsClass::Kill() { List.reset(); }

std::vector<FieldPair>& FieldPairsClass::Pairs() {
  runtime::frameworkAssert(List != nullptr, runtime::Module::UTILMGR, "Field pairs used before Init");
  return *List;
}

void FieldPairsClass::AddPair(const FieldRef& left, const FieldRef& right) { Pairs().push_back({left, right, {}}); }

void FieldPairsClass::AssignLeftToRight() {
  for (FieldPair& pair : Pairs()) pair.Right.set(pair.Left.get());
}

void FieldPairsClass::AssignRightToLeft() {
  for (FieldPair& pair : Pairs()) pair.Left.set(pair.Right.get());
}

void FieldPairsClass::ClearLeft() {
  for (FieldPair& pair : Pairs()) pair.Left.clear();
}

void FieldPairsClass::ClearRight() {
  for (FieldPair& pair : Pairs()) pair.Right.clear();
}

bool FieldPairsClass::EqualLeftRight() const {
  // Before Init or after Kill there are no pairs, so the group counts as equal, the same answer
  // all_of gives for an empty list.
  if (!List) return true;
  return std::all_of(List->begin(), List->end(),
                     [](const FieldPair& p) { return equalValues(p.Left.get(), p.Right.get()); });
}

void BufferedPairsClass::AddPair(const FieldRef& left, const FieldRef& right) {
  // Plain pairs leave Buffer default-constructed; only here is it given a value of the right
  // field's kind, blank text or zero.
  Pairs().push_back({left, right, right.emptyValue()});
}

void BufferedPairsClass::AssignLeftToBuffer() {
  for (FieldPair& pair : Pairs()) pair.Buffer = pair.Left.get();
}

void BufferedPairsClass::AssignRightToBuffer() {
  for (FieldPair& pair : Pairs()) pair.Buffer = pair.Right.get();
}

void BufferedPairsClass::AssignBufferToLeft() {
  for (FieldPair& pair : Pairs()) pair.Left.set(pair.Buffer);
}

void BufferedPairsClass::AssignBufferToRight() {
  for (FieldPair& pair : Pairs()) pair.Right.set(pair.Buffer);
}

bool BufferedPairsClass::EqualLeftBuffer(bool exact) const {
  if (!List) return true;
  return std::all_of(List->begin(), List->end(),
                     [exact](const FieldPair& p) { return equalValues(p.Left.get(), p.Buffer, exact); });
}

bool BufferedPairsClass::EqualRightBuffer(bool exact) const {
  if (!List) return true;
  return std::all_of(List->begin(), List->end(),
                     [exact](const FieldPair& p) { return equalValues(p.Right.get(), p.Buffer, exact); });
}

}  // namespace util
