#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace game {

/// What the player has achieved on one level. Immutable: every change makes a new record, so one
/// record may be shared by the current and the presented array of a world (held through
/// `std::shared_ptr<const LevelDynamicData>`).
class LevelDynamicData {
public:
    /// Index into the objective flags.
    enum class ObjectiveEnum {
        Coins = 0,          ///< all coins collected in one finished attempt
        Crystals = 1,       ///< all crystals collected in one finished attempt
        NoColorSwitch = 2,  ///< finished without a colour switch, after Coins and Crystals were won
    };

    static constexpr int kNumberOfObjectives = 3;
    /// The class name in the progress stream.
    static constexpr const char* kClassName = "LevelDynamicData";

    /// Unfinished, no objectives, progress 0, time 0.
    LevelDynamicData() = default;
    /// `progress` is the best reached fraction of the level (not clamped); `time` the best finish
    /// time in seconds (0 while unfinished).
    LevelDynamicData(bool finished, float progress, bool coins, bool crystals, bool noColorSwitch, float time);

    bool IsFinished() const { return _finished; }
    float Progress() const { return _progress; }
    float Time() const { return _time; }
    /// Finished with a time that can be a best time: finite and above 0. A record read from a file
    /// may hold any float; one that fails this reads as finished without a best time.
    bool HasBestTime() const { return _finished && std::isfinite(_time) && _time > 0.0f; }
    bool Objective(ObjectiveEnum objective) const { return _objectives[static_cast<std::size_t>(objective)]; }
    int NumberOfCompletedObjectives() const;
    bool AllObjectivesCompleted() const { return NumberOfCompletedObjectives() == kNumberOfObjectives; }
    /// Coins and Crystals are both won and the level is finished.
    bool CanCompleteNoColorSwitchObjective() const;

    /// Copies of `data` with one thing replaced.
    static std::shared_ptr<const LevelDynamicData> LevelDynamicDataWithFinished(const LevelDynamicData& data, bool finished);
    static std::shared_ptr<const LevelDynamicData> LevelDynamicDataWithProgressAndFinished(const LevelDynamicData& data,
                                                                                           float progress, bool finished);
    static std::shared_ptr<const LevelDynamicData> LevelDynamicDataWithCoinsObjective(const LevelDynamicData& data, bool done);
    static std::shared_ptr<const LevelDynamicData> LevelDynamicDataWithCrystalsObjective(const LevelDynamicData& data,
                                                                                         bool done);
    static std::shared_ptr<const LevelDynamicData> LevelDynamicDataWithNoColorSwitchObjective(const LevelDynamicData& data,
                                                                                              bool done);

    /// Never equal to an absent record. Two unfinished records are equal when their progress is
    /// (objectives and time are ignored); two finished ones when their times and all objectives
    /// are; a finished and an unfinished record never are.
    bool Equals(const LevelDynamicData* other) const;
    bool operator==(const LevelDynamicData& other) const { return Equals(&other); }
    /// Consistent with Equals: unfinished, the hash of the progress; finished, the hash of the
    /// time with the three flags (1 or 0) combined by exclusive or.
    int32_t GetHashCode() const;

    /// The stored fields in stream order, one list for both reading and writing. `visitor`
    /// receives `Field(name, field)` for each.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visitor) {
        visitor.Field("_objectives", self._objectives);
        visitor.Field("_progress", self._progress);
        visitor.Field("_time", self._time);
        visitor.Field("_finished", self._finished);
    }

private:
    std::array<bool, kNumberOfObjectives> _objectives{};
    float _progress = 0.0f;
    float _time = 0.0f;
    bool _finished = false;
};

}  // namespace game
