// The model reader's child process: what a reader gives comes back whole, and a reader that
// crashes, throws, stalls or fails costs the child only.
#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <string>
#include <unistd.h>

#include "viewer/Model.h"
#include "viewer/ModelFile.h"

namespace navora::viewer {
namespace {

// Passes small hand-written readers to ReadModelInChild and checks what arrives in the caller's
// Model and reason string. Two readers succeed, with geometry or with axis codes to be cleaned;
// the others return false, raise a signal, throw or never return. The success tests compare the
// cleaned result value by value, while one table drives the failures through the same checks.
bool TwoParts(const std::string&, Model& model, std::string&) {
    ModelPart a;
    a.name = "first part";
    a.colour = {0.25f, 0.5f, 1.0f};
    a.AddPoint(0, 0, 0);
    a.AddPoint(1, 0, 0);
    a.AddPoint(0, 1, 0);
    a.AddPoint(0, 0, 1);
    a.triangles = {0, 1, 2, 0, 2, 3};
    ModelPart b;  // no name, one face naming a point it lacks: dropped by the sanitising
    b.AddPoint(5, 5, 5);
    b.triangles = {0, 0, 7};
    model.parts = {a, b};
    model.fileAxes = {3, -2};
    return true;
}
bool NoAxes(const std::string&, Model& model, std::string&) {
    model.fileAxes = {7, -9};  // codes that are no axis
    return true;
}
bool Refuses(const std::string& path, Model&, std::string& why) {
    why = "cannot read " + path + ": refused";
    return false;
}
bool Crashes(const std::string&, Model&, std::string&) {
    std::raise(SIGSEGV);
    // Were the signal ever survived, this true would make the failure test's EXPECT_FALSE fail.
    return true;
}
bool Throws(const std::string&, Model&, std::string&) { throw std::bad_alloc(); }
bool Stalls(const std::string&, Model&, std::string&) {
    // pause() returns after a handled signal, so the loop is what keeps this reader from ever
    // finishing.
    for (;;) pause();
}

TEST(ModelReaderChild, TheModelComesBackWhole) {
    Model model;
    std::string why;
    ASSERT_TRUE(ReadModelInChild("m.obj", model, why, 30000, TwoParts)) << why;
    ASSERT_EQ(model.parts.size(), 1u);  // the part left without faces is dropped
    const ModelPart& p = model.parts[0];
    EXPECT_EQ(p.name, "first part");
    EXPECT_EQ(p.colour, (std::array<float, 3>{0.25f, 0.5f, 1.0f}));
    EXPECT_EQ(p.points, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(p.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(model.fileAxes.up, 3);
    EXPECT_EQ(model.fileAxes.front, -2);
}

TEST(ModelReaderChild, AxisCodesThatAreNoAxesComeBackAsNone) {
    Model model;
    std::string why;
    // NoAxes adds no parts, so this also shows that a model without parts still counts as read.
    ASSERT_TRUE(ReadModelInChild("m.obj", model, why, 30000, NoAxes)) << why;
    EXPECT_EQ(model.fileAxes.up, 0);
    EXPECT_EQ(model.fileAxes.front, 0);
}

TEST(ModelReaderChild, FailuresGiveAReasonNamingTheFile) {
    struct Case {
        ModelReaderFunction reader;
        int timeoutMs;
        const char* reason;
    };
    // Only Stalls gets a short limit, 100 ms, which the reason reports as 0.1 s; the 30 s of the
    // others leaves their own failure to come first.
    const Case cases[] = {
        {Refuses, 30000, "refused"},
        {Crashes, 30000, "failed on it (signal 11"},
        {Throws, 30000, "more memory"},
        {Stalls, 100, "took longer than 0.1 s"},
    };
    for (const Case& c : cases) {
        Model model;
        // Two parts beforehand, so the empty check below proves that a failed read clears the
        // caller's model.
        model.parts.resize(2);
        std::string why;
        EXPECT_FALSE(ReadModelInChild("bad.ply", model, why, c.timeoutMs, c.reader)) << c.reason;
        EXPECT_TRUE(model.parts.empty()) << c.reason;
        // rfind from position 0 matches only at the very start. Refuses writes this prefix itself;
        // the other readers leave the reason unset, so theirs must come from ReadModelInChild.
        EXPECT_EQ(why.rfind("cannot read bad.ply: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace navora::viewer
