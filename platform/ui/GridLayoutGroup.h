#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/Text.h"

namespace platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };

template <class E>
struct EnumNames;
template <>
struct EnumNames<GridConstraint> {
    static constexpr const char* names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};
template <>
struct EnumNames<GridCorner> {
    static constexpr const char* names[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <>
struct EnumNames<GridAxis> {
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};

// Places the active children of its object in a grid of equal cells (shop items, unit cards).
// Cells are filled from startCorner along startAxis; the block of cells sits inside the padding
// as childAlignment says. Each child gets the cell's size and is anchored to the upper-left corner
// of the grid. Children are written only when the grid's inputs change (a child added, removed,
// shown or hidden, a setting or the grid's own size), so a tweened child stays put until then.
class GridLayoutGroup : public Component, public LayoutController {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Padding padding{};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Columns and rows the children fill, for `children` active children.
    Vector2 CellCounts(int children) const;  // (columns, rows)
    // The size the grid needs for its active children, padding included.
    Vector2 preferredSize() const;
    // Forces the next resolve to place the children again.
    void SetDirty() { signature_.clear(); }

    void ApplyLayout(RectTransform& self) override;

private:
    std::vector<RectTransform*> LayoutChildren() const;
    int ColumnsFor(int children, float width) const;

    std::vector<std::uint64_t> signature_;
};

}  // namespace platform
