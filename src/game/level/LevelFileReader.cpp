/*
 * Turns level JSON into a checked LevelDescription or into one error message. ReadFile loads the
 * bytes and hands them to ReadText, which parses them, has ReadLevel check the top-level fields
 * and ReadObject one entry at a time, then adds the hash and the touching warnings. The checks go
 * through Reader, whose Fail throws LevelError from any depth; ReadText catches it and puts its
 * message into the Result. Links between entries are checked after the whole list is read, because
 * they may point forward.
 */
#include "game/level/LevelFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace game {

namespace {

using Json = nlohmann::json;

/// Thrown inside the reader only, to leave the parse with one message; never escapes it.
struct LevelError {
    std::string message;
};

// Checks and converts single JSON values. It holds nothing but the file name, and a value that
// does not fit leaves through Fail, so ReadLevel and ReadObject need no error paths of their own.
class Reader {
public:
    explicit Reader(std::string fileName) : _fileName(std::move(fileName)) {}

    // Joins the parts that are not empty. A missing tag in a lock of a.json gives: a.json:
    // objects[3] (lock): field "tag": missing.
    [[noreturn]] void Fail(const std::string& where, const std::string& field,
                           const std::string& what) const {
        std::string line = _fileName + ": ";
        if (!where.empty()) line += where + ": ";
        if (!field.empty()) line += "field \"" + field + "\": ";
        throw LevelError{line + what};
    }

    // Returns null when the field is absent. A field written as null is found, so it then fails
    // its type check instead of taking the default. The pointer leads into the parsed tree and is
    // good only while ReadText's root lives.
    const Json* Find(const Json& object, const char* field) const {
        auto it = object.find(field);
        return it == object.end() ? nullptr : &*it;
    }

    const Json& Require(const Json& object, const char* field, const std::string& where) const {
        const Json* value = Find(object, field);
        if (!value) Fail(where, field, "missing");
        return *value;
    }

    float Number(const Json& value, const std::string& where, const char* field) const {
        if (!value.is_number()) Fail(where, field, "must be a number");
        double v = value.get<double>();
        if (!std::isfinite(v)) Fail(where, field, "must be a finite number");
        return static_cast<float>(v);
    }

    float Coordinate(const Json& value, const std::string& where, const char* field) const {
        float v = Number(value, where, field);
        if (std::fabs(v) > LevelFileReader::kMaxCoordinate) Fail(where, field, "beyond ±100000");
        return v;
    }

    platform::Vector2 Vector2(const Json& value, const std::string& where, const char* field) const {
        if (!value.is_array() || value.size() != 2) Fail(where, field, "must be [x, y]");
        return {Coordinate(value[0], where, field), Coordinate(value[1], where, field)};
    }

    // Two numbers are accepted as well, with z set to 0: [2, 3] gives (2, 3, 0).
    platform::Vector3 Vector3(const Json& value, const std::string& where, const char* field) const {
        if (!value.is_array() || (value.size() != 2 && value.size() != 3))
            Fail(where, field, "must be [x, y, z]");
        return {Coordinate(value[0], where, field), Coordinate(value[1], where, field),
                value.size() == 3 ? Coordinate(value[2], where, field) : 0.0f};
    }

    // Both sides must be above 0, which also gives the edges that BoxesTouch normalizes a
    // direction.
    platform::Vector2 Size(const Json& value, const std::string& where) const {
        platform::Vector2 size = Vector2(value, where, "size");
        if (size.x <= 0.0f || size.y <= 0.0f) Fail(where, "size", "must be greater than 0");
        return size;
    }

    std::string String(const Json& value, const std::string& where, const char* field) const {
        if (!value.is_string()) Fail(where, field, "must be a text");
        return value.get<std::string>();
    }

