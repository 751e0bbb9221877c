/*
 * Checks how SDL input events become the touches, keys, wheel steps and axes that game code reads
 * through the static Input calls. Small helpers build an SDL_Event, the fixture hands it to an
 * SdlInputSource, and a frame is run before Input is asked, because what was sent shows up with
 * the next frame. Expected positions are drawable pixels with y counted from the bottom, whereas
 * the events carry y from the top.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/SdlInputSource.h"

namespace platform {
namespace {

// SDL events are built by hand: no window or SDL initialisation is needed to translate them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union and its type tells which member to read, so motion data goes into
    // e.motion and press or release data into e.button.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. Pass
// SDL_MOUSE_TOUCHID as the device for a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Members are built in the order declared: the module is installed into app and the source is
// built on that module, so this order must stay.
class SdlInputSourceTest : public ::testing::Test {
protected:
    void Frame() { app.RunFrame(0.02); }
    // Demands that the source reports the event as taken. Events it should refuse or pass on go to
    // HandleEvent directly.
    void Send(const SDL_Event& e) { EXPECT_TRUE(source.HandleEvent(e)); }

    Application app{ApplicationConfig{.screenWidth = 1000, .screenHeight = 500, .echoLog = false}};
    InputModule& module = InputModule::Install(app);
    SdlInputSource source{module};
};

TEST_F(SdlInputSourceTest, LeftMouseButtonIsFingerZeroWithYFromTheBottom) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, TouchPhaseEnum::Began);
    EXPECT_FLOAT_EQ(touch.position.x, 100);
    // The screen is 500 high, so 200 from the top is 500 - 200 = 300 from the bottom.
    EXPECT_FLOAT_EQ(touch.position.y, 300);

    Send(Mouse(SDL_MOUSEMOTION, 150, 100));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhaseEnum::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 400);

    Send(Mouse(SDL_MOUSEBUTTONUP, 150, 100));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhaseEnum::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Motion without the button held moves the pointer only; mouse events SDL derives from
    // touches are not used at all.
    EXPECT_TRUE(source.HandleEvent(Mouse(SDL_MOUSEMOTION, 1, 1)));
    EXPECT_FALSE(source.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(source.HandleEvent(Mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID)));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // The pointer followed the accepted motion, 500 - 1 = 499; the refused one at 5 would have
    // given 495.
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 499);
}

TEST_F(SdlInputSourceTest, ThePointerIsKnownWithoutAPressAndTheWheelCountsStepsOfOneFrame) {
    EXPECT_FALSE(Input::MousePresent());
    SDL_Event motion = Mouse(SDL_MOUSEMOTION, 300, 100);
    motion.motion.state = 0;  // no button held
    Send(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    Send(wheel);
    // Flipped turns the sign, so the frame sums 1.0 - 2.0 = -1.0.
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling reports the other way
    Send(wheel);
    Frame();
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 300);
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 400);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, -1.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
    Frame();
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 0.0f);

    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    source.HandleEvent(leave);
    Frame();
    EXPECT_FALSE(Input::MousePresent());
}

TEST_F(SdlInputSourceTest, WindowMetricsScaleMouseToDrawablePixels) {
    source.SetWindowMetrics(500, 250, 1000, 500);  // a high-density screen: 2 pixels per point
    // Point 100,50 becomes pixel 200,100, and counted from the bottom y is 500 - 100 = 400.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 400);
}

TEST_F(SdlInputSourceTest, TouchFingersGetSmallIdsAndScreenPixels) {
    // SDL's ids can be large; fingers are numbered from 1 here, since 0 belongs to the mouse. The
    // first lands at x 0.25 * 1000 = 250 and y 500 - 0.2 * 500 = 400.
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.6f));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhaseEnum::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 250);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 400);

    Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.2f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhaseEnum::Ended);
    // A new finger takes the freed id; a tap shorter than a frame still shows both phases.
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // Both events arrive before one frame, so the release is held back to the next. Finger 42 is
    // still down, which makes the count 2 and puts the new touch at index 1.
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhaseEnum::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhaseEnum::Ended);

    // Touches SDL makes up from the mouse would count the mouse twice.
    EXPECT_FALSE(source.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)));
}

TEST_F(SdlInputSourceTest, KeysMapByCodeThenByPositionAndSkipRepeats) {
    // The keypad's enter counts as Return and the Android back key as Escape. The last event has
    // no usable key code, so its scancode, the physical position, decides.
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Send(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
    Send(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Send(Key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_W));  // a layout without a code for it
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCodeEnum::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCodeEnum::Return));
    EXPECT_TRUE(Input::GetKeyDown(KeyCodeEnum::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCodeEnum::W));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));

    // The source takes a repeat, so Send passes, but it must not look like a new press: GetKeyDown
    // is false while GetKey stays true.
    Send(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 1));
    Send(Key(SDL_KEYUP, SDLK_KP_ENTER));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCodeEnum::A));
    EXPECT_TRUE(Input::GetKey(KeyCodeEnum::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCodeEnum::Return));

    EXPECT_FALSE(source.HandleEvent(Key(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5)));
}

TEST_F(SdlInputSourceTest, ControllerButtonsAndStickAndRemovalReleasesThem) {
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
    // The negative end reaches one step further than 32767, yet the axis must come out as 1, with
    // the sign turned so that up is positive.
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed fully up
    // 3000 of 32768 is about 0.09, small enough to be read as 0.
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));    // resting slightly off centre
    Frame();
    EXPECT_TRUE(Input::GetControllerButtonDown(ControllerButtonEnum::South));
    EXPECT_TRUE(Input::GetControllerButton(ControllerButtonEnum::North));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // No controller with this id was connected in the test; a removal still releases the buttons
    // and centres the stick.
    removed.cdevice.which = 12345;
    Send(removed);
    Frame();
    EXPECT_FALSE(Input::GetControllerButton(ControllerButtonEnum::South));
    EXPECT_TRUE(Input::GetControllerButtonUp(ControllerButtonEnum::North));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(SdlInputSourceTest, LosingTheFocusReleasesKeysAndCancelsTouches) {
    Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(source.HandleEvent(focus)) << "left to the window as well";
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCodeEnum::RightArrow));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhaseEnum::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhaseEnum::Canceled);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));  // the mouse works again once back
    // The first frame shows Began, the second Stationary. The count of 1 also proves that the
    // cancelled finger is gone, though no SDL_FINGERUP came.
    Frame();
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhaseEnum::Stationary);
}

}  // namespace
}  // namespace platform
