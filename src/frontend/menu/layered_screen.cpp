/*
 * Runs the phase counter of a layered menu screen and derives two separate alphas from it, one for
 * the background and one for the menu.
 */
#include "frontend/menu/layered_screen.h"

#include "app/bitmap_font.h"
#include "app/image_drawing.h"
#include "app/resource_bank.h"
#include "engine/scene.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/japanese_text.h"
#include "frontend/menu/menu.h"

bool LayeredScreen::stepPhase() {
  switch (phase) {
    case kFadeIn:
    case kFadeBackIn:
      if (counter < kFadeLast) {
        ++counter;
      } else {
        enter(kActive);
      }
      break;
    case kFadeOut:
      // The counter stays at 31 here, so further calls keep returning true.
      if (counter >= kFadeLast) return true;
      ++counter;
      break;
    case kToSubScreen:
      // Counting comes before the test, so the menu is covered on the 31st update, one sooner than
      // the other fades end.
      if (++counter > kFadeLast - 1) enter(kCovered);
      break;
    case kCovered:  // the sub-screen sets the phase when it leaves
      ++counter;
      break;
    default:
      break;
  }
  return false;
}

int LayeredScreen::backgroundAlpha() const { return screenAlpha(phase, kFadeIn, kFadeOut, counter); }

// The menu is invisible while the whole screen fades in or out and appears at full alpha once
// active. Only the trip to a sub-screen and back fades it.
int LayeredScreen::menuAlpha() const {
  switch (phase) {
    case kActive:
      return 255;
    case kToSubScreen:
      return fadeOutAlpha(counter);
    case kFadeBackIn:
      return fadeInAlpha(counter);
    default:
      return 0;
  }
}

void LayeredScreen::drawScreen(int background, Menu& menu, float helpX, float helpY) {
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  drawImage(background, 160, 120, withAlpha(0xFFFFFFu, backgroundAlpha()));
  const int alpha = menuAlpha();
  BitmapFont& font = resourceBank().mainFont;
  menu.draw(font, alpha, false);
  // The menu leaves the font batch open, so it is closed before the help line is drawn.
  font.closeBatch();
  drawJapaneseText(menu.current().help, helpX, helpY, alpha);
}
