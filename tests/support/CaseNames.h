// Prints a parameterised test's table row by its `name`, so test names read as words instead of
// byte dumps. A test file brings it in with `using test::PrintTo;` beside its row type.
#pragma once

#include <ostream>
#include <string_view>

namespace test {

template <class Row>
requires requires(const Row& row) {
  std::string_view(row.name);
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

}  // namespace test
