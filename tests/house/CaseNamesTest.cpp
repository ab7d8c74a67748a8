// The check that parameterised suites name their cases: on small texts, then on the tests themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"

namespace {

// `unnamed` holds the 1-based lines of the macro names expected to be reported; an empty list
// means that nothing is.
struct TextCase {
  const char* name;
  const char* text;
  std::vector<int> unnamed;  // lines
};

class CaseNamesText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CaseNamesText, FindsInstantiationsWithoutAGenerator) {
  EXPECT_EQ(house::unnamedInstantiations(GetParam().text), GetParam().unnamed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseNamesText,
    ::testing::Values(
        TextCase{
            "named", "INSTANTIATE_TEST_SUITE_P(A, B, ::testing::Values(1, 2), [](auto& i) { return \"x\"; });\n", {}},
        TextCase{
            "unnamed", "// a table\n\nINSTANTIATE_TEST_SUITE_P(A, B,\n  ::testing::Values(C{1, 2}, C{3, 4}));\n", {3}},
        TextCase{"commasInLiterals",
                 "INSTANTIATE_TEST_SUITE_P(A, B, ::testing::Values(C{\"a, b\", ',', R\"(x, \"y\")\"}));\n",
                 {1}},
        TextCase{
            "commentedOut", "// INSTANTIATE_TEST_SUITE_P(A, B, X);\n/* INSTANTIATE_TEST_SUITE_P(A, B, X); */\n", {}},
        TextCase{"generatorByName", "INSTANTIATE_TEST_SUITE_P(A, B, ::testing::ValuesIn(kCases), caseName);\n", {}},
        TextCase{"linesAfterRawStrings", "auto t = R\"(\n\n)\";\nINSTANTIATE_TEST_SUITE_P(A, B, X);\n", {4}}),
    [](const auto& info) { return std::string(info.param.name); });

// This scan covers the present file too. The macro texts in the table above do not count, since
// they stand inside string literals that the scanner skips.
TEST(CaseNames, EveryParameterisedSuiteOfTheTestsNamesItsCases) {
  const auto findings = house::unnamedSuites(GAME_SOURCE_DIR, "tests");
  EXPECT_TRUE(findings.empty()) << layers::describe(findings);
}

}  // namespace
