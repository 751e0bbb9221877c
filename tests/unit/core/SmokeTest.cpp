/*
 * Steps a default application three frames and checks that three were counted.
 */
#include <gtest/gtest.h>
#include "platform/core/HeadlessRunner.h"
#include "platform/core/GameObject.h"
TEST(Smoke, Builds) { platform::Application app; platform::HeadlessRunner r(app); r.Step(3); EXPECT_EQ(platform::Time::FrameCount(), 3); }
