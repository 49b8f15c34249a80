// Texts, images and cursors from the resource modules through the host renderer, and the
// text icons with their run-time ids and tooltip styles.
#include <gtest/gtest.h>

#include <memory>

#include "RendererImplFixture.h"
#include "platform/system/ResourceModule.h"
#include "render/ResourceImage.h"
#include "render/TextIcons.h"
#include "support/BuiltModules.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

using navora::platform::system::ResourceModule;

// Most pairs sit on the edge of a run, where an off-by-one would show: text 12 is still 1013 while
// 13 jumps to 1101, and 67 is 1901 while 68 jumps to 1951. Ids outside the table, 99 and -1, give
// -1 rather than a neighbouring resource.
TEST(RendererStrings, TextIdsMapOntoTheStringResourceRuns) {
    const std::pair<int, int> cases[] = {{0, 1001},  {12, 1013}, {13, 1101}, {27, 1208}, {28, 1301}, {42, 1404},
                                         {44, 1502}, {46, 1602}, {57, 1711}, {66, 1809}, {67, 1901}, {68, 1951},
                                         {74, 2002}, {85, 2111}, {86, 2201}, {98, 2213}, {99, -1},   {-1, -1}};
    for (const auto& [text, resource] : cases) EXPECT_EQ(StringResourceId(text), resource) << "text " << text;
}

// Adds a second renderer, built with real resource modules, to the database, view segment and host
// of the base fixture. Tests that need real texts or pictures go through withModules; the
// fixture's own renderer has no modules.
class ModulesTest : public HostUiTest {
protected:
    // The modules are opened once for the whole suite and kept as raw pointers, since static
    // members must outlive each single test object. A failed open leaves null here, and SetUp then
    // fails each test before a renderer is built on it.
    static void SetUpTestSuite() {
        resources = ResourceModule::Open(BuiltModule("en-US", "NavoraRes")).release();
        bridge = ResourceModule::Open(BuiltModule("en-US", "NavoraBridgeRes")).release();
    }
    static void TearDownTestSuite() {
        delete resources;
        delete bridge;
    }
    void SetUp() override {
        ASSERT_NE(resources, nullptr);
        ASSERT_NE(bridge, nullptr);
        withModules = std::make_unique<RendererImpl>(RendererServices{&db, &cursors, resources, bridge});
        withModules->Initialize();
        withModules->AttachScene(0, viewKey, &host);
        withModules->SetCursorOwned(true);
    }
    // The renderer holds pointers to the database, the cursors and both modules, so it goes first:
    // the modules are deleted only after the suite's last test.
    void TearDown() override { withModules.reset(); }

    static ResourceModule* resources;  // owned by the suite
    static ResourceModule* bridge;     // owned by the suite
    std::unique_ptr<RendererImpl> withModules;
};
ResourceModule* ModulesTest::resources = nullptr;
ResourceModule* ModulesTest::bridge = nullptr;

TEST_F(ModulesTest, StringsCursorsAndBitmapsComeFromTheModules) {
    std::wstring expected;
    // Text 67 maps to string resource 1901, so reading 1901 straight from the module gives the
    // expected value without using the renderer's own mapping.
    resources->LoadString(1901, expected);
    std::wstring text;
    EXPECT_EQ(withModules->GetString(text, 67), expected);
    EXPECT_FALSE(text.empty());
    // The string still holds text 67 from the call above, so an empty result also shows that an
    // unknown id does not hand back the old content.
    EXPECT_TRUE(withModules->GetString(text, 99).empty());

    navora::platform::system::CursorResource orbit;
    ASSERT_TRUE(resources->FindCursor("HROrbit", orbit));
    ASSERT_TRUE(withModules->ApplyCursor(kCursorOrbit));
    ASSERT_TRUE(cursors.lastPicture.IsValid());
    EXPECT_EQ(cursors.lastPicture.hotSpotX, orbit.hotSpotX);
    EXPECT_EQ(cursors.lastPicture.hotSpotY, orbit.hotSpotY);
    // rfind with position 0 can match only at the start, so this checks that the last recorded
    // cursor call begins with "image ".
    EXPECT_EQ(cursors.calls.back().rfind("image ", 0), 0u);

    const auto& bitmaps = withModules->GetUiLayer()->GetResources().bitmaps;
    // Bitmap i comes from resource 120 + i of the bridge module, so index 0 is 120 and index 3 is
    // 123. Only the sizes are compared.
    for (int i = 0; i < kRendererBitmapCount; ++i) EXPECT_EQ(bitmaps[i].size(), bridge->FindBitmap(120 + i).size());
}

