#pragma once

/// A position or target computed from the screen and the formation: the sum of
/// W x `W` + H x `H` + container width x `cw` + container height x `ch` + content width x `bw`
/// + content left offset x `bx` + the member's width x `mw` + `u` design units (W, H: the
/// screen's width and height; the member: the first of the squadron's collection).
struct PosRule {
    float W = 0.f, H = 0.f, cw = 0.f, ch = 0.f, bw = 0.f, bx = 0.f, u = 0.f;
    bool keep = false; ///< the axis keeps the value it has
    float mw = 0.f;
    static PosRule units(float v) {
        PosRule p;
        p.u = v;
        return p;
    }
    static PosRule unchanged() {
        PosRule p;
        p.keep = true;
        return p;
    }
    /// The container centred on the screen by its own width.
    static PosRule centredByWidth() {
        PosRule p;
        p.W = 0.5f;
        p.cw = -0.5f;
        return p;
    }
    /// The container centred on the screen by its content's bounds (width and left offset).
    static PosRule centredByBounds() {
        PosRule p;
        p.W = 0.5f;
        p.bw = -0.5f;
        p.bx = -0.5f;
        return p;
    }
    /// W x `w` + the member's width x `m`.
    static PosRule screen(float w, float m = 0.f) {
        PosRule p;
        p.W = w;
        p.mw = m;
        return p;
    }
};
