/*
 * Neutral defaults for a back end that has no times or volume to offer.
 */
#include "media/MediaPlayer.h"

namespace kq {

MediaPlayer::~MediaPlayer() = default;

double MediaPlayer::Duration() { return 0.0; }

double MediaPlayer::Position() { return 0.0; }

int32_t MediaPlayer::Volume() { return 0; }

void MediaPlayer::SetPosition(double) {}

void MediaPlayer::SetVolume(int32_t) {}

}  // namespace kq
