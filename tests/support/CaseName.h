// CaseName: names each row of a parameter table after its `name` field.
//
//   INSTANTIATE_TEST_SUITE_P(Binding, Suite, ::testing::ValuesIn(kCases), testing::CaseName());
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace Navora::testing {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace Navora::testing