TEST_F(ModulesTest, ResourceImagesAreInsertedOnceAndDroppedOnUnload) {
    const std::string name = withModules->GetSceneLayer()->TextureName(7);
    ASSERT_TRUE(withModules->LoadResourceImage(7));
    ASSERT_TRUE(withModules->LoadResourceImage(7));
    // The second load reuses the inserted image but defines the texture again, hence one insert
    // and two definitions after two loads.
    EXPECT_EQ(db.Log().Count("InsertImage"), 1u);
    EXPECT_EQ(db.Log().Count("DefineTexture"), 2u);
    ASSERT_NE(db.FindImage(name), nullptr);
    withModules->UnloadImage(7);
    EXPECT_EQ(db.FindImage(name), nullptr);
    EXPECT_EQ(db.FindTexture(name), nullptr);
    ASSERT_TRUE(withModules->LoadResourceImage(7));
    // Unloading really dropped the image, so this load has to insert it afresh and the count goes
    // from 1 to 2.
    EXPECT_EQ(db.Log().Count("InsertImage"), 2u);
    EXPECT_EQ(db.OpenDepth(), 0);
    // These ids are refused by both loaders. Id 173 is also the first one a text icon gets at run
    // time, so a resource picture there would clash with it.
    for (int reserved : {171, 172, 173}) {
        EXPECT_FALSE(withModules->LoadResourceImage(reserved)) << reserved;
        EXPECT_EQ(withModules->LoadPixelIcon(reserved), nullptr) << reserved;
    }
    EXPECT_FALSE(withModules->LoadResourceImage(-1));
    EXPECT_FALSE(withModules->LoadResourceImage(171 + 1000));
}

// The checks come after SyncResourceIcons each time; one release balances the single retain, so
// the second sync unloads the image.
TEST_F(ModulesTest, RetainedImagesLoadAndUnloadThroughTheSync) {
    const std::string name = withModules->GetSceneLayer()->TextureName(4);
    withModules->RetainResourceIcon(4);
    withModules->SyncResourceIcons();
    EXPECT_TRUE(withModules->IsResourceLoaded(4));
    EXPECT_NE(db.FindTexture(name), nullptr);
    withModules->ReleaseResourceIcon(4);
    withModules->SyncResourceIcons();
    EXPECT_FALSE(withModules->IsResourceLoaded(4));
    EXPECT_EQ(db.FindTexture(name), nullptr);
}

TEST_F(ModulesTest, PixelIconsKeepTheDecodedRows) {
    // LoadPixelIcon returns a raw pointer that the caller owns.
    std::unique_ptr<PixelIcon2D> icon(withModules->LoadPixelIcon(7));
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(icon->GetPixelWidth(), 0);
    EXPECT_GT(icon->GetPixelHeight(), 0);
    EXPECT_EQ(icon->GetChannelOrder(), 0);
}

// --- text icons ------------------------------------------------------------------------------

TEST_F(HostUiTest, TextIconsTakeRunTimeIdsAndTheirPaddedSize) {
    DynamicIcon2D* first = renderer.CreateTextIcon(L"Front");
    DynamicIcon2D* second = renderer.CreateTextIcon3(L"Back");
    DynamicIcon2D* tooltip = renderer.CreateTooltipIcon(L"Orbit", true, true);
    ASSERT_TRUE(first && second && tooltip);
    // Ids are handed out in order of creation, starting at 173 in a new renderer. The tooltip is
    // third, so it takes 175 and, with the 1000 added, ends at 1175.
    EXPECT_EQ(first->GetTextureId(), 173);
    EXPECT_EQ(second->GetTextureId(), 174);
    EXPECT_EQ(tooltip->GetTextureId(), 175 + 1000);  // highlighted tooltips are 1000 further
    EXPECT_FALSE(first->IsFlipped());
    // Drawing the same text directly in the note style gives the size the icon must report, so the
    // test holds no font-dependent numbers.
    const auto image = TextIconImage(kTextStyleNote, L"Front", false);
    ASSERT_TRUE(image.has_value());
    EXPECT_DOUBLE_EQ(first->GetWidth(), image->width);
    EXPECT_DOUBLE_EQ(first->GetHeight(), image->height);
    for (DynamicIcon2D** icon : {&first, &second, &tooltip}) EXPECT_TRUE(renderer.ReleaseDynamicIcon(icon));
    EXPECT_EQ(first, nullptr);
}

struct TooltipCase {
    const char* name;
    int cubeSizeMode;  // -1: no cube linked
    bool a;
    const wchar_t* title;
    int style;
    // The text the expected picture is drawn with, which is not always the tooltip's own: the
    // small cube case expects an empty one.
    const wchar_t* drawn;
};

class TooltipStyles : public HostUiTest, public ::testing::WithParamInterface<TooltipCase> {};

