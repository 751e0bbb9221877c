/*
 * Checks that named templates build game objects on demand and belong to one application. Register
 * keeps a builder under a name; Instantiate runs it on a new root, which gets a "(Clone)" name and
 * the given parent, if any. An Application must exist before Templates::Current() is used. Label
 * and Button show that the parts of a copy can find each other in Awake.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// A label that looks for its sibling button at creation, as a menu's parts find each other.
class Button : public platform::Component {};
class Label : public platform::Component {
public:
    bool foundButton = false;
    void Awake() override {
        auto* parent = GetTransform().Parent();
        // Goes up to the parent and searches down from there. A label without a parent leaves the
        // flag false.
        foundButton = parent && parent->GetGameObject().GetComponentInChildren<Button>() != nullptr;
    }
};

TEST(Templates, CopiesAreNamedClonesUnderTheParentKeepingLocalPlacement) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    auto& templates = platform::Templates::Current();
    int built = 0;
    templates.Register("PauseMenu", [&](GameObject& root) {
        ++built;
        root.GetTransform().SetLocalPosition({0.0f, 80.0f, 0.0f});
        root.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
        GameObject::Create("Continue", &root).AddComponent<Button>();
        GameObject::Create("Title", &root).AddComponent<Label>();
    });
    EXPECT_TRUE(templates.Has("PauseMenu"));

    GameObject& manager = GameObject::Create("PauseManager");
    manager.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    manager.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* first = templates.Instantiate("PauseMenu", &manager.GetTransform());
    GameObject* second = templates.Instantiate("PauseMenu", &manager.GetTransform());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The builder runs once for each copy, so the objects it creates are not shared between
    // copies.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(first->Name(), "PauseMenu(Clone)");
    EXPECT_EQ(first->GetTransform().Parent(), &manager.GetTransform());
    EXPECT_EQ(first->GetTransform().LocalPosition(), (Vector3{0.0f, 80.0f, 0.0f}));
    // The manager's scale stretches the offset: x is 100 + 2 × 0 = 100 and y is 0 + 2 × 80 = 160,
    // while the local position stays at 80.
    EXPECT_EQ(first->GetTransform().Position(), (Vector3{100.0f, 160.0f, 0.0f}));
    EXPECT_EQ(manager.GetTransform().ChildCount(), 2u);
    Label* label = first->GetComponentInChildren<Label>();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->foundButton) << "the copy's components wake together";

    GameObject* root = templates.Instantiate("PauseMenu");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);

    // An unknown name gives null and an error in the log, so callers have to check the result.
    EXPECT_EQ(templates.Instantiate("Missing", &manager.GetTransform()), nullptr);
    EXPECT_TRUE(app.GetLog().Contains("'Missing'", platform::LogSeverityEnum::Error));
}

TEST(Templates, BelongToTheApplication) {
    {
        platform::Application app{platform::ApplicationConfig{.echoLog = false}};
        platform::Templates::Current().Register("Lock", [](GameObject&) {});
    }
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    EXPECT_FALSE(platform::Templates::Current().Has("Lock"));
}

}  // namespace
