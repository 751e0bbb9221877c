// The progress record classes as a .NET program stores them, to check our stream against a real
// BinaryFormatter. Built as the library "Quillibar" 1.0.0.0. With OBJECT_ARRAYS defined, the
// record arrays are declared object[], which BinaryFormatter writes in its other array form.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;

[assembly: AssemblyVersion("1.0.0.0")]

public static class ArrayHelpers {
    public static void CreateOrEnlargeArray<T>(ref T[] array, int minCapacity) {
        if (array == null) {
            array = new T[minCapacity + 1];
        } else if (minCapacity >= array.Length) {
            var larger = new T[minCapacity + 1];
            Array.Copy(array, larger, array.Length);
            array = larger;
        }
    }
}

[Serializable]
public class LevelDynamicData {
    private bool[] _objectives;
    private float _progress;
    private float _time;
    private bool _finished;

    public LevelDynamicData() : this(false, 0f, false, false, false, 0f) {}
    public LevelDynamicData(bool finished, float progress, bool coins, bool crystals, bool noColorSwitch, float time) {
        _objectives = new bool[] { coins, crystals, noColorSwitch };
        _progress = progress;
        _time = time;
        _finished = finished;
    }

    static string Bits(float value) { return BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("x8"); }

    public void Dump(TextWriter output, string label, ObjectIDGenerator ids) {
        bool first;
        long id = ids.GetId(this, out first);
        output.Write(label + " #" + id + " finished=" + (_finished ? 1 : 0) + " progress=" + Bits(_progress) +
                     " time=" + Bits(_time) + " objectives=");
        if (_objectives == null) output.Write("null");
        else foreach (bool flag in _objectives) output.Write(flag ? "1" : "0");
        output.WriteLine();
    }
}

[Serializable]
public class WorldDynamicData {
    public const int kDefaultNumberOfLevels = 20;
#if OBJECT_ARRAYS
    private object[] _levelsData;
    private object[] _presentedLevelsData;
#else
    private LevelDynamicData[] _levelsData;
    private LevelDynamicData[] _presentedLevelsData;
#endif
    private bool _unlockWasShown;

    public LevelDynamicData LevelData(int levelNum) {
        ArrayHelpers.CreateOrEnlargeArray(ref _levelsData, Math.Max(levelNum + 1, kDefaultNumberOfLevels));
        if (_levelsData[levelNum] == null) _levelsData[levelNum] = new LevelDynamicData();
        return (LevelDynamicData)_levelsData[levelNum];
    }
    public LevelDynamicData PresentedLevelData(int levelNum) {
        ArrayHelpers.CreateOrEnlargeArray(ref _presentedLevelsData, Math.Max(levelNum + 1, kDefaultNumberOfLevels));
        if (_presentedLevelsData[levelNum] == null) _presentedLevelsData[levelNum] = new LevelDynamicData();
        return (LevelDynamicData)_presentedLevelsData[levelNum];
    }
    public void SetLevelData(int levelNum, LevelDynamicData data) {
        ArrayHelpers.CreateOrEnlargeArray(ref _levelsData, Math.Max(levelNum + 1, kDefaultNumberOfLevels));
        _levelsData[levelNum] = data;
    }
    public void SetPresentedLevelData(int levelNum, LevelDynamicData data) {
        ArrayHelpers.CreateOrEnlargeArray(ref _presentedLevelsData, Math.Max(levelNum + 1, kDefaultNumberOfLevels));
        _presentedLevelsData[levelNum] = data;
    }
    public void MarkUnlockWasShown() { _unlockWasShown = true; }

    static string Length(Array array) { return array == null ? "null" : array.Length.ToString(); }

    public void Dump(TextWriter output, string label, ObjectIDGenerator ids) {
        output.WriteLine("world " + label + " unlock=" + (_unlockWasShown ? 1 : 0) + " levels=" + Length(_levelsData) +
                         " presented=" + Length(_presentedLevelsData));
        DumpLevels(output, "level " + label, _levelsData, ids);
        DumpLevels(output, "presented " + label, _presentedLevelsData, ids);
    }

    static void DumpLevels(TextWriter output, string label, Array levels, ObjectIDGenerator ids) {
        if (levels == null) return;
        for (int i = 0; i < levels.Length; ++i) {
            var level = (LevelDynamicData)levels.GetValue(i);
            if (level == null) output.WriteLine(label + "." + i + " null");
            else level.Dump(output, label + "." + i, ids);
        }
    }
}

[Serializable]
public class PlayerDynamicData {
#if OBJECT_ARRAYS
    private object[] _worlds;
#else
    private WorldDynamicData[] _worlds;
#endif
    private int _lastPlayedLevelNum;
    private int _lastPlayedWorldNum;
    private bool _speedUpPickupsHintWasShown;
    private bool _lateColorSwitchHintWasShown;
    private bool _firstGameStart;

    public WorldDynamicData WorldData(int worldNum) {
        ArrayHelpers.CreateOrEnlargeArray(ref _worlds, worldNum + 1);
        if (_worlds[worldNum] == null) _worlds[worldNum] = new WorldDynamicData();
        return (WorldDynamicData)_worlds[worldNum];
    }
    public void SetLastPlayedLevel(int worldNum, int levelNum) {
        _lastPlayedWorldNum = worldNum;
        _lastPlayedLevelNum = levelNum;
    }
    public void SetSpeedUpPickupsHintWasShown() { _speedUpPickupsHintWasShown = true; }
    public void SetLateColorSwitchHintWasShown() { _lateColorSwitchHintWasShown = true; }

    public void Dump(TextWriter output, string label, ObjectIDGenerator ids) {
        output.WriteLine("player " + label + " worlds=" + (_worlds == null ? "null" : _worlds.Length.ToString()) +
                         " lastLevel=" + _lastPlayedLevelNum + " lastWorld=" + _lastPlayedWorldNum +
                         " speedUpHint=" + (_speedUpPickupsHintWasShown ? 1 : 0) +
                         " lateSwitchHint=" + (_lateColorSwitchHintWasShown ? 1 : 0) + " first=" + (_firstGameStart ? 1 : 0));
        if (_worlds == null) return;
        for (int i = 0; i < _worlds.Length; ++i) {
            var world = (WorldDynamicData)_worlds[i];
            if (world == null) output.WriteLine("world " + label + "." + i + " null");
            else world.Dump(output, label + "." + i, ids);
        }
    }
}

[Serializable]
public class GameDynamicData {
#if OBJECT_ARRAYS
    private object[] _players;
#else
    private PlayerDynamicData[] _players;
#endif
    private int _currentPlayerNum;

    public PlayerDynamicData PlayerData(int playerNum) {
        ArrayHelpers.CreateOrEnlargeArray(ref _players, playerNum + 1);
        if (_players[playerNum] == null) _players[playerNum] = new PlayerDynamicData();
        return (PlayerDynamicData)_players[playerNum];
    }
    public PlayerDynamicData CurrentPlayerData() { return PlayerData(_currentPlayerNum); }

    public void Dump(TextWriter output) {
        var ids = new ObjectIDGenerator();
        output.WriteLine("game current=" + _currentPlayerNum + " players=" + (_players == null ? "null" : _players.Length.ToString()));
        if (_players == null) return;
        for (int i = 0; i < _players.Length; ++i) {
            var player = (PlayerDynamicData)_players[i];
            if (player == null) output.WriteLine("player " + i + " null");
            else player.Dump(output, i.ToString(), ids);
        }
    }
}
