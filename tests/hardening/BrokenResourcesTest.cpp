// Resource modules that load but hold broken entries (support/BrokenModuleFiles.h): images
// that are not PNGs or are cut short, an empty cursor picture, text that is not UTF-8 and
// entries that are missing. Each lookup fails on its own; the renderer leaves no segment
// open and the engine keeps working on top of such modules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/render/RendererImplFixture.h"
#include "engine/ResourceModules.h"
#include "platform/system/ResourceModule.h"
#include "render/CursorTable.h"
#include "render/ImageNames.h"
#include "support/BrokenModuleFiles.h"
#include "support/RealEngine.h"
#include "support/ScratchFolder.h"

namespace Navora {
namespace {

using navora::platform::system::ResourceModule;

using navora::platform::system::testing::ScratchFolder;

// The broken module of the given name in the library folder dir, as a path.
std::string BrokenModule(const ScratchFolder& dir, std::string_view name) {
    std::string path = dir.Dir();
    path.append("en-US/").append(name).append(navora::platform::system::kResourceFileExtension);
    return path;
}

class BrokenModules : public testing::HostUiTest {
protected:
    void SetUp() override {
        testing::WriteBrokenModules(folder.Path());
        resources = ResourceModule::Open(BrokenModule(folder, "NavoraRes"));
        bridge = ResourceModule::Open(BrokenModule(folder, "NavoraBridgeRes"));
        ASSERT_NE(resources, nullptr);
        ASSERT_NE(bridge, nullptr);
        broken = std::make_unique<RendererImpl>(RendererServices{&db, &cursors, resources.get(), bridge.get()});
        broken->Initialize();
        broken->AttachScene(0, viewKey, &host);
        broken->SetCursorOwned(true);
    }
    void TearDown() override { broken.reset(); }

    ScratchFolder folder;
    std::unique_ptr<ResourceModule> resources;
    std::unique_ptr<ResourceModule> bridge;
    std::unique_ptr<RendererImpl> broken;
};

TEST_F(BrokenModules, ImagesThatDoNotDecodeAreRefusedWithNothingLeftOpen) {
    ASSERT_EQ(ImageResourceName(0), "FTfacemap");  // not a PNG
    ASSERT_EQ(ImageResourceName(7), "FThome");     // a PNG cut short
    ASSERT_EQ(ImageResourceName(2), "FTedge");     // missing
    for (int id : {0, 7, 2}) {
        EXPECT_FALSE(broken->LoadResourceImage(id)) << id;
        EXPECT_EQ(std::unique_ptr<PixelIcon2D>(broken->LoadPixelIcon(id)), nullptr) << id;
        EXPECT_FALSE(broken->IsResourceLoaded(id)) << id;
    }
    EXPECT_EQ(db.Log().Count("InsertImage"), 0u);
    EXPECT_EQ(db.OpenDepth(), 0);
}

TEST_F(BrokenModules, AnEmptyCursorPictureHidesTheCursorAndAMissingOneToo) {
    for (int id : {kCursorOrbit, kCursorOrbit + 1}) {
        cursors.calls.clear();
        EXPECT_TRUE(broken->ApplyCursor(id));
        EXPECT_EQ(cursors.calls, std::vector<std::string>{"hide"}) << id;
    }
}

TEST_F(BrokenModules, TextThatIsNotUtf8DecodesToReplacementsAndMissingTextIsEmpty) {
    std::wstring text = L"old";
    // Text id 67 is string 1901 (the renderer's string table): ff, fe, 'A' and a lone lead byte.
    EXPECT_EQ(broken->GetString(text, 67), L"\uFFFD\uFFFDA\uFFFD");
    EXPECT_TRUE(broken->GetString(text, 68).empty());
}

TEST(BrokenModulesEngine, AnEngineOnBrokenModulesStillNavigates) {
    ShutdownResources();
    ScratchFolder folder;
    testing::WriteBrokenModules(folder.Path());
    LanguageEnvironment env;
    env.libraryDir = folder.Dir();
    ASSERT_TRUE(InitializeResources(env));  // both modules are there, whatever they hold
    {
        testing::RealEngine rig;
        rig.engine.CreateFacetor();
        rig.engine.ShowHelmring(true, 1);
        rig.engine.OnLButtonDown(200, 150);
        rig.engine.OnMouseMove(260, 170);
        rig.RunFrames(0.5);
        rig.engine.OnLButtonUp(260, 170);
        rig.RunFrames(0.5);
        EXPECT_EQ(rig.CameraFault(), "");
        EXPECT_TRUE(rig.StillZooms());
        EXPECT_EQ(rig.db.OpenDepth(), 0);
    }
    ShutdownResources();
}

}  // namespace
}  // namespace Navora
