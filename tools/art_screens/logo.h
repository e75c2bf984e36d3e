#pragma once
// The VORTELAN logo as it stands on the title screen once its pieces have assembled:
// "VORT" over "ELAN" in chrome capitals, held between four vortex blades. Drawn in screen
// coordinates of the 320 x 240 virtual screen.
#include "art_screens/paint.h"

namespace art {

// Draws the whole logo onto `canvas`, whose user space is the virtual screen (the caller
// sets any scale beforehand). Glows are blurred by `pixelScale` device pixels per screen pixel.
void drawLogo(Canvas& canvas, double pixelScale);

}  // namespace art
