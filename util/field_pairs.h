#pragma once
// Field pairs: a list of (left, right) field references copied and compared as a group; relations keep their
// linking fields in one (parent, child). Buffered pairs add a saved value per pair (views keep range limits
// in one). Using a list before Init is a programming error of UTILMGR.

#include <memory>
#include <optional>
#include <vector>

#include "util/field_ref.h"

namespace util {

struct FieldPair {
  FieldRef Left;
  FieldRef Right;
  FieldValue Buffer;  // used by buffered pairs only
};

class FieldPairsClass {
 public:
  virtual ~FieldPairsClass() = default;

  void Init();
  void Kill();
  virtual void AddPair(const FieldRef& left, const FieldRef& right);

  void AssignLeftToRight();
  void AssignRightToLeft();
  void ClearLeft();
  void ClearRight();
  bool EqualLeftRight() const;
  bool Equal() const { return EqualLeftRight(); }
  std::size_t Count() const { return List ? List->size() : 0; }
  const std::vector<FieldPair>& GetPairs() const {
    static const std::vector<FieldPair> none;
    return List ? *List : none;
  }

 protected:
  std::vector<FieldPair>& Pairs();
  std::unique_ptr<std::vector<FieldPair>> List;
};

class BufferedPairsClass : public FieldPairsClass {
 public:
  // The buffer starts as the empty value of the right field's type; the right field is left as it is.
  void AddPair(const FieldRef& left, const FieldRef& right) override;

  void AssignLeftToBuffer();
  void AssignRightToBuffer();
  void AssignBufferToLeft();
  void AssignBufferToRight();
  // exact false compares both sides as upper-case text.
  bool EqualLeftBuffer(bool exact = false) const;
  bool EqualRightBuffer(bool exact = false) const;
};

}  // namespace util
