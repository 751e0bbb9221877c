#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace game {

/// A decoration that leans with the runner's horizontal speed (`RotateBySpeed`).
struct TiltBySpeedDescription {
    float minRotation = -6.0f, maxRotation = 6.0f;  // degrees about z
    float minSpeed = -1.0f, maxSpeed = 1.0f;        // units a second
    float smooth = 4.0f;                            // fraction per second
};

/// A decoration that turns as the runner comes near (`RotateByPlayerDistance`).
struct TiltByDistanceDescription {
    platform::Vector3 startRotation, endRotation;  // Euler angles, degrees
    float startDistance = 5.0f;
    float distanceOffset = 0.5f;
    bool stopWhenPassed = false;
};

/// One entry of a level file's object list, as read; what it builds depends on `type`.
struct LevelObjectDescription {
    std::string type;
    int index = 0;  // position in the file's list, for messages
    platform::Vector2 pos;
    platform::Vector2 size{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees about z, counter-clockwise

    std::string tag;    // ground, lock, falling, movers, spring; randomColor: its tag once opened
    std::string color;  // checkpoint ("Red"/"Blue"), decoration (a colour name or #rrggbb)
    std::string kind;   // speedUp: Bolt, Skate, SlowTime
    int objectivesToUnlock = 0;
    std::vector<std::string> mask;           // area: NoAcceleration, NoFriction, NoGravity
    platform::Vector2 force;                 // area
    std::string lockedTag;                   // lock; falling, movers, spring when locked
    bool hideOnUnlock = false;               // lock
    float triggerDistance = 5.0f;            // falling
    float disableDistance = 5.0f;            // falling
    platform::Vector3 offset;                // movers
    float speed = 1.0f;                      // movers
    float timingOffset = 0.0f;               // movers
    float rotationOffset = 0.0f;             // sinMoveBodyAndRotation
    bool usePlayerDistance = true;           // sinMoveBodyAndRotation
    std::string mesh;                        // decorations
    std::vector<platform::Vector2> anchors;  // spring, in the platform's space
    int coilRings = 6;                       // spring: rings of each drawn coil (0: none)
    float coilLength = 1.0f;                 // spring: from the anchor down to the coil's foot
    std::optional<TiltBySpeedDescription> tiltBySpeed;        // decorations
    std::optional<TiltByDistanceDescription> tiltByDistance;  // decorations
    int target = -1;                         // hangPoint: index of the object it holds
    platform::Vector2 attach;                // hangPoint: the held point, in the target's space
    std::string id;                          // tutorialRegion: what the tutorial knows it by
    float x = 0.0f;                          // tutorialRegion: its left end
    float width = 1.0f;                      // tutorialRegion
    float timeScale = 1.0f;                  // tutorialRegion: game time inside
    std::string key;                         // tutorialRegion: its message (none: no message)
};

/// The tutorial of a tutorial level: which one, and whether it shows the control hints.
struct TutorialDescription {
    std::string kind = "Intro";  // Intro, Tutorial1 or Tutorial2
    bool showControls = true;    // by default only the intro tutorial shows hints
};

/// A level as its file gives it, checked and complete with defaults.
struct LevelDescription {
    std::string fileName;
    std::string scene;
    std::string environment = "Ocean";
    platform::Vector2 playerStart;
    std::string playerStartColor = "Blue";
    platform::Vector2 finishPos;
    platform::Vector2 finishSize{1.0f, 6.0f};
    std::optional<float> runnerForce;
    std::optional<platform::Vector2> runnerStartVelocity;
    bool showAllSpeedUpPickups = false;
    bool hideAllObjectivePickups = false;
    bool unlockAllPlatforms = false;
    std::optional<TutorialDescription> tutorial;  // its regions are the `tutorialRegion` objects
    std::vector<LevelObjectDescription> objects;
    /// FNV-1a of the level file's bytes (0 for a level made in code): tells a kept run whether
    /// the level changed since.
    uint64_t fileHash = 0;
};

}  // namespace game
