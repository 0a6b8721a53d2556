#pragma once

namespace pe {

enum class ImageFormat { Png, Jpeg };

}  // namespace pe