// Link and host title are set before the icon is created, because the style is chosen from them at
// creation. Only the size is compared with a direct drawing in the expected style.
TEST_P(TooltipStyles, FollowTheCubeSizeAndTheTitle) {
    const TooltipCase& c = GetParam();
    StubCubeLink link;
    link.sizeMode = c.cubeSizeMode;
    if (c.cubeSizeMode >= 0) renderer.SetLink(&link);
    ui.title = c.title;
    DynamicIcon2D* icon = renderer.CreateTooltipIcon(L"Pan the view", c.a, false);
    ASSERT_NE(icon, nullptr);
    std::wstring text67;
    renderer.GetString(text67, 67);
    const auto image = TextIconImage(c.style, c.drawn, false, text67);
    ASSERT_TRUE(image.has_value());
    EXPECT_DOUBLE_EQ(icon->GetWidth(), image->width);
    EXPECT_DOUBLE_EQ(icon->GetHeight(), image->height);
    renderer.ReleaseDynamicIcon(&icon);
}

// The titled label's title line is text 67 (empty here: this renderer has no resource modules)
// whatever the host's title is; only a host title equal to the text turns it into the drop-down.
const TooltipCase kTooltipCases[] = {
    {"SmallCubeDrawsAnEmptyDropDown", 2, false, L"A long document title", kTextStyleDropDown, L""},
    {"ADrawsTheDropDown", 3, true, L"A long document title", kTextStyleDropDown, L"Pan the view"},
    {"NotADrawsTheTitledLabel", -1, false, L"A long document title", kTextStyleTitledLabel, L"Pan the view"},
    {"TitleEqualToTheTextDrawsTheDropDown", 3, false, L"Pan the view", kTextStyleDropDown, L"Pan the view"},
};
INSTANTIATE_TEST_SUITE_P(Renderer, TooltipStyles, ::testing::ValuesIn(kTooltipCases), CaseName());

// The cube label's tooltip (style 6) with real texts: its pixels are those of the style drawn
// with the title the case names, so a wrong title line shows even where the sizes agree.
struct TitledLabelCase {
    const char* name;
    bool hostUi;
    const wchar_t* hostTitle;  // the host UI's title text
    int style;                 // the style the pixels must be drawn in
    bool titleIsText67;        // the title line is text 67 (else no title line is drawn)
};

class TitledLabel : public ModulesTest, public ::testing::WithParamInterface<TitledLabelCase> {};

TEST_P(TitledLabel, TitleLineIsText67UnlessTheHostTitleIsTheLabel) {
    const TitledLabelCase& c = GetParam();
    TestHostUi hostUi;
    hostUi.title = c.hostTitle;
    if (c.hostUi) withModules->SetHostUi(&hostUi);
    const wchar_t* label = L"Current View Front";
    DynamicIcon2D* icon = withModules->CreateTooltipIcon(label, false, false);
    ASSERT_NE(icon, nullptr);

    std::wstring text67;
    withModules->GetString(text67, 67);
    ASSERT_FALSE(text67.empty());
    // If text 67 were empty or equal to the host's title, a title line taken from the wrong source
    // could give the same pixels and the case would prove nothing.
    ASSERT_NE(text67, std::wstring(c.hostTitle));
    const auto expected = TextIconImage(c.style, label, false, c.titleIsText67 ? text67 : std::wstring());
    ASSERT_TRUE(expected.has_value());
    // The picture is looked up under the icon's run-time texture id and belongs to the database,
    // so it is compared before the icon is released.
    const scene::Image* drawn = db.FindImage(withModules->GetSceneLayer()->TextureName(icon->GetTextureId()));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->width, expected->width);
    EXPECT_EQ(drawn->height, expected->height);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole pixel buffers; the
    // size checks above report the readable part.
    EXPECT_TRUE(drawn->rgba == ToTexturePixels(*expected));
    withModules->ReleaseDynamicIcon(&icon);
}

// Only the second case has a host title equal to the label, "Current View Front", and so expects
// the drop-down without a title line. In the last case the title is never given to the renderer,
// as no host UI is set.
const TitledLabelCase kTitledLabelCases[] = {
    {"HostTitleDiffersFromTheLabel", true, L"Bracket assembly", kTextStyleTitledLabel, true},
    {"HostTitleIsTheLabel", true, L"Current View Front", kTextStyleDropDown, false},
    {"NoHostUi", false, L"Bracket assembly", kTextStyleTitledLabel, true},
};
INSTANTIATE_TEST_SUITE_P(Renderer, TitledLabel, ::testing::ValuesIn(kTitledLabelCases), CaseName());

}  // namespace
}  // namespace Navora::testing
