/*
 * Keeps the named colours as packed RGB numbers and unpacks them through Ramp and Rgba::Hex on
 * each call, so callers get their own copy and no colour object has to exist before use.
 */
#pragma once
#include "tools/art/ColorRamp.h"
#include "tools/art/Rgba.h"

namespace stackfront::tools {

// The interface's toy-plastic colours, each as a ramp lit from above (see ColorRamp).
class Palette {
public:
    static ColorRamp Green() { return Ramp(0x9BF25E, 0x52C72C, 0x2F8A1A, 0x1B4A10); }
    static ColorRamp Blue() { return Ramp(0x86D6FF, 0x3C9CF2, 0x1F5FBA, 0x132F66); }
    static ColorRamp Orange() { return Ramp(0xFFCD63, 0xFF9B1E, 0xCC620A, 0x6A3005); }
    static ColorRamp Red() { return Ramp(0xFF9183, 0xF24A3D, 0xAE231D, 0x5A0F0C); }
    static ColorRamp Grey() { return Ramp(0xE3E7EE, 0xADB5C2, 0x737C8B, 0x363C47); }
    static ColorRamp Gold() { return Ramp(0xFFF29A, 0xFFCC2E, 0xD9930B, 0x6E4504); }
    static ColorRamp Purple() { return Ramp(0xD2AEFF, 0x9A5DF2, 0x6331B3, 0x2F1660); }
    static ColorRamp Teal() { return Ramp(0x8CF5E4, 0x2ECDB8, 0x1B8B85, 0x0E4646); }
    static ColorRamp Cream() { return Ramp(0xFFFBEF, 0xF7EBCF, 0xDCC59A, 0x7A5B32); }
    static ColorRamp Navy() { return Ramp(0x5A6BC0, 0x34418E, 0x222C66, 0x141A40); }

    static Rgba Ink() { return Rgba::Hex(0x1E1B33); }  // the dark outline of icons and letters
    static Rgba White() { return Rgba::Hex(0xFFFFFF); }
    // Carries alpha 0.35, unlike Ink and White, which Hex makes opaque; WithAlpha replaces that
    // value rather than scaling it.
    static Rgba Shadow() { return Rgba::Hex(0x0B0820, 0.35f); }

    // Arguments run light, base, dark, outline, the order in which they are passed on to
    // ColorRamp; swapping two still compiles and silently changes the shading.
    static ColorRamp Ramp(std::uint32_t light, std::uint32_t base, std::uint32_t dark, std::uint32_t outline) {
        return {Rgba::Hex(light), Rgba::Hex(base), Rgba::Hex(dark), Rgba::Hex(outline)};
    }
};

}  // namespace stackfront::tools
