// Writes and reads progress streams with the runtime's BinaryFormatter.
//   crosscheck.exe write <scenario> <file> [types-when-needed]   builds a scenario tree and writes it
//   crosscheck.exe dump <file>                                   reads a stream and prints the tree
// The printed form is the one the unit tests print for our own records.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

public static class Crosscheck {
    // Keep in step with the scenarios of the unit tests (ProgressScenarios.h).
    static GameDynamicData Scenario(string name) {
        var game = new GameDynamicData();
        if (name == "fresh") return game;
        var player = game.CurrentPlayerData();
        if (name == "fresh_current_player") return game;
        if (name != "tree") throw new ArgumentException("unknown scenario " + name);

        player.SetLastPlayedLevel(1, 300);
        player.SetSpeedUpPickupsHintWasShown();

        var first = player.WorldData(0);
        first.MarkUnlockWasShown();
        var shared = new LevelDynamicData(true, 1f, true, true, false, 42.5f);
        first.SetLevelData(0, shared);
        first.SetPresentedLevelData(0, shared);
        first.SetLevelData(1, new LevelDynamicData(false, 0.375f, false, false, false, 0f));
        first.SetPresentedLevelData(1, new LevelDynamicData(false, 0.25f, false, false, false, 0f));
        first.SetLevelData(2, new LevelDynamicData(true, 1f, true, true, true, 50f));
        first.SetLevelData(4, new LevelDynamicData(false, 1.5f, false, true, false, -0.0f));
        first.SetPresentedLevelData(4, first.LevelData(2));

        var second = player.WorldData(1);
        second.LevelData(3);
        second.SetLevelData(300, new LevelDynamicData(true, 1f, false, false, false, 12.25f));

        player.WorldData(3).PresentedLevelData(0);
        game.PlayerData(2).SetLateColorSwitchHintWasShown();
        return game;
    }

    public static int Main(string[] args) {
        try {
            var formatter = new BinaryFormatter();
            if (args.Length >= 3 && args[0] == "write") {
                if (args.Length > 3 && args[3] == "types-when-needed") formatter.TypeFormat = FormatterTypeStyle.TypesWhenNeeded;
                using (var file = File.Create(args[2])) formatter.Serialize(file, Scenario(args[1]));
                return 0;
            }
            if (args.Length == 2 && args[0] == "dump") {
                object root;
                using (var file = File.OpenRead(args[1])) root = formatter.Deserialize(file);
                var game = root as GameDynamicData;
                if (game == null) throw new InvalidDataException("the root is a " + root.GetType().FullName);
                game.Dump(Console.Out);
                return 0;
            }
            Console.Error.WriteLine("usage: crosscheck.exe write <scenario> <file> [types-when-needed] | dump <file>");
            return 2;
        } catch (Exception error) {
            Console.Error.WriteLine("crosscheck: " + error.GetType().Name + ": " + error.Message);
            return 1;
        }
    }
}
