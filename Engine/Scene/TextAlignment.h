#pragma once

namespace pe {

// Horizontal alignment of the lines of a label within its widest line.
enum class TextAlignment { Left, Center, Right };

}  // namespace pe
