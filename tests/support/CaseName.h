// CaseName: names each row of a parameter table after its `name` field. NumberName: names a row
// of a table of numbers after its value, with a prefix ("Region7", "IndexMinus1").
//
//   INSTANTIATE_TEST_SUITE_P(Binding, Suite, ::testing::ValuesIn(kCases), testing::CaseName());
//   INSTANTIATE_TEST_SUITE_P(Cube, Suite, ::testing::Range(0, 26), testing::NumberName("Region"));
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

// A test name allows letters, digits and underscores only, so a sign is spelt out.
inline std::string NumberText(long long value) {
    return value < 0 ? "Minus" + std::to_string(-(value + 1) + 1ULL) : std::to_string(value);
}

struct NumberName {
    explicit NumberName(const char* prefix) : prefix(prefix) {}
    const char* prefix;
    std::string operator()(const ::testing::TestParamInfo<int>& info) const {
        return prefix + NumberText(info.param);
    }
};

}  // namespace Navora::testing
