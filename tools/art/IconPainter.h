#pragma once
#include "tools/art/Canvas.h"

namespace stackfront::tools {

// The general interface icons, each drawn in a 128-unit design grid onto a square canvas of the
// requested size: bold silhouettes with a dark outline, readable at thumb size on a phone.
class IconPainter {
public:
    static Canvas Coin(int size);
    static Canvas Advertisement(int size);  // a film/video badge: "watch a video for this"
    static Canvas Lock(int size);
    static Canvas NoticeDot(int size);      // red dot with a white rim
    static Canvas Question(int size);
    static Canvas Hand(int size);           // the tutorial's pointing hand, fingertip at the top
    static Canvas TargetCircle(int size);   // white ring with a glow, tinted in the game
    static Canvas Star(int size);
    static Canvas Arrow(int size);          // points right
    static Canvas Gift(int size);
    static Canvas Settings(int size);       // cog
    static Canvas Close(int size);          // round red button with an X
    static Canvas Check(int size);
    static Canvas CoinPile(int size);
    static Canvas LightRays(int size);      // a soft sunburst to spin behind a reward
    static Canvas Pause(int size);          // two white bars on a blue badge
    static Canvas Play(int size);           // a white triangle pointing right
    static Canvas Fast(int size);           // two chevrons pointing right: battle speed

    // Shared pieces other painters reuse (a coin anywhere on a canvas, a padlock in a box...).
    static void DrawCoin(Canvas& canvas, float cx, float cy, float radius, bool sparkle = true);
    static void DrawLock(Canvas& canvas, float x, float y, float size);
    static void DrawGift(Canvas& canvas, float x, float y, float size, bool grey);
    static void DrawCheck(Canvas& canvas, float x, float y, float size);
    static void DrawSparkle(Canvas& canvas, float cx, float cy, float radius, float opacity = 1);
};

}  // namespace stackfront::tools
