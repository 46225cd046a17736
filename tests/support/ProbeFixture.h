// A test game with a shared journal that every Probe component writes its hooks into.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Probe.h"
#include "support/TestGame.h"

namespace test {

class ProbeFixture : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the game, whose shutdown still writes here
  TestGame game;

  Probe& probe(rd::GameObject& o, const std::string& label) {
    auto& p = o.addComponent<Probe>();
    p.label = label;
    p.journal = &journal;
    return p;
  }
  size_t seen(const std::string& what) const {
    return static_cast<size_t>(std::count(journal.begin(), journal.end(), what));
  }
};

}  // namespace test
