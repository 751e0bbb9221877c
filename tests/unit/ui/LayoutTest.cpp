#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/UIDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIModule.h"
#include "unit/ui/UITestScene.h"

using namespace platform;
using testsupport::Element;

namespace {

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

// Anchors, offsets and pivots place elements in their parent; the canvas scales canvas units to
// the screen, and a change of screen size moves what is anchored to it.
TEST(UILayoutTest, AnchorsOffsetsAndPivotsPlaceElementsOnTheScaledCanvas) {
    testsupport::UITestApp t(1280, 720);  // two thirds of the 1920x1080 reference
    Canvas& canvas = testsupport::MakeCanvas();
    EXPECT_NEAR(canvas.ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    GameObject& root = canvas.GetGameObject();

    // A 400x100 bar 40 units from the top edge, centred.
    RectTransform& bar = Element("Bar", root, {0.5f, 1}, {0.5f, 1}, {0, -40}, {400, 100}, {0.5f, 1});
    ExpectRect(bar.ScreenRect(),
               {(960 - 200) * 2 / 3.f, (1080 - 140) * 2 / 3.f, 400 * 2 / 3.f, 100 * 2 / 3.f});
    // A panel stretched over the bar, inset by 10 on the left and 20 on the right.
    RectTransform& fill = Element("Fill", bar.GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill.SetOffsetMin({10, 0});
    fill.SetOffsetMax({-20, 0});
    EXPECT_NEAR(fill.Width(), 370.0f, 1e-3f);
    EXPECT_NEAR(fill.LocalToCanvas().Apply({fill.GetRect().x, 0}).x, 760.0f + 10.0f, 1e-3f);
    // The transform's local position moves an element from where its anchors put it; its scale
    // scales it about its pivot.
    fill.GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(fill.LocalToCanvas().Apply({fill.GetRect().x, 0}).x, 775.0f, 1e-3f);
    bar.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(bar.ScreenRect().width, 800 * 2 / 3.f, 1e-3f);
    EXPECT_NEAR(bar.ScreenRect().YMax(), 1040 * 2 / 3.f, 1e-3f);  // the pivot stays at the top
    bar.GetTransform().SetLocalScale({1, 1, 1});

    // A wider screen: the canvas follows and the bar stays centred at the top.
    Screen::SetSize(2560, 1080);
    const float scale = canvas.ScaleFactor();
    EXPECT_NEAR(scale, std::exp2(0.5f * std::log2(2560.0f / 1920.0f)), 1e-5f);
    EXPECT_NEAR(bar.ScreenPoint().x, 1280.0f, 1e-2f);
    EXPECT_NEAR(bar.ScreenPoint().y, 1080.0f - 40.0f * scale, 1e-2f);

    // Detached, an element has no canvas and no area; re-attached it is placed as before.
    fill.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(fill.GetCanvas(), nullptr);
    fill.GetTransform().SetParent(&bar.GetTransform(), false);
    EXPECT_NEAR(fill.Width(), 370.0f, 1e-3f);
    EXPECT_EQ(fill.GetCanvas(), &canvas);
}

// Sibling order decides drawing order (later on top) and which graphic a ray finds first.
TEST(UILayoutTest, SiblingOrderDecidesDrawingAndRayOrder) {
    testsupport::UITestApp t(1920, 1080);
    Canvas& canvas = testsupport::MakeCanvas();
    RectTransform& a = Element("A", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    RectTransform& b = Element("B", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 200});
    RectTransform& c = Element("C", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {200, 200});
    Image& ia = a.GetGameObject().AddComponent<Image>();
    Image& ib = b.GetGameObject().AddComponent<Image>();
    Image& ic = c.GetGameObject().AddComponent<Image>();
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(c.GetTransform().SiblingIndex(), 2);

    UIModule& ui = *UIModule::Current();
    EXPECT_EQ(ui.RaycastTop({960, 540}), &ic);
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 2);
    EXPECT_EQ(b.GetTransform().SiblingIndex(), 0);
    ui.RefreshHits();
    EXPECT_EQ(ui.RaycastTop({960, 540}), &ia);
    c.GetTransform().SetSiblingIndex(99);  // clamped to last
    EXPECT_EQ(c.GetTransform().SiblingIndex(), 2);
    ui.RefreshHits();
    EXPECT_EQ(ui.RaycastTop({960, 540}), &ic);
    EXPECT_EQ(ui.RaycastTop({960 + 130, 540}), &ib);  // only B reaches that far right
    EXPECT_EQ(ui.RaycastTop({10, 10}), nullptr);

    // Drawn in the same order: three quads, C's last.
    ic.SetColor({0, 1, 0, 1});
    t.Frame();
    const UIDrawList& list = ui.LastDrawList();
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices().back().g, 255);
    EXPECT_EQ(list.Vertices().back().r, 0);
    EXPECT_EQ(t.Backend().LastFrame().interfaceTriangles, 6);
}

// Fills cut the image: a horizontal fill from the right covers only its share, a radial fill
// from the top sweeps clockwise, so at a quarter it covers the top-right quadrant only.
TEST(UILayoutTest, FilledImagesCoverTheirShare) {
    testsupport::UITestApp t(1920, 1080);
    Canvas& canvas = testsupport::MakeCanvas();
    RectTransform& r = Element("Fill", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    Image& image = r.GetGameObject().AddComponent<Image>();
    image.SetType(Image::TypeEnum::Filled);
    image.SetFillMethod(Image::FillMethodEnum::Horizontal);
    image.SetFillOrigin(1);
    image.SetFillAmount(0.25f);
    t.Frame();
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : UIModule::Current()->LastDrawList().Vertices())
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    EXPECT_NEAR(minX, 75.0f, 1e-3f);
    EXPECT_NEAR(maxX, 100.0f, 1e-3f);

    image.SetFillMethod(Image::FillMethodEnum::Radial360);
    image.SetFillOrigin(2);
    image.SetFillAmount(0.25f);
    t.Frame();
    for (const auto& v : UIModule::Current()->LastDrawList().Vertices()) {
        EXPECT_GE(v.x, 50.0f - 1e-3f);
        EXPECT_GE(v.y, 50.0f - 1e-3f);
    }
    // Empty draws nothing; the animated channel reaches the same setter.
    float value = -1;
    EXPECT_TRUE(image.SetAnimatedFloat(Animator::StringToHash("fillAmount"), 0.0f));
    EXPECT_TRUE(image.GetAnimatedFloat(Animator::StringToHash("fillAmount"), value));
    EXPECT_EQ(value, 0.0f);
    t.Frame();
    EXPECT_EQ(t.Backend().LastFrame().interfaceTriangles, 0);
}

// Textures from pixels keep their size and refuse a wrong byte count; sprites from the resource
// store come through SDL2_image; a nine-slice keeps its corners at their size.
TEST(UILayoutTest, TexturesAndSlicedSprites) {
    testsupport::UITestApp t(1920, 1080);
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
    auto texture = Texture::FromPixels(4, 4, std::vector<uint8_t>(64, 255));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->ChangedRowCount(), 4);
    EXPECT_EQ(Texture::Load("no/such/picture"), nullptr);
    EXPECT_EQ(Texture::Load("/etc/passwd"), nullptr);

