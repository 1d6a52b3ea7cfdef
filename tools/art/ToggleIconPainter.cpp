/*
 * Draws one toggle button from simple shapes laid out on a 128-unit square and scaled to the
 * requested size. SymbolShape returns the symbol as a single shape, and Paint layers everything
 * from back to front: badge, symbol rim, symbol, phone screen, slash. Each fill covers what lies
 * beneath it, so the order of the calls decides the picture.
 */
#include "tools/art/ToggleIconPainter.h"

#include "tools/art/DesignSpace.h"
#include "tools/art/Palette.h"
#include "tools/art/ToyPainter.h"

namespace stackfront::tools {

namespace {

Shape SymbolShape(ToggleIconPainter::Symbol symbol, const DesignSpace& d) {
    switch (symbol) {
        case ToggleIconPainter::Symbol::Music:
            return Shape::Union({d.Ellipse(47, 86, 13, 10).Rotate(-0.35f, d.P(47, 86)), d.Ellipse(87, 78, 13, 10).Rotate(-0.35f, d.P(87, 78)),
                                 d.Capsule(57, 84, 57, 36, 4.5f), d.Capsule(97, 76, 97, 28, 4.5f),
                                 d.Poly({{53, 30}, {101, 20}, {101, 36}, {53, 46}})});
        case ToggleIconPainter::Symbol::Speaker:
            return Shape::Union({d.Rect(28, 50, 22, 28, 4), d.Poly({{46, 52}, {70, 32}, {70, 96}, {46, 76}}).Grow(d.L(2)),
                                 d.Arc(72, 64, 16, 8, -0.85f, 0.85f), d.Arc(72, 64, 30, 8, -0.85f, 0.85f)});
        case ToggleIconPainter::Symbol::Vibration: {
            std::vector<Shape> parts = {d.Rect(46, 26, 36, 76, 9)};
            // The shaking marks on both sides of the phone, mirrored by the sign of side around x
            // = 34 and x = 94.
            for (float side : {-1.0f, 1.0f}) {
                float x = 64 + side * 30;
                const float ys[] = {40, 50, 60, 70, 80, 90};
                // Even steps lean outwards and odd steps come back, so each capsule starts where
                // the last one ended. On the right the line runs (94, 40), (100, 50), (94, 60) and
                // so on, five strokes through six heights.
                for (int i = 0; i + 1 < 6; ++i)
                    parts.push_back(d.Capsule(x + side * (i % 2 ? 6.0f : 0.0f), ys[i], x + side * (i % 2 ? 0.0f : 6.0f), ys[i + 1], 3.2f));
            }
            return Shape::Union(parts);
        }
        case ToggleIconPainter::Symbol::Sparkles:
            return Shape::Union({d.Star(56, 68, 36, 9, 4, 0, 1.5f), d.Star(94, 34, 16, 4.5f, 4, 0, 1), d.Star(96, 94, 12, 3.5f, 4, 0, 1),
                                 d.Circle(28, 34, 5)});
        case ToggleIconPainter::Symbol::DamageNumbers:
            // A hit burst with a rising "-1" above it: the numbers that float off a unit hit.
            return Shape::Union({d.Star(56, 76, 34, 17, 8, 0.2f, 1.2f), d.Capsule(76, 34, 88, 34, 4.5f),
                                 d.Capsule(100, 22, 100, 48, 4.5f), d.Capsule(94, 27, 100, 22, 4)});
        case ToggleIconPainter::Symbol::ReduceMotion:
            // A ball with speed lines behind it: motion, slashed when full motion is off.
            return Shape::Union({d.Circle(84, 64, 17), d.Capsule(32, 48, 56, 48, 4), d.Capsule(24, 64, 54, 64, 4),
                                 d.Capsule(32, 80, 56, 80, 4)});
    }
    // Reached only by a value outside the enum, since every named symbol returns above.
    return d.Circle(64, 64, 1);
}

}  // namespace

Canvas ToggleIconPainter::Paint(Symbol symbol, bool on, int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    ColorRamp ramp = on ? Palette::Green() : Palette::Grey();
    toy.Badge(d.P(64, 62), d.L(54), ramp, d.L(7), d.L(4));
    // Raised by 3 units, because y grows downwards.
    Shape sym = SymbolShape(symbol, d).Translate(0, -d.L(3));
    // The same shape grown by 4.5 units goes down first, so that only its rim still shows once the
    // symbol is filled over it.
    c.Fill(sym.Grow(d.L(4.5f)), ramp.outline);
    c.Fill(sym, on ? Paint::Vertical(d.L(20), d.L(104), Palette::White(), Rgba::Hex(0xE4F8D8))
                   : Paint::Solid(Rgba::Hex(0xE6E9EF)));
    // The screen is painted on the phone's body and needs the same 3-unit lift as the symbol, or
    // it would sit off centre.
    if (symbol == Symbol::Vibration) c.Fill(d.Rect(51, 33, 26, 52, 4).Translate(0, -d.L(3)), on ? ramp.dark : Palette::Grey().dark);
    if (!on) {
        Shape slash = d.Capsule(32, 30, 96, 94, 7);
        // Widest first: the white band parts the slash from the symbol, then come the red rim and
        // the red core. In another order the wider fills would hide the narrower ones.
        c.Fill(slash.Grow(d.L(6)), Palette::White());
        c.Fill(slash.Grow(d.L(2.5f)), Palette::Red().outline);
        c.Fill(slash, Paint::Vertical(d.L(24), d.L(100), Palette::Red().light, Palette::Red().base));
    }
    return c;
}

}  // namespace stackfront::tools
