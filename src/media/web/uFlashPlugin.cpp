// The plugin's entry: the program resolves it when a Flash control first has a movie to play.
#include "uFlashWeb.h"

extern "C" __attribute__((visibility("default"))) vedar::TFlashPlayer* vedar_create_web_flash_player(QWidget* parent) {
  if (!vedar::RuffleInstalled()) return nullptr;  // the placeholder player takes over
  vedar::PrepareWebEngine();
  return new vedar::TFlashWebPlayer(parent);
}
