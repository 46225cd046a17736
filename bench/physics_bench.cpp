// Physics cost: one step of a four-wheel car on a course of 200 static boxes as a share of the
// 0.02 s step ("step_share"; 0.02 = 2%), and simulated seconds per wall second of a 60 s drive.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/api/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {

constexpr double kStep = 0.02;

// A floor, 200 boxes in a ring 30..60 m out, and a 1200 kg car circling inside it.
struct Course {
  rd::Engine engine;
  std::unique_ptr<rd::PhysicsWorld> world = rd::installPhysics(engine);

  Course() {
    rd::Log::get().setStderrEnabled(false);
    rd::GameObject& floor = engine.createObject("floor");
    floor.transform.localPosition = {0, -0.5f, 0};
    floor.addComponent<rd::BoxCollider>().size = {400, 1, 400};
    for (int i = 0; i < 200; ++i) {
      float angle = static_cast<float>(i) * 0.37f;
      float r = 30.0f + static_cast<float>(i % 10) * 3.0f;
      rd::GameObject& b = engine.createObject("box" + std::to_string(i));
      b.transform.localPosition = {r * std::cos(angle), 0.5f, r * std::sin(angle)};
      b.transform.setLocalEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
      b.addComponent<rd::BoxCollider>().size = {1.5f, 1, 1.5f};
    }
    rd::GameObject& car = engine.createObject("car");
    car.transform.localPosition = {0, 0.6f, 0};
    auto& rb = car.addComponent<rd::Rigidbody>();
    rb.mass = 1200;
    rb.drag = 0.2f;
    rb.centerOfMass = {0, -0.2f, 0};
    rd::GameObject& chassis = engine.createObject("chassis", &car);
    chassis.transform.localPosition = {0, 0.35f, 0};
    chassis.addComponent<rd::BoxCollider>().size = {1.7f, 0.5f, 3.8f};
    for (int i = 0; i < 4; ++i) {
      rd::GameObject& w = engine.createObject("wheel" + std::to_string(i), &car);
      w.transform.localPosition = {i % 2 ? 0.8f : -0.8f, 0, i < 2 ? 1.3f : -1.3f};
      auto& wheel = w.addComponent<rd::WheelCollider>();
      wheel.motorTorque = 250;
      wheel.steerAngle = i < 2 ? 12.0f : 0.0f;
    }
  }
};

void BM_CarStepOnCourse(benchmark::State& state) {
  Course course;
  for (int i = 0; i < 100; ++i) course.world->step(course.engine, kStep);  // settled, rolling
  for (auto _ : state) course.world->step(course.engine, kStep);
  state.counters["step_share"] = benchmark::Counter(
      kStep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CarStepOnCourse);

// Whole headless frames (1/60 s) with the physics steps they hold.
void BM_HeadlessDrive60s(benchmark::State& state) {
  for (auto _ : state) {
    Course course;
    for (int f = 0; f < 60 * 60; ++f) course.engine.tick(1.0 / 60.0);
  }
  state.counters["sim_seconds_per_wall_second"] =
      benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessDrive60s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
