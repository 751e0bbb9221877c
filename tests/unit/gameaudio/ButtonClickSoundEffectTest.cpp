/*
 * Sends a menu button a submit and then a pointer click, and checks the click sound and what
 * becomes of the selection. The events go straight to the button's handlers through ExecuteEvents,
 * so no input device or hit test takes part.
 */
#include "AudioWorld.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/audio/MenuSoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

using namespace game;

namespace {
class ButtonClickSoundEffectTest : public gameaudio::AudioWorld {};
}  // namespace

// Both kinds of click sound; only a pointer's click clears the selection (in the next frame), so
// keys and controllers keep their place in the menu.
TEST_F(ButtonClickSoundEffectTest, OnlyAPointerClickClearsTheSelection) {
    auto& events = platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
    platform::GameObject& object = platform::GameObject::Create("Play");
    object.AddComponent<platform::Button>();
    object.AddComponent<ButtonClickSoundEffect>();
    runner->Step();
    MenuSoundManager& menu = *MenuSoundManager::Instance();
    platform::AudioMixer& mixer = audio->Mixer();

    struct Case {
        const char* input;
        bool pointer;
        bool selectionKept;
    };
    // Both cases share one scene, so each restores what the other may have changed: the source is
    // silenced, or the earlier click would satisfy the sound check, and both selections are set
    // again.
    for (Case c : {Case{"submit key", false, true}, Case{"tap", true, false}}) {
        SCOPED_TRACE(c.input);
        menu.Source().Stop();
        events.SetFirstSelectedGameObject(&object);
        events.SetSelectedGameObject(&object);
        if (c.pointer) {
            platform::PointerEventData data;
            platform::ExecuteEvents::Execute<platform::IPointerClickHandler>(
                &object, [&](platform::IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else {
            platform::BaseEventData data;
            platform::ExecuteEvents::Execute<platform::ISubmitHandler>(
                &object, [&](platform::ISubmitHandler& h) { h.OnSubmit(data); });
        }
        // Checked before any frame runs: the sound starts within the click itself.
        EXPECT_TRUE(mixer.PlaysClip(menu.Source(), *menu.Data().ButtonClickAudioClip));
        runner->Step(2);
        EXPECT_EQ(events.CurrentSelectedGameObject() == &object, c.selectionKept);
        // The first selection goes together with the current one.
        EXPECT_EQ(events.FirstSelectedGameObject() == &object, c.selectionKept);
    }
}
