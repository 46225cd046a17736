// Small helpers of the UI tests: widgets placed in UI units on a 1280 x 720 headless screen.
#pragma once

#include <string>

#include "platform/engine/Services.h"
#include "platform/ui/TouchDispatch.h"
#include "platform/ui/UiLayout.h"
#include "support/TestGame.h"

namespace test {

template <class T>
T& addWidget(TestGame& game, const std::string& name, rd::GameObject* parent, float x, float y,
             float w, float h, int depth = 0) {
  rd::GameObject& o = game.engine().createObject(name, parent);
  o.transform.localPosition = {x, y, 0};
  T& widget = o.addComponent<T>();
  widget.width = w;
  widget.height = h;
  widget.depth = depth;
  return widget;
}

inline void setScreen(TestGame& game, int w, int h) {
  game.engine().services().screen = {w, h};
  rd::layoutUi(game.engine());
}

// One finger on the screen, dispatched as the input stage of a frame would.
struct Finger {
  explicit Finger(TestGame& g) : game(g) {}
  TestGame& game;
  rd::TouchDispatch dispatch;
  void step() {
    dispatch.run(game.engine());
    game.input().beginFrame();
  }
  void down(float x, float y) {
    game.input().touchDown(0, x, y);
    step();
  }
  void move(float x, float y) {
    game.input().touchMove(0, x, y);
    step();
  }
  void up() {
    game.input().touchUp(0);
    step();
  }
  void tap(float x, float y) {
    down(x, y);
    up();
  }
};

}  // namespace test
