// Resource images shared by the renderers of a process: two renderers on two scenes show one
// decoded picture, decoded once, with the image names and pictures each scene had before; the
// shared picture goes with its last renderer; a module loaded in place of another shows its own
// pictures; and two engines attach, detach and re-attach over the same pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/NavoraInstance.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "platform/system/ResourceModule.h"
#include "render/RendererImpl.h"
#include "render/ResourceImage.h"
#include "support/BuiltModules.h"
#include "support/ResourcesScope.h"
#include "support/TestHostView.h"

namespace Navora::testing {
namespace {

namespace scene = navora::platform::scene;
using navora::platform::system::ResourceModule;

constexpr int kFaceText = 1;  // "FTfacetext": the cube's face names, drawn in each language

// A host scene with a view segment and a renderer attached to it.
struct Host {
    scene::Database db;
    TestHostView view;
    scene::Key viewKey;
    std::unique_ptr<RendererImpl> renderer;

    explicit Host(const ResourceModule* module) {
        viewKey = db.OpenSegment("/view");
        db.CloseSegment();
        view.window.SetClientSize(64, 64);
        renderer = std::make_unique<RendererImpl>(RendererServices{&db, nullptr, module, nullptr});
        renderer->Initialize();
        renderer->AttachScene(0, viewKey, &view);
    }
    const scene::Image* Texture(int imageId) const {
        return db.FindImage(renderer->GetSceneLayer()->TextureName(imageId));
    }
};

// The texture pixels of an image id decoded straight from the module, without the cache.
std::vector<uint8_t> DirectDecode(const ResourceModule& module, int imageId) {
    const auto texture =
        DecodeTextureImage(imageId, [&module](std::string_view name) { return module.FindImage(name); });
    return texture ? texture->pixels : std::vector<uint8_t>();
}

std::vector<uint8_t> PixelsOf(const scene::Image& image) {
    return std::vector<uint8_t>(image.Pixels(), image.Pixels() + static_cast<size_t>(image.width) * image.height * 4u);
}

class SharedImages : public ::testing::Test {
protected:
    void SetUp() override {
        english = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
        ASSERT_NE(english, nullptr);
    }
    ResourceImageCache& cache = ResourceImageCache::Process();
    std::unique_ptr<ResourceModule> english;
};

TEST_F(SharedImages, TwoRenderersShowOnePictureDecodedOnce) {
    const uint64_t decodes = cache.DecodeCount();
    Host first(english.get());
    Host second(english.get());
    ASSERT_TRUE(first.renderer->LoadResourceImage(0));
    ASSERT_TRUE(second.renderer->LoadResourceImage(0));
    EXPECT_EQ(cache.DecodeCount(), decodes + 1);
    // Each scene has the image under its own renderer's name, both over the same pixels,
    // which are those of a decode of its own.
    const scene::Image* a = first.Texture(0);
    const scene::Image* b = second.Texture(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(first.renderer->GetSceneLayer()->TextureName(0), second.renderer->GetSceneLayer()->TextureName(0));
    EXPECT_EQ(a->Pixels(), b->Pixels());
    EXPECT_EQ(PixelsOf(*a), DirectDecode(*english, 0));
    // A pixel icon of a held picture needs no decode either.
    std::unique_ptr<PixelIcon2D> icon(second.renderer->LoadPixelIcon(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(cache.DecodeCount(), decodes + 1);
    EXPECT_EQ(icon->GetPixelWidth(), a->width);
}

TEST_F(SharedImages, ThePictureGoesWithItsLastRenderer) {
    const size_t entries = cache.Size();
    auto first = std::make_unique<Host>(english.get());
    auto second = std::make_unique<Host>(english.get());
    ASSERT_TRUE(first->renderer->LoadResourceImage(7));
    ASSERT_TRUE(second->renderer->LoadResourceImage(7));
    ASSERT_TRUE(second->renderer->LoadResourceImage(8));
    EXPECT_EQ(cache.Size(), entries + 2);
    // Unloading the only user of an image lets it go at once.
    second->renderer->UnloadImage(8);
    EXPECT_EQ(cache.Size(), entries + 1);
    first->renderer->Shutdown();
    first.reset();
    ASSERT_NE(second->Texture(7), nullptr);
    EXPECT_EQ(PixelsOf(*second->Texture(7)), DirectDecode(*english, 7));
    EXPECT_EQ(cache.Size(), entries + 1);
    second->renderer->Shutdown();
    EXPECT_EQ(cache.Size(), entries);
}

TEST_F(SharedImages, AModuleLoadedInPlaceOfAnotherShowsItsOwnPictures) {
    const std::vector<uint8_t> englishPixels = DirectDecode(*english, kFaceText);
    Host before(english.get());
    ASSERT_TRUE(before.renderer->LoadResourceImage(kFaceText));
    // The English module goes while its picture is still shown; the German one takes its
    // place (quite possibly at the same address).
    english.reset();
    auto german = ResourceModule::Open(BuiltModule("de-DE", "NavoraRes"));
    ASSERT_NE(german, nullptr);
    const std::vector<uint8_t> germanPixels = DirectDecode(*german, kFaceText);
    ASSERT_FALSE(germanPixels.empty());
    ASSERT_NE(germanPixels, englishPixels);  // the face names differ between the languages
    Host after(german.get());
    ASSERT_TRUE(after.renderer->LoadResourceImage(kFaceText));
    ASSERT_NE(after.Texture(kFaceText), nullptr);
    EXPECT_EQ(PixelsOf(*after.Texture(kFaceText)), germanPixels);
    EXPECT_EQ(PixelsOf(*before.Texture(kFaceText)), englishPixels);
}

// Two engines of the process on two host views, as a host attaches them.
class TwoEngines : public ::testing::Test {
protected:
    struct View {
        scene::Database db;
        TestHostView view;
        scene::Key viewKey;
        NavoraInstance engine;
        View() {
            db.Log().SetEnabled(false);
            viewKey = db.OpenSegment("/view");
            db.CloseSegment();
            view.window.SetClientSize(640, 480);
            NavoraSetEnginePlatform(&engine, &db, nullptr);
        }
        void Attach() {
            ASSERT_TRUE(engine.Attach(&view, 0, viewKey, nullptr));
            engine.SetViewSize(640, 480);
            engine.OnSceneChanged();
            engine.Update(2, false, 0);
        }
    };

    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
    ResourcesScope resources{true};
    ResourceImageCache& cache = ResourceImageCache::Process();
};

TEST_F(TwoEngines, TheSecondEngineDecodesNothingAndDetachingTheLastEmptiesTheCache) {
    ASSERT_TRUE(resources.loaded);
    const size_t entries = cache.Size();
    const uint64_t start = cache.DecodeCount();
    View first;
    View second;
    first.Attach();
    const uint64_t firstDecodes = cache.DecodeCount() - start;
    EXPECT_GT(firstDecodes, 0u);
    EXPECT_EQ(cache.Size(), entries + firstDecodes);
    second.Attach();
    EXPECT_EQ(cache.DecodeCount(), start + firstDecodes);
    // Re-attaching one while the other holds the pictures decodes nothing either.
    first.engine.Detach();
    EXPECT_EQ(cache.Size(), entries + firstDecodes);
    first.Attach();
    EXPECT_EQ(cache.DecodeCount(), start + firstDecodes);
    first.engine.Detach();
    second.engine.Detach();
    EXPECT_EQ(cache.Size(), entries);
    // Alone again, an engine decodes what it shows once more.
    first.Attach();
    EXPECT_EQ(cache.DecodeCount(), start + 2 * firstDecodes);
    first.engine.Detach();
    EXPECT_EQ(cache.Size(), entries);
}

}  // namespace
}  // namespace Navora::testing