    // Compares the exact text, upper and lower case included. The message lists the choices, as
    // in: unknown value "Green" (expected Red, Blue).
    std::string OneOf(const Json& value, const std::string& where, const char* field,
                      std::initializer_list<const char*> allowed) const {
        std::string text = String(value, where, field);
        for (const char* option : allowed)
            if (text == option) return text;
        std::string list;
        for (const char* option : allowed) list += std::string(list.empty() ? "" : ", ") + option;
        Fail(where, field, "unknown value \"" + text + "\" (expected " + list + ")");
    }

    bool Bool(const Json& value, const std::string& where, const char* field) const {
        if (!value.is_boolean()) Fail(where, field, "must be true or false");
        return value.get<bool>();
    }

    // Goes by how the number is written: 3 passes, while 3.0 is parsed as a floating-point number
    // and refused.
    int WholeNumber(const Json& value, const std::string& where, const char* field) const {
        if (!value.is_number_integer()) Fail(where, field, "must be a whole number");
        return value.get<int>();
    }

private:
    std::string _fileName;
};

// The types with a required tag, the same six as kTagged in ReadObject. A type added to one list
// only would be read but not compared, or compared by an empty tag. A randomColor entry may carry
// a tag but is not in the set, so it takes no part in the touching check.
bool IsTaggedPiece(const LevelObjectDescription& o) {
    static const std::set<std::string> kTypes{
        "ground", "lock", "falling", "sinMoveBody", "sinMoveBodyAndRotation", "spring"};
    return kTypes.count(o.type) > 0;
}

// Corners of an object's rotated box.
std::array<platform::Vector2, 4> Corners(const LevelObjectDescription& o) {
    // BoxesTouch depends on the order of the corners: 0 to 1 runs along the box's own x axis, 0 to
    // 3 along its y axis. A 4 by 1 box at the origin turned by 90 degrees has ax = (0, 1), hx =
    // (0, 2) and hy = (-0.5, 0), so corner 0 is (0.5, -2).
    float radians = o.rotation * platform::Mathf::kDeg2Rad;
    platform::Vector2 ax{std::cos(radians), std::sin(radians)};
    platform::Vector2 ay{-ax.y, ax.x};
    platform::Vector2 hx = ax * (o.size.x * 0.5f), hy = ay * (o.size.y * 0.5f);
    return {o.pos - hx - hy, o.pos + hx - hy, o.pos + hx + hy, o.pos - hx + hy};
}

// Separating-axis test: boxes touch when no axis separates them by more than `slack`.
bool BoxesTouch(const LevelObjectDescription& a, const LevelObjectDescription& b) {
    // A gap up to this size still counts as touching, so rounding in the corners does not part
    // pieces that share an edge. Unit boxes at x = 0 and x = 1 have a gap of 0 and touch; at x =
    // 1.01 the gap is 0.01 and they do not.
    constexpr float kSlack = 1e-3f;
    auto ca = Corners(a), cb = Corners(b);
    auto axes = std::array<platform::Vector2, 4>{(ca[1] - ca[0]).Normalized(), (ca[3] - ca[0]).Normalized(),
                                                 (cb[1] - cb[0]).Normalized(), (cb[3] - cb[0]).Normalized()};
    for (platform::Vector2 axis : axes) {
        float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
        for (auto p : ca) {
            float d = platform::Vector2::Dot(p, axis);
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (auto p : cb) {
            float d = platform::Vector2::Dot(p, axis);
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // One separating axis is proof enough, so the search ends here; the boxes touch only if
        // none of the four axes parts them.
        if (minB - maxA > kSlack || minA - maxB > kSlack) return false;
    }
    return true;
}

// Reads the type first, as it decides which other fields are required, optional or ignored; then
// place, size and rotation; then the fields of that type. A field the type does not use is skipped
// without a message. The first bad field ends the read through Fail.
LevelObjectDescription ReadObject(const Reader& r, const Json& entry, int index) {
    std::string where = "objects[" + std::to_string(index) + "]";
    if (!entry.is_object()) r.Fail(where, "", "must be an object");
    LevelObjectDescription o;
    o.index = index;
    o.type = r.OneOf(r.Require(entry, "type", where), where, "type",
                     {"ground", "coin", "crystal", "checkpoint", "speedUp", "gate", "area", "lock",
                      "randomColor", "falling", "sinMoveBody", "sinMoveBodyAndRotation", "sinMoveDecoration",
                      "spring", "tutorialRegion", "decoration", "hangPoint"});
    where += " (" + o.type + ")";
    const bool isRegion = o.type == "tutorialRegion";
    if (!isRegion) o.pos = r.Vector2(r.Require(entry, "pos", where), where, "pos");
    static const std::set<std::string> kSized{"ground",
                                              "area",
                                              "lock",
                                              "randomColor",
                                              "falling",
                                              "sinMoveBody",
                                              "sinMoveBodyAndRotation",
                                              "spring",
                                              "decoration",
                                              "sinMoveDecoration"};
    if (kSized.count(o.type))
        o.size = r.Size(r.Require(entry, "size", where), where);
    else if (const Json* size = r.Find(entry, "size"))
        o.size = r.Size(*size, where);
    else if (o.type == "checkpoint")
        o.size = {1.0f, 6.0f};
    else if (o.type == "gate")
        o.size = {0.5f, 6.0f};
    else
        o.size = {0.6f, 0.6f};
    // Read before the tilt blocks, because tiltByDistance takes it as its default start rotation.
    if (const Json* rotation = r.Find(entry, "rotation")) o.rotation = r.Number(*rotation, where, "rotation");

    static const std::set<std::string> kTagged{
        "ground", "lock", "falling", "sinMoveBody", "sinMoveBodyAndRotation", "spring"};
    if (kTagged.count(o.type)) {
        o.tag = r.String(r.Require(entry, "tag", where), where, "tag");
        if (o.tag.empty()) r.Fail(where, "tag", "must not be empty");
    }
    if (o.type == "checkpoint" && r.Find(entry, "color"))
        o.color = r.OneOf(*r.Find(entry, "color"), where, "color", {"Red", "Blue"});
    else if (o.type == "checkpoint")
        o.color = "Blue";
    if (o.type == "speedUp") {
        o.kind = r.OneOf(r.Require(entry, "kind", where), where, "kind", {"Bolt", "Skate", "SlowTime"});
        if (const Json* n = r.Find(entry, "objectivesToUnlock")) {
            o.objectivesToUnlock = r.WholeNumber(*n, where, "objectivesToUnlock");
            if (o.objectivesToUnlock < 0 || o.objectivesToUnlock > 3)
                r.Fail(where, "objectivesToUnlock", "must be 0 to 3");
        }
    }
    // The list is required but may be empty. The names are kept as text; LevelLook::Dress turns
    // them into bits, where a repeated name adds nothing.
    if (o.type == "area") {
        const Json& mask = r.Require(entry, "mask", where);
        if (!mask.is_array()) r.Fail(where, "mask", "must be a list");
        for (const Json& bit : mask)
            o.mask.push_back(r.OneOf(bit, where, "mask", {"NoAcceleration", "NoFriction", "NoGravity"}));
        if (const Json* force = r.Find(entry, "force")) o.force = r.Vector2(*force, where, "force");
    }
    if (o.type == "lock") {
        o.lockedTag = r.String(r.Require(entry, "lockedTag", where), where, "lockedTag");
        if (const Json* hide = r.Find(entry, "hideOnUnlock"))
            o.hideOnUnlock = r.Bool(*hide, where, "hideOnUnlock");
    }
    // Moving, falling and spring platforms may be locked as well: ground of `lockedTag` until the
    // level's locks open, then of their own `tag`.
    static const std::set<std::string> kLockable{"falling", "sinMoveBody", "sinMoveBodyAndRotation",
                                                 "spring"};
    if (kLockable.count(o.type))
        if (const Json* locked = r.Find(entry, "lockedTag")) {
            // Empty text is refused because LevelLook::Dress reads an empty lockedTag as a
            // platform that is not locked.
            o.lockedTag = r.String(*locked, where, "lockedTag");
            if (o.lockedTag.empty()) r.Fail(where, "lockedTag", "must not be empty");
        }
    // A random platform with a tag is red or blue at random until the level's locks open, then
    // ground of that tag.
    if (o.type == "randomColor")
        if (const Json* tag = r.Find(entry, "tag")) {
            o.tag = r.String(*tag, where, "tag");
            if (o.tag.empty()) r.Fail(where, "tag", "must not be empty");
        }
    if (o.type == "falling") {
        if (const Json* d = r.Find(entry, "triggerDistance"))
            o.triggerDistance = r.Number(*d, where, "triggerDistance");
        if (const Json* d = r.Find(entry, "disableDistance"))
            o.disableDistance = r.Number(*d, where, "disableDistance");
    }
    if (o.type == "sinMoveBody" || o.type == "sinMoveBodyAndRotation" || o.type == "sinMoveDecoration") {
        o.offset = r.Vector3(r.Require(entry, "offset", where), where, "offset");
        if (const Json* v = r.Find(entry, "speed")) o.speed = r.Number(*v, where, "speed");
        if (const Json* v = r.Find(entry, "timingOffset"))
            o.timingOffset = r.Number(*v, where, "timingOffset");
    }
    if (o.type == "sinMoveBodyAndRotation") {
        if (const Json* v = r.Find(entry, "rotationOffset"))
            o.rotationOffset = r.Number(*v, where, "rotationOffset");
        if (const Json* v = r.Find(entry, "usePlayerDistance"))
            o.usePlayerDistance = r.Bool(*v, where, "usePlayerDistance");
    }
    if (o.type == "sinMoveDecoration" || o.type == "decoration" || o.type == "hangPoint") {
        if (const Json* v = r.Find(entry, "mesh"))
            o.mesh = r.OneOf(*v, where, "mesh",
                             {"box", "sphere", "cylinder", "pillar", "rock", "tree", "cloud", "crystal"});
        // Any text passes here. LevelLook::ParseColor sorts out names and #rrggbb later and uses a
        // default colour for a name it does not know.
        if (const Json* v = r.Find(entry, "color")) o.color = r.String(*v, where, "color");
    }
    if (o.type == "sinMoveDecoration" || o.type == "decoration") {
        if (const Json* tilt = r.Find(entry, "tiltBySpeed")) {
            if (!tilt->is_object()) r.Fail(where, "tiltBySpeed", "must be an object");
            TiltBySpeedDescription t;
            // Overwrites a default only when the field is there, so a partly filled block is
            // completed from TiltBySpeedDescription.
            auto number = [&](const char* field, float& value) {
                if (const Json* v = r.Find(*tilt, field)) value = r.Number(*v, where, field);
            };
            number("minRotation", t.minRotation);
            number("maxRotation", t.maxRotation);
            number("minSpeed", t.minSpeed);
            number("maxSpeed", t.maxSpeed);
            number("smooth", t.smooth);
            // Checked once both ends are settled, so a single given end is compared with the
            // other's default: minSpeed 2 alone meets maxSpeed 1 and is refused.
            if (t.maxSpeed <= t.minSpeed) r.Fail(where, "maxSpeed", "must be greater than minSpeed");
            if (t.smooth < 0.0f) r.Fail(where, "smooth", "must be 0 or more");
            o.tiltBySpeed = t;
        }
        if (const Json* tilt = r.Find(entry, "tiltByDistance")) {
            if (!tilt->is_object()) r.Fail(where, "tiltByDistance", "must be an object");
            // Relies on tiltBySpeed having been read just above; a decoration gets one tilt at
            // most.
            if (o.tiltBySpeed) r.Fail(where, "tiltByDistance", "cannot be given with tiltBySpeed");
            TiltByDistanceDescription t;
            // The default start is the entry's own rotation about z: with rotation 30 it is (0, 0,
            // 30).
            t.startRotation = {0.0f, 0.0f, o.rotation};
            if (const Json* v = r.Find(*tilt, "startRotation")) t.startRotation = r.Vector3(*v, where, "startRotation");
            t.endRotation = r.Vector3(r.Require(*tilt, "endRotation", where), where, "endRotation");
            if (const Json* v = r.Find(*tilt, "startDistance")) t.startDistance = r.Number(*v, where, "startDistance");
            if (t.startDistance <= 0.0f) r.Fail(where, "startDistance", "must be greater than 0");
            if (const Json* v = r.Find(*tilt, "distanceOffset"))
                t.distanceOffset = r.Number(*v, where, "distanceOffset");
            if (const Json* v = r.Find(*tilt, "stopWhenPassed")) t.stopWhenPassed = r.Bool(*v, where, "stopWhenPassed");
            o.tiltByDistance = t;
        }
    }
    if (o.type == "hangPoint") {
        // Only the kind of number is checked here. ReadLevel checks the index once the list is
        // complete, as the target may stand further down.
        o.target = r.WholeNumber(r.Require(entry, "target", where), where, "target");
        if (const Json* v = r.Find(entry, "attach")) o.attach = r.Vector2(*v, where, "attach");
        // Replaces the general default of 0.6 by 0.6 set above, and only when the file gives no
        // size.
        if (!r.Find(entry, "size")) o.size = {0.08f, 0.08f};
    }
    if (o.type == "spring") {
        const Json& anchors = r.Require(entry, "anchors", where);
        if (!anchors.is_array() || anchors.empty()) r.Fail(where, "anchors", "must be a list of [x, y]");
        for (const Json& a : anchors) o.anchors.push_back(r.Vector2(a, where, "anchors"));
        if (const Json* v = r.Find(entry, "coilRings")) {
            o.coilRings = r.WholeNumber(*v, where, "coilRings");
            if (o.coilRings == 1 || o.coilRings < 0 || o.coilRings > 32)
                r.Fail(where, "coilRings", "must be 0 (no coil) or 2 to 32");
        }
        if (const Json* v = r.Find(entry, "coilLength")) {
            o.coilLength = r.Number(*v, where, "coilLength");
            if (o.coilLength <= 0.0f) r.Fail(where, "coilLength", "must be greater than 0");
        }
    }
    if (isRegion) {
        if (const Json* id = r.Find(entry, "id")) o.id = r.String(*id, where, "id");
        o.x = r.Coordinate(r.Require(entry, "x", where), where, "x");
        if (const Json* width = r.Find(entry, "width")) o.width = r.Number(*width, where, "width");
        if (o.width <= 0.0f) r.Fail(where, "width", "must be greater than 0");
        if (const Json* scale = r.Find(entry, "timeScale"))
            o.timeScale = r.Number(*scale, where, "timeScale");
        // A region at scale 0 would stop the runner inside it for good.
        if (o.timeScale <= 0.0f || o.timeScale > 1.0f)
            r.Fail(where, "timeScale", "must be greater than 0 and at most 1");
        if (const Json* key = r.Find(entry, "key")) o.key = r.String(*key, where, "key");
        // Gives the region a place like the other entries have; y is 0 because the file states
        // none.
        o.pos = {o.x, 0.0f};
    }
    return o;
}

// Reads the top level, then the objects, then applies the rules that tie entries to each other or
// to the level. The place is left empty for fields of the root, so their messages name only the
// file and the field.
LevelDescription ReadLevel(const Reader& r, const Json& root, const std::string& fileName) {
    if (!root.is_object()) r.Fail("", "", "must be a JSON object");
    LevelDescription level;
    level.fileName = fileName;
    int format = r.WholeNumber(r.Require(root, "format", ""), "", "format");
    // Checked before the other fields, so a file of another format gets this message and not one
    // about a field it may not have.
    if (format != LevelFileReader::kFormat) r.Fail("", "format", "must be 1, not " + std::to_string(format));
    level.scene = r.String(r.Require(root, "scene", ""), "", "scene");
    if (level.scene.empty()) r.Fail("", "scene", "must not be empty");
    if (const Json* v = r.Find(root, "environment"))
        level.environment = r.OneOf(*v, "", "environment", {"Ocean", "Jungle", "Halloween", "Tavrin"});
    level.playerStart = r.Vector2(r.Require(root, "playerStart", ""), "", "playerStart");
    if (const Json* v = r.Find(root, "playerStartColor"))
        level.playerStartColor = r.OneOf(*v, "", "playerStartColor", {"Red", "Blue"});
    const Json& finish = r.Require(root, "finish", "");
    if (!finish.is_object()) r.Fail("finish", "", "must be an object");
    level.finishPos = r.Vector2(r.Require(finish, "pos", "finish"), "finish", "pos");
    if (const Json* v = r.Find(finish, "size")) level.finishSize = r.Size(*v, "finish");
    // An equal x is refused too. Only x counts; the finish may lie higher or lower than the start.
    if (level.finishPos.x <= level.playerStart.x)
        r.Fail("finish", "pos", "must lie to the right of playerStart");
    // Both values stay empty when absent, which keeps "not given" apart from a given 0.
    if (const Json* runner = r.Find(root, "runner")) {
        if (!runner->is_object()) r.Fail("runner", "", "must be an object");
        if (const Json* v = r.Find(*runner, "force")) level.runnerForce = r.Number(*v, "runner", "force");
        if (const Json* v = r.Find(*runner, "startVelocity"))
            level.runnerStartVelocity = r.Vector2(*v, "runner", "startVelocity");
    }
    if (const Json* testing = r.Find(root, "testing")) {
        if (!testing->is_object()) r.Fail("testing", "", "must be an object");
        if (const Json* v = r.Find(*testing, "showAllSpeedUpPickups"))
            level.showAllSpeedUpPickups = r.Bool(*v, "testing", "showAllSpeedUpPickups");
        if (const Json* v = r.Find(*testing, "hideAllObjectivePickups"))
            level.hideAllObjectivePickups = r.Bool(*v, "testing", "hideAllObjectivePickups");
        if (const Json* v = r.Find(*testing, "unlockAllPlatforms"))
            level.unlockAllPlatforms = r.Bool(*v, "testing", "unlockAllPlatforms");
    }
    // Presence alone makes it a tutorial level: an empty object yields the kind Intro with hints
    // shown.
    if (const Json* tutorial = r.Find(root, "tutorial")) {
        if (!tutorial->is_object()) r.Fail("tutorial", "", "must be an object");
        TutorialDescription t;
        if (const Json* v = r.Find(*tutorial, "kind"))
            t.kind = r.OneOf(*v, "tutorial", "kind", {"Intro", "Tutorial1", "Tutorial2"});
        // Set after the kind is known and before showControls is read, so a given value wins.
        // Tutorial1 without the field gets no hints.
        t.showControls = t.kind == "Intro";
        if (const Json* v = r.Find(*tutorial, "showControls"))
            t.showControls = r.Bool(*v, "tutorial", "showControls");
        level.tutorial = t;
    }
    const Json& objects = r.Require(root, "objects", "");
    if (!objects.is_array()) r.Fail("", "objects", "must be a list");
    int index = 0;
    // The index counts from 0 in step with the vector, so an entry's index is its place in the
    // list; hangPoint targets and the messages depend on it.
    for (const Json& entry : objects) level.objects.push_back(ReadObject(r, entry, index++));
    for (const LevelObjectDescription& o : level.objects)
        if (o.type == "tutorialRegion" && !level.tutorial)
            r.Fail("objects[" + std::to_string(o.index) + "] (tutorialRegion)", "",
                   "a tutorial region needs the level's \"tutorial\"");
    // A hanging point holds a piece that moves; plain ground may be built merged with its
    // neighbours, so it is no target.
    static const std::set<std::string> kHoldable{"falling", "sinMoveBody", "sinMoveBodyAndRotation",
                                                 "spring", "sinMoveDecoration", "decoration"};
    for (const LevelObjectDescription& o : level.objects) {
        if (o.type != "hangPoint") continue;
        const std::string where = "objects[" + std::to_string(o.index) + "] (hangPoint)";
        // With 5 entries, 0 to 4 pass and 5 is refused. This has to come before the lookup below,
        // which indexes without a check.
        if (o.target < 0 || o.target >= static_cast<int>(level.objects.size()))
            r.Fail(where, "target", "names no entry of objects");
        // The set holds no hangPoint, so a hanging point can hold neither itself nor another one.
        if (!kHoldable.count(level.objects[o.target].type))
            r.Fail(where, "target", "must be a falling, moving or spring platform or a decoration, not " +
                                        level.objects[o.target].type);
    }
    return level;
}

// Compares each pair once, since j starts after i. Only the places and sizes given in the file
// count: the travel of a moving platform and a lockedTag are not looked at. The time grows with
// the square of the number of tagged pieces.
std::vector<std::string> TouchingPieceWarnings(const LevelDescription& level) {
    std::vector<std::string> warnings;
    const auto& objects = level.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!IsTaggedPiece(objects[i])) continue;
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            if (!IsTaggedPiece(objects[j]) || objects[i].tag == objects[j].tag) continue;
            if (!BoxesTouch(objects[i], objects[j])) continue;
            warnings.push_back(level.fileName + ": objects[" + std::to_string(i) + "] (" + objects[i].tag +
                               ") touches objects[" + std::to_string(j) + "] (" + objects[j].tag +
                               "): touching both kills the runner");
        }
    }
    return warnings;
}

}  // namespace

