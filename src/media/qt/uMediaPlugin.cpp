// The plugin's entry: the program resolves it when the first sound or clip is played.
#include "uMediaQt.h"

extern "C" __attribute__((visibility("default"))) vedar::TMediaPlayer* vedar_create_media_player() {
  return new vedar::TQtMediaPlayer;
}
