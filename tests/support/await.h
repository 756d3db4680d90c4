#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>

#include "engine/engine.h"

namespace velmix {

/// Runs frames until a `Task` or a `Future` has its value. Throws if that takes over a minute of real time.
template <template <typename> class Awaitable, typename T>
T Await(Engine& engine, Awaitable<T> awaitable) {
  const auto store = [](Awaitable<T> from, std::optional<T>& to) -> Routine { to.emplace(co_await from); };
  std::optional<T> value;
  Object& owner = engine.kept().AddChild("Await");
  const RoutineHandle routine = owner.Add<Component>().StartRoutine(store(std::move(awaitable), value));

  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (routine.running() && std::chrono::steady_clock::now() < limit) {
    engine.mainQueue()->WaitForWake(0.002);
    engine.Step();
  }
  owner.Destroy();
  if (!value) throw std::runtime_error("what was awaited failed or never ended");
  return std::move(*value);
}

}  // namespace velmix
