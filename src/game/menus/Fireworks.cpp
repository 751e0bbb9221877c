/*
 * Animates a fixed pool of spark images as repeating bursts. Build must run once first; it fills
 * three parallel vectors in which spark i of burst b sits at index b * kSparksPerBurst + i.
 * OnEnable gives the bursts staggered ages, and Update works out each spark's place and opacity
 * afresh from its burst's age, so no error builds up over time.
 */
#include "game/menus/Fireworks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"

namespace game {

namespace {
constexpr platform::Color kColors[] = {
    {1.0f, 0.78f, 0.29f, 1}, {0.31f, 0.77f, 0.97f, 1}, {1.0f, 0.36f, 0.54f, 1}, {0.55f, 0.95f, 0.55f, 1}};
}

void Fireworks::Build() {
    auto disc = platform::ShapeSprites::Disc(16);
    for (int b = 0; b < kBursts; ++b)
        for (int i = 0; i < kSparksPerBurst; ++i) {
            platform::GameObject& spark = platform::GameObject::Create("Spark", &GetGameObject());
            auto& rect = spark.AddComponent<platform::RectTransform>();
            // Anchored at the parent's middle, so burst centres are offsets from there.
            rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 14});
            auto& image = spark.AddComponent<platform::Image>();
            image.SetSprite(disc);
            image.SetRaycastTarget(false);
            // With 18 sparks, neighbours are 20 degrees apart.
            const float angle = 6.2831853f * static_cast<float>(i) / kSparksPerBurst;
            _sparks.push_back(&rect);
            _images.push_back(&image);
            _directions.push_back({std::cos(angle), std::sin(angle)});
        }
}

void Fireworks::Restart(Burst& burst, float age) {
    using platform::CosmeticRandom::Range;
    burst.centre = {Range(-700.0f, 700.0f), Range(-150.0f, 380.0f)};
    burst.color = kColors[Range(0, 3)];
    burst.speed = Range(220.0f, 320.0f);
    burst.age = age;
}

void Fireworks::OnEnable() {
    // The bursts start at ages 0, -0.45 and -0.9; a negative age is a delay before the burst is
    // seen.
    for (int b = 0; b < kBursts; ++b) Restart(_bursts[b], -0.45f * static_cast<float>(b));
}

void Fireworks::Update() {
    const float dt = platform::Time::DeltaTime();
    for (int b = 0; b < kBursts; ++b) {
        Burst& burst = _bursts[b];
        burst.age += dt;
        // The time beyond the end carries over, so an age of 1.31 restarts at about 0.01 and the
        // bursts keep their spacing.
        if (burst.age >= kBurstSeconds) Restart(burst, burst.age - kBurstSeconds);
        const float age = std::max(burst.age, 0.0f);
        // Sparks fly out fast, slow down and sink a little as they fade.
        const float distance = burst.speed * (1.0f - std::exp(-3.0f * age));
        const float fall = 60.0f * age * age;
        // This tests the unclamped age, because the clamped one is 0 during the delay and would
        // show the sparks at full opacity.
        const float alpha = burst.age < 0.0f ? 0.0f : std::max(0.0f, 1.0f - age / kBurstSeconds);
        for (int i = 0; i < kSparksPerBurst; ++i) {
            const std::size_t k = static_cast<std::size_t>(b * kSparksPerBurst + i);
            // Before Build has run there are no sparks to move.
            if (k >= _sparks.size()) return;
            const platform::Vector2 d = _directions[k];
            _sparks[k]->SetAnchoredPosition(
                {burst.centre.x + d.x * distance, burst.centre.y + d.y * distance - fall});
            platform::Color color = burst.color;
            color.a = alpha;
            _images[k]->SetColor(color);
        }
    }
}

}  // namespace game
