#pragma once

namespace pe {

// How a batch is combined with the target.
enum class BlendMode {
    Alpha,          // straight alpha over: the usual sprite blending
    Additive,       // src * a + dst
    Premultiplied,  // src + dst * (1 - a): composing off-screen passes
    StencilErase,   // dst * (1 - src a): cuts holes (inverted clipping)
    StencilKeep,    // dst * src a: keeps only where the stencil is (plain clipping)
};

}  // namespace pe
