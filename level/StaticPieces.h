// Which of a level's pieces never move, so the renderer may merge them by material.
#pragma once

namespace rd {
class GameObject;
}

// Marks every renderer under `root` static unless its object or one above it moves: a lift
// (Updown), a turntable (Rotates), a gate or barrier (mechanic_anm), a spinner (RotateObj), a
// tween, or a body. Returns how many it marked.
int markStaticPieces(rd::GameObject& root);
