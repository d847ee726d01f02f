/*
 * Copies a context's drawing settings or clip aside and later puts them back through the context's
 * setters. The two savers are independent, but restoring a clip reads the context's origin at that
 * moment, so the origin must by then be the one the clip should be placed against. Both keep a
 * bare pointer to the context, which has to outlive them.
 */
#include "graphics/GraphicsState.h"

namespace kq {

void GraphicsStateSave(GraphicsState* state, Graphics* graphics) {
  state->graphics = graphics;
  state->valid = true;
  state->foreColor = graphics->mForeColor;
  state->alpha = graphics->mAlpha;
  // Takes a reference that only GraphicsStateRestore releases, so a valid state should be restored
  // before it is saved into again.
  state->fontName = StringShare(graphics->mFontName);
  state->textSize = graphics->mTextSize;
  state->textUnit = graphics->mTextUnit;
  state->textFace = graphics->mTextFace;
  state->penWidth = graphics->mPenWidth;
  state->penHeight = graphics->mPenHeight;
  state->penMode = graphics->mPenMode;
  state->originX = graphics->mOriginX;
  state->originY = graphics->mOriginY;
}

void GraphicsStateRestore(GraphicsState* state) {
  if (!state->valid) return;
  Graphics* graphics = state->graphics;
  graphics->SetForeColor(state->foreColor);
  GraphicsSetOrigin(graphics, state->originX, state->originY);
  graphics->SetPenMode(state->penMode);
  graphics->SetPenSize(state->penWidth, state->penHeight);
  graphics->SetTextFont(state->fontName);
  graphics->SetTextSize(state->textSize);
  graphics->SetTextUnit(state->textUnit);
  graphics->SetTextFace(state->textFace);
  graphics->mAlpha = state->alpha;
  StringRelease(state->fontName);
  state->fontName = nullptr;
  state->valid = false;
}

void GraphicsClipSaverInit(GraphicsClipSaver* saver, Graphics* graphics) {
  saver->graphics = graphics;
  saver->clip = nullptr;
  if (!graphics->HasClip()) return;
  // Copied because the context's own rectangle may change before the restore.
  if (const Rect* clip = graphics->GetClipRect()) saver->clip = new Rect(*clip);
}

// The clip is stored shifted by minus the origin; setting it again must undo
// that shift, or every save and restore would move it by the origin.
void GraphicsClipSaverRestore(GraphicsClipSaver* saver) {
  // Call once per init: the saved copy is gone afterwards, and a second call would clear the clip.
  Graphics* graphics = saver->graphics;
  if (!saver->clip) {
    graphics->ClearClip();
    return;
  }
  Rect clip = *saver->clip;
  // With an origin of 10, a stored left edge of 5 is passed on as 15.
  OffsetRect(&clip, static_cast<int16_t>(graphics->mOriginX), static_cast<int16_t>(graphics->mOriginY));
  graphics->SetClipRect(clip);
  delete saver->clip;
  saver->clip = nullptr;
}

}  // namespace kq
