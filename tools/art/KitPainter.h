#pragma once
#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"
#include "tools/art/SpriteSheetBuilder.h"

namespace stackfront::tools {

// The stretchable pieces of the interface kit (buttons, panels, frames, bars, tabs) with the
// nine-slice borders that keep their corners crisp, plus the skill panel's two button faces.
// The sheet names the pieces; the painter leaves the names empty.
// Each border is measured from the geometry it is drawn with, so retuning a size keeps the
// slicing right.
class KitPainter {
public:
    static SheetSprite Button(const ColorRamp& ramp);  // 416 x 160
    static SheetSprite Panel();        // blue board with a cream inside
    static SheetSprite PanelInner();   // cream content box
    static SheetSprite PanelDark();    // translucent navy pill (HUD counters, overlays)
    static SheetSprite Ribbon();       // red title banner with folded tails
    static SheetSprite Frame(const ColorRamp& ramp);  // ring frame, clear middle
    static SheetSprite BoxFrame(const ColorRamp& rim, Rgba inside);  // framed card
    static SheetSprite BarBack();
    static SheetSprite BarFill(const ColorRamp& ramp);
    static SheetSprite Tab(bool on);
    static SheetSprite LevelSegment(const ColorRamp& ramp, bool playing);
    static SheetSprite HealthBack();
    static SheetSprite HealthFill(const ColorRamp& ramp);
    static SheetSprite Glow();

    // The skill box's upgrade button (an up arrow, room for the price on the right) and its
    // max-level look (a gold button reading MAX).
    static Canvas UpgradeButton();
    static Canvas MaxLevelButton();
};

}  // namespace stackfront::tools
