// Installs the game's sprites and sounds into the engine and starts drawing its textures.
#include "scenes/GameAssets.h"

#include "level/look/SurfaceTextures.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/ui/SpriteAtlas.h"
#include "sounds/GameSounds.h"
#include "ui/sprites/GameSprites.h"

namespace content {

void installGameAssets() {
  rd::SpriteAtlas::install(ui::gameSprites());
  rd::installClipRecipes(sounds::gameSounds());
  // Drawn on a worker while the splash shows, so the first level finds them ready.
  prepareSurfaceTextures();
}

}  // namespace content
