/*
 * Places the active children of a rectangle in a grid of equal cells. ApplyLayout gathers the
 * children, compares everything the placement depends on with the signature of the last run, and
 * returns early when nothing changed. Otherwise CellCounts, helped by ColumnsFor, decides the
 * columns and rows, and each child is driven into its cell. preferredSize uses the same counts, so
 * the size it reports matches the grid that would be laid out.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(GridLayoutGroup, Component) {
    type.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("childAlignment", &GridLayoutGroup::childAlignment);
    // Written [left, right, top, bottom].
    type.Property<std::vector<float>>(
        "padding",
        [](const GridLayoutGroup& g) { return std::vector<float>{g.padding.left, g.padding.right, g.padding.top, g.padding.bottom}; },
        [](GridLayoutGroup& g, const std::vector<float>& v) {
            // A list of the wrong length is logged and leaves the padding as it was.
            if (v.size() != 4) {
                Log::Error("grid layout on '" + g.name() + "': padding is [left, right, top, bottom]");
                return;
            }
            g.padding = {v[0], v[1], v[2], v[3]};
        });
}

// Inactive children and those without a RectTransform take no cell, so the others close up.
std::vector<RectTransform*> GridLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    if (GameObject* g = gameObject())
        for (auto& c : g->children())
            if (c->activeSelf())
                if (RectTransform* rt = c->rectTransform()) out.push_back(rt);
    return out;
}

int GridLayoutGroup::ColumnsFor(int n, float width) const {
    int count = std::max(constraintCount, 1);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return count;
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        case GridConstraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
        case GridConstraint::Flexible:
        default: {
            float step = cellSize.x + spacing.x;
            // Cells that do not advance would divide by zero or less, so all children go in one
            // row.
            if (step <= 0) return std::max(n, 1);
            // A row of k cells has k - 1 gaps, so one spacing is added to make each cell count as
            // a full step. Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
            // The small extra keeps rounding errors from losing a column that fits exactly.
            float avail = width - padding.left - padding.right + spacing.x + 0.001f;
            return std::max(1, static_cast<int>(std::floor(avail / step)));
        }
    }
}

Vector2 GridLayoutGroup::CellCounts(int n) const {
    GameObject* g = gameObject();
    RectTransform* self = g ? g->rectTransform() : nullptr;
    float width = self ? self->rect.width : 0;
    int cols = ColumnsFor(n, width);
    int rows = constraint == GridConstraint::FixedRowCount ? std::max(constraintCount, 1) : std::max(1, (n + cols - 1) / cols);
    // A fixed column count is kept even when the grid fills downwards.
    if (startAxis == GridAxis::Vertical && constraint != GridConstraint::FixedColumnCount) {
        // Filling columns first: the column count follows from the rows.
        if (constraint == GridConstraint::Flexible) {
            float step = cellSize.y + spacing.y;
            float height = self ? self->rect.height : 0;
            rows = step <= 0 ? std::max(n, 1)
                             : std::max(1, static_cast<int>(std::floor((height - padding.top - padding.bottom + spacing.y + 0.001f) / step)));
        }
        cols = std::max(1, (n + rows - 1) / rows);
    }
    // Never more cells along a side than there are children.
    int used = std::max(n, 1);
    // Room for 10 columns but only 2 children gives 2, so alignment works on the cells in use. No
    // children still count as one cell, which keeps the divisors in ApplyLayout above zero.
    return {static_cast<float>(std::min(cols, used)), static_cast<float>(std::min(rows, used))};
}

Vector2 GridLayoutGroup::preferredSize() const {
    Vector2 counts = CellCounts(static_cast<int>(LayoutChildren().size()));
    return {padding.left + padding.right + counts.x * cellSize.x + (counts.x - 1) * spacing.x,
            padding.top + padding.bottom + counts.y * cellSize.y + (counts.y - 1) * spacing.y};
}

void GridLayoutGroup::ApplyLayout(RectTransform& self) {
    std::vector<RectTransform*> children = LayoutChildren();
    // What the placement depends on; unchanged means nothing to do.
    std::vector<std::uint64_t> sig;
    // Floats are stored by their bits, so that they fit the integer signature and compare exactly.
    auto addFloat = [&](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        sig.push_back(bits);
    };
    for (float f : {self.rect.width, self.rect.height, cellSize.x, cellSize.y, spacing.x, spacing.y, padding.left, padding.right,
                    padding.top, padding.bottom})
        addFloat(f);
    for (int v : {static_cast<int>(constraint), constraintCount, static_cast<int>(startCorner), static_cast<int>(startAxis),
                  static_cast<int>(childAlignment)})
        sig.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    for (RectTransform* c : children) {
        // Ids go in by child order, so adding, removing or reordering children changes the
        // signature.
        sig.push_back(c->instanceId());
        addFloat(c->pivot.x);
        addFloat(c->pivot.y);
    }
    // A new setting that affects the placement must be added to the signature above, or changing
    // it would not move the children.
    if (sig == signature_) return;
    signature_ = std::move(sig);

    const int n = static_cast<int>(children.size());
    Vector2 counts = CellCounts(n);
    const int cols = static_cast<int>(counts.x), rows = static_cast<int>(counts.y);
    Vector2 required{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // Relies on the enum running row by row from the upper left: value 5 gives 5 % 3 = 2 and 5 / 3
    // = 1, so fx is 1 and fy 0.5, middle right.
    int align = static_cast<int>(childAlignment);
    float fx = (align % 3) * 0.5f;  // left, centre, right
    float fy = (align / 3) * 0.5f;  // upper, middle, lower (measured down from the top)
    // The spare room is shared out by the alignment: a 320-wide grid in 400 without padding leaves
    // 80, and centring starts it at 40. If the grid is too big the spare room is negative, and a
    // centred grid sticks out equally on both sides.
    Vector2 start{padding.left + (self.rect.width - padding.left - padding.right - required.x) * fx,
                  padding.top + (self.rect.height - padding.top - padding.bottom - required.y) * fy};
    bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        // With 3 columns, child 4 lands in x 1, y 1; filling downwards with 3 rows swaps the roles
        // of x and y.
        if (startAxis == GridAxis::Horizontal) {
            x = i % cols;
            y = i / cols;
        } else {
            x = i / rows;
            y = i % rows;
        }
        // Mirrors the cell index, so with 3 columns the first child goes to x 2 and an incomplete
        // last row leaves its gap on the left.
        if (right) x = cols - 1 - x;
        if (lower) y = rows - 1 - y;
        RectTransform* c = children[static_cast<std::size_t>(i)];
        float left = start.x + (cellSize.x + spacing.x) * static_cast<float>(x);
        float top = start.y + (cellSize.y + spacing.y) * static_cast<float>(y);
        // The position is that of the pivot, measured from the parent's top-left corner with y
        // pointing up, hence the minus sign. The pivot's own y counts from the bottom, so 1 -
        // pivot.y is its distance from the cell's top. A 100 x 100 cell at left 110, top 0 with a
        // centred pivot gives (160, -50).
        c->SetDrivenValues({0, 1}, {0, 1}, {left + cellSize.x * c->pivot.x, -(top + cellSize.y * (1 - c->pivot.y))}, cellSize);
    }
}

}  // namespace platform
