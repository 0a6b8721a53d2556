#pragma once

namespace pe {

// Ends the running scene and empties every engine cache (frames, textures, fonts), drops the
// renderer and the after-draw and before-update hooks and puts the silent audio back. The platform
// calls it when it shuts down and tests call it between cases, so both leave the engine the same
// way.
void tearDownEngine();

}  // namespace pe
