// The phone's entry point: SDL's activity loads libmain.so and calls SDL_main on its own thread.
#include <SDL2/SDL.h>
#include <SDL2/SDL_main.h>

#include "app/GameRun.h"
#include "app/RunOptions.h"

extern "C" int SDL_main(int, char*[]) {
  app::RunOptions options;  // a window (full screen), the start scene, data in internal storage
  return app::runGame(options);
}
