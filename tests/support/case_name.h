// Names each instance of a parameterised test after its case's Name, so that the test's name says
// what it tests: without a name gtest numbers the instances, and ctest names them after their
// parameter's value, which for a struct is its raw bytes.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace marlo::test {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.Name;
  }
};

}  // namespace marlo::test