// Each byte is mixed in by XOR before the multiplication, which wraps at 64 bits as unsigned
// arithmetic does. Empty text returns the start value.
uint64_t LevelFileReader::LevelFileHash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        // The cast keeps bytes of 0x80 and up within 8 bits; where char is signed they would
        // otherwise fill the upper bits with ones, and the hash would differ between platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

LevelFileReader::Result LevelFileReader::ReadText(std::string_view text, const std::string& fileName) {
    Result result;
    Reader reader(fileName);
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.error = fileName + ": not valid JSON";
        return result;
    }
    try {
        LevelDescription level = ReadLevel(reader, root, fileName);
        // Taken over the raw text, so a change of spacing alone counts as a change of the level.
        level.fileHash = LevelFileHash(text);
        result.warnings = TouchingPieceWarnings(level);
        // Assigned last: if a step above throws, the level stays empty and the caller gets only
        // the error.
        result.level = std::move(level);
    } catch (const LevelError& e) {
        result.error = e.message;
    } catch (const Json::exception& e) {
        result.error = fileName + ": " + e.what();
    }
    return result;
}

LevelFileReader::Result LevelFileReader::ReadFile(const std::string& path) {
    // Keeps what follows the last slash: levels/a.json gives a.json, and a path without a slash is
    // kept whole.
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // Binary mode leaves line endings as they are, so the hash covers the file's exact bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, name + ": cannot be opened", {}};
    std::ostringstream text;
    text << in.rdbuf();
    // This is 16777216 bytes; a file of just that size still passes.
    constexpr std::size_t kMaxLevelFileSize = 16u << 20;
    if (text.str().size() > kMaxLevelFileSize) return {std::nullopt, name + ": larger than 16 MiB", {}};
    return ReadText(text.str(), name);
}

}  // namespace game