    Canvas& canvas = testsupport::MakeCanvas();
    canvas.SetScaleMode(Canvas::ScaleModeEnum::ConstantPixelSize);
    RectTransform& r = Element("Panel", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {300, 60}, {0, 0});
    Image& image = r.GetGameObject().AddComponent<Image>();
    image.SetSprite(Sprite::Create(texture, Sprite::Border{1, 1, 1, 1}, 0.05f));  // borders of 20 units
    image.SetType(Image::TypeEnum::Sliced);
    t.Frame();
    const auto& vertices = UIModule::Current()->LastDrawList().Vertices();
    ASSERT_EQ(vertices.size(), 36u);
    EXPECT_NEAR(vertices[1].x, 20.0f, 1e-3f);  // first corner quad ends 20 units in
    EXPECT_NEAR(vertices[1].u, 0.25f, 1e-5f);
}

// A tint above 1 (a highlighted button) brightens a colour up to full intensity and no further:
// a bright blue must not wrap round to a dark one.
TEST(UILayoutTest, BrighteningTintsStopAtFullIntensity) {
    testsupport::UITestApp t(1920, 1080);
    Canvas& canvas = testsupport::MakeCanvas();
    RectTransform& r = Element("Button", canvas.GetGameObject(), {0, 0}, {0, 0}, {100, 100}, {100, 100});
    Image& image = r.GetGameObject().AddComponent<Image>();
    image.SetColor({0.31f, 0.765f, 0.969f, 1});
    image.SetTint({1.1f, 1.1f, 1.1f, 1});
    t.Frame();
    ASSERT_FALSE(UIModule::Current()->LastDrawList().Vertices().empty());
    for (const auto& v : UIModule::Current()->LastDrawList().Vertices()) {
        EXPECT_EQ(v.b, 255);
        EXPECT_NEAR(v.g, 0.765f * 1.1f * 255, 1.5f);
    }
}
