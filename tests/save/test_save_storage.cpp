// The player's files on the disk: where they live, writes that a kill
// cannot tear, folders that cannot be written, leftovers of cut writes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "save/record.h"
#include "save/settings.h"
#include "save/storage.h"
#include "save_fixtures.h"

using namespace savetest;

TEST(SavePaths, SettingsInTheConfigFolderAndTheRecordInTheDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* settings;
        const char* record;
    };
    const Case cases[] = {
        {nullptr, "/home/p", "/home/p/.config/pelkin2/settings.ini", "/home/p/.local/share/pelkin2/record"},
        {"/x/y/", "/home/p", "/x/y/pelkin2/settings.ini", "/x/y/pelkin2/record"},
        {"relative", "/home/p", "/home/p/.config/pelkin2/settings.ini", "/home/p/.local/share/pelkin2/record"},
        {"", "/home/p", "/home/p/.config/pelkin2/settings.ini", "/home/p/.local/share/pelkin2/record"},
        {nullptr, nullptr, "", ""},
        {nullptr, "not/absolute", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(settingsFilePath(c.xdg, c.home), c.settings);
        EXPECT_EQ(recordFilePath(c.xdg, c.home), c.record);
    }
}

TEST(SaveStorage, AWriteMakesTheFoldersReplacesTheFileAndLeavesNothingBehind) {
    Scratch dir;
    const std::string path = dir.file("a/b/pelkin2/record");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "first\n", error)) << error;
    EXPECT_EQ(readAll(path), "first\n");
    struct stat st;
    ASSERT_EQ(stat(dir.file("a/b/pelkin2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(writeFileAtomically(path, "second, longer\n", error)) << error;
    EXPECT_EQ(readAll(path), "second, longer\n");
    ASSERT_TRUE(writeFileAtomically(path, "", error)) << error;
    EXPECT_EQ(readAll(path), "");
    EXPECT_EQ(namesIn(dir.file("a/b/pelkin2")), std::vector<std::string>{"record"});
}

TEST(SaveStorage, ASettingsFileThatIsALinkStaysALink) {
    Scratch dir;
    writeAll(dir.file("dotfiles/settings.ini"), "old\n");
    fs::create_directories(dir.file("config/pelkin2"));
    fs::create_symlink(dir.file("dotfiles/settings.ini"), dir.file("config/pelkin2/settings.ini"));
    std::string error;
    ASSERT_TRUE(writeFileAtomically(dir.file("config/pelkin2/settings.ini"), "new\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.file("config/pelkin2/settings.ini")));
    EXPECT_EQ(readAll(dir.file("dotfiles/settings.ini")), "new\n");
}

namespace {

// Large records that differ all through, so a file mixed from two of them
// cannot pass for either. Version n of the record is variant n % 4 with n
// as its death total.
constexpr int32_t kVariants = 4;

Record recordVariant(int32_t v) {
    Record r;
    for (int32_t a = 0; a < 17; ++a)
        for (int32_t i = 0; i < kPlacesKept + 3; ++i)
            noteDeath(r, "area-" + std::to_string(a), "stage-" + std::to_string(a % 9),
                      DeathCause{(v + i) % 3, (v * 7 + i) % 50}, v * 31 + i * 5 + a, v * 100 + i);
    for (int32_t s = 0; s < 9; ++s) {
        notePlayFrames(r, "stage-" + std::to_string(s), v * 100 + s);
        noteStageFinished(r, "stage-" + std::to_string(s), 1000 + v + s, v);
    }
    r.totalDeaths = 0;
    return r;
}

struct Versions {
    std::vector<Record> records;
    std::vector<std::string> texts;
    Versions() {
        for (int32_t v = 0; v < kVariants; ++v) {
            records.push_back(recordVariant(v));
            texts.push_back(formatRecord(records.back()));
        }
    }
    Record record(int64_t n) const {
        Record r = records[static_cast<size_t>(n % kVariants)];
        r.totalDeaths = n;
        return r;
    }
    // Made without formatting, so even a slow build writes many versions.
    std::string text(int64_t n) const {
        std::string t = texts[static_cast<size_t>(n % kVariants)];
        // The totals come first, before any stage's or area's deaths.
        const std::string from = "\ndeaths = 0\n";
        t.replace(t.find(from), from.size(), "\ndeaths = " + std::to_string(n) + "\n");
        return t;
    }
};

}  // namespace

TEST(SaveStorage, AKillAtAnyMomentOfAWriteLeavesTheOldFileOrANewOneWhole) {
    Scratch dir;
    const std::string path = dir.file("pelkin2/record");
    const Versions versions;
    ASSERT_GT(versions.text(0).size(), 30000u);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, versions.text(0), error)) << error;

    std::mt19937 random(20240611);
    int64_t last = 0;
    for (int32_t round = 0; round < 120; ++round) {
        const int64_t from = last + 1;
        int written[2];
        ASSERT_EQ(pipe(written), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes new versions until killed (or, should the test be gone,
            // for ten seconds at most), saying when the first is in place.
            close(written[0]);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            std::string e;
            for (int64_t n = from; std::chrono::steady_clock::now() < end; ++n)
                if (writeFileAtomically(path, versions.text(n), e) && n == from) {
                    const char c = 'w';
                    if (write(written[1], &c, 1) != 1) _exit(1);
                }
            _exit(0);
        }
        close(written[1]);
        // Once a first write is done, the kill comes at a random moment of
        // the writes that follow.
        char c = 0;
        const bool wrote = read(written[0], &c, 1) == 1;
        close(written[0]);
        const long delay = static_cast<long>(random() % 15000);   // up to 15 ms
        const timespec wait = {0, delay * 1000};
        nanosleep(&wait, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(wrote) << "round " << round << ": the child wrote nothing";

        Record got;
        ASSERT_TRUE(parseRecord(readAll(path), path, got, error)) << "round " << round << ": " << error;
        ASSERT_GE(got.totalDeaths, from) << "round " << round << ": an older version came back";
        ASSERT_TRUE(got == versions.record(got.totalDeaths))
            << "round " << round << ": version " << got.totalDeaths << " is not whole";
        last = got.totalDeaths;
    }
    // The children were killed in the middle of writes: their temporary
    // files are left over (and are cleared by the next load).
    int32_t leftovers = 0;
    for (const std::string& n : namesIn(dir.file("pelkin2"))) leftovers += n.rfind("record.tmp-", 0) == 0;
    EXPECT_GT(leftovers, 0);
    std::cout << "120 kills; the last version written was " << last << "; " << leftovers
              << " writes were cut short\n";
}

TEST(SaveStorage, LeftoversOfCutWritesAreRemovedOnlyWhenOld) {
    Scratch dir;
    const std::string path = dir.file("pelkin2/record");
    writeAll(path, "record\n");
    writeAll(path + ".tmp-AbC123", "old leftover");
    writeAll(path + ".tmp-XyZ789", "another copy of the game writing now");
    writeAll(path + ".tmp-short", "not ours");
    writeAll(dir.file("pelkin2/settings.ini.tmp-AbC123"), "another file's");
    const time_t old = time(nullptr) - 120;
    for (const char* name : {"record.tmp-AbC123", "record.tmp-short", "settings.ini.tmp-AbC123"}) {
        const timespec times[2] = {{old, 0}, {old, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, dir.file(std::string("pelkin2/") + name).c_str(), times, 0), 0);
    }
    EXPECT_EQ(removeStaleTempFiles(path, 60), 1);
    EXPECT_EQ(namesIn(dir.file("pelkin2")),
              (std::vector<std::string>{"record", "record.tmp-XyZ789", "record.tmp-short", "settings.ini.tmp-AbC123"}));
}

TEST(SaveStorage, AFolderThatCannotBeWrittenCostsOneLineAndTheGamePlaysOn) {
    Scratch dir;
    // A folder above that is a plain file stops writes even for root.
    writeAll(dir.file("config"), "a file, not a folder");
    SaveFile settings{dir.file("config/pelkin2/settings.ini"), "settings"};
    Settings s;
    s.musicVolume = 3;
    EXPECT_EQ(loadSettings(settings, s), "");   // nothing there yet: no problem
    EXPECT_EQ(s, defaultSettings());
    std::string notice;
    EXPECT_FALSE(saveSettings(settings, s, notice));
    EXPECT_NE(notice.find("cannot save the settings"), std::string::npos) << notice;
    EXPECT_NE(notice.find("not a folder"), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    // Once said is enough: later saves are not tried.
    EXPECT_FALSE(saveSettings(settings, s, notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(readAll(dir.file("config")), "a file, not a folder");

    // A folder without write permission, where that stops writes.
    const std::string folder = dir.file("data/pelkin2");
    writeAll(folder + "/record", "the old record\n");
    if (!makeReadOnly(folder)) {
        std::cout << "running as root: the read-only folder does not stop writes, so only the first case ran\n";
        return;
    }
    SaveFile record{folder + "/record", "record"};
    EXPECT_FALSE(record.save("new\n", notice));
    EXPECT_NE(notice.find("cannot write in '" + folder + "'"), std::string::npos) << notice;
    EXPECT_EQ(readAll(folder + "/record"), "the old record\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"record"});
}

TEST(SaveStorage, AFileThatCannotBeReadIsNeitherReplacedNorMovedAside) {
    Scratch dir;
    // A folder where the record should be.
    fs::create_directories(dir.file("pelkin2/record/inside"));
    SaveFile file{dir.file("pelkin2/record"), "record"};
    Record r;
    const std::string notice = loadRecord(file, r);
    EXPECT_NE(notice.find("cannot read the record file '" + dir.file("pelkin2/record") + "'"), std::string::npos)
        << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(r, Record{});
    EXPECT_FALSE(file.canSave);
    std::string again;
    EXPECT_FALSE(saveRecord(file, r, again));
    EXPECT_TRUE(fs::is_directory(dir.file("pelkin2/record/inside")));
    EXPECT_EQ(namesIn(dir.file("pelkin2")), std::vector<std::string>{"record"});
}

TEST(SaveStorage, NoHomeMeansNoSavingAndOneLine) {
    SaveFile file{settingsFilePath(nullptr, nullptr), "settings"};
    Settings s;
    const std::string notice = loadSettings(file, s);
    EXPECT_NE(notice.find("no folder for the settings file"), std::string::npos) << notice;
    EXPECT_EQ(s, defaultSettings());
    std::string again;
    EXPECT_FALSE(saveSettings(file, s, again));
    EXPECT_EQ(again, "");
}

TEST(SaveStorage, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    Scratch dir;
    const std::string path = dir.file("pelkin2/settings.ini");
    writeAll(path, "not settings at all\n");
    // Every name for a kept copy is taken.
    writeAll(path + ".bad", "kept 0");
    for (int32_t n = 1; n < 1000; ++n) writeAll(path + ".bad." + std::to_string(n), "kept");
    SaveFile file{path, "settings"};
    Settings s;
    const std::string notice = loadSettings(file, s);
    EXPECT_NE(notice.find("is damaged (" + path + ":1: neither"), std::string::npos) << notice;
    EXPECT_NE(notice.find("cannot be kept aside"), std::string::npos) << notice;
    EXPECT_NE(notice.find("saving nothing over it"), std::string::npos) << notice;
    EXPECT_EQ(s, defaultSettings());
    EXPECT_FALSE(file.canSave);
    std::string again;
    EXPECT_FALSE(saveSettings(file, s, again));
    EXPECT_EQ(readAll(path), "not settings at all\n");
    EXPECT_EQ(readAll(path + ".bad"), "kept 0");

    // The same in a folder without write permission, where that stops writes.
    Scratch other;
    const std::string folder = other.file("pelkin2");
    writeAll(folder + "/record", "garbage\n");
    if (!makeReadOnly(folder)) return;
    SaveFile record{folder + "/record", "record"};
    Record r;
    EXPECT_NE(loadRecord(record, r).find("cannot be kept aside"), std::string::npos);
    EXPECT_FALSE(record.canSave);
    EXPECT_EQ(readAll(folder + "/record"), "garbage\n");
}

TEST(SaveStorage, AFreshRecordKeepsTheOldFileUnderADatedNameBesideIt) {
    Scratch dir;
    const std::string path = dir.file("pelkin2/record");
    std::string keptAs, error;
    // Nothing to keep yet.
    ASSERT_TRUE(keepOldFile(path, "2026-12-16", keptAs, error)) << error;
    EXPECT_EQ(keptAs, "");
    ASSERT_TRUE(writeFileAtomically(path, "the first record\n", error)) << error;
    ASSERT_TRUE(keepOldFile(path, "2026-12-16", keptAs, error)) << error;
    EXPECT_EQ(keptAs, path + ".2026-12-16.old");
    // The next whole write replaces the record and leaves the kept one.
    ASSERT_TRUE(writeFileAtomically(path, "the second record\n", error)) << error;
    EXPECT_EQ(readAll(keptAs), "the first record\n");
    EXPECT_EQ(readAll(path), "the second record\n");
    // A second fresh start on the same day never replaces the first copy.
    ASSERT_TRUE(keepOldFile(path, "2026-12-16", keptAs, error)) << error;
    EXPECT_EQ(keptAs, path + ".2026-12-16-2.old");
    EXPECT_EQ(readAll(path + ".2026-12-16.old"), "the first record\n");
    EXPECT_EQ(readAll(keptAs), "the second record\n");
    // A folder that cannot be written: one reason, nothing changed.
    if (geteuid() != 0) {
        chmod(dir.file("pelkin2").c_str(), 0500);
        EXPECT_FALSE(keepOldFile(path, "2026-12-17", keptAs, error));
        EXPECT_NE(error.find("2026-12-17.old"), std::string::npos) << error;
        chmod(dir.file("pelkin2").c_str(), 0700);
        EXPECT_EQ(readAll(path), "the second record\n");
    }
}

TEST(SaveStorage, APipeOrADeviceInPlaceOfAFileIsNamedLeftAloneAndNeverWrittenOver) {
    // What the player may have put where a file of the game belongs. Each is
    // read without waiting, named in one line, and kept as it is: the game
    // plays on from the defaults and saves nothing over it.
    struct Case {
        const char* name;
        const char* what;   // "settings" or "record"
        const char* kind;   // as the line names it
        void (*make)(const std::string& path);
        bool (*still)(const std::string& path);   // the thing is still there, as it was
    };
    auto isPipe = [](const std::string& p) {
        struct stat st;
        return lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    };
    auto linksToNull = [](const std::string& p) {
        std::error_code ec;
        return fs::is_symlink(p, ec) && fs::read_symlink(p, ec) == "/dev/null" && fs::is_character_file("/dev/null");
    };
    const Case cases[] = {
        {"settings.ini", "settings", "a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         isPipe},
        {"record", "record", "a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         isPipe},
        {"settings.ini", "settings", "a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         linksToNull},
        {"record", "record", "a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         linksToNull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.kind);
        Scratch dir;
        const std::string path = dir.file(std::string("pelkin2/") + c.name);
        fs::create_directories(dir.file("pelkin2"));
        c.make(path);
        const PipeUnblocker net(path);
        SaveFile file{path, c.what};
        std::string notice;
        if (std::string(c.what) == "settings") {
            Settings s;
            s.musicVolume = 2;
            notice = loadSettings(file, s);
            EXPECT_EQ(s, defaultSettings());
        } else {
            Record r;
            r.totalDeaths = 5;
            notice = loadRecord(file, r);
            EXPECT_EQ(r, Record{});
        }
        EXPECT_EQ(notice, "cannot read the " + std::string(c.what) + " file '" + path + "' (" + c.kind +
                              ", not a file); starting from the defaults and saving nothing over it");
        EXPECT_FALSE(net.hadToUnblock()) << "the load waited on the pipe";
        // Saved later (the settings screen left, the game ended): nothing is
        // written, and nothing more is said.
        EXPECT_FALSE(file.canSave);
        std::string again;
        EXPECT_FALSE(file.save("new text\n", again));
        EXPECT_EQ(again, "");
        // And a write asked for directly is refused too.
        std::string error;
        EXPECT_FALSE(writeFileAtomically(path, "new text\n", error));
        EXPECT_NE(error.find(std::string(c.kind) + ", not a file; not writing over it"), std::string::npos) << error;
        EXPECT_TRUE(c.still(path));
        EXPECT_EQ(namesIn(dir.file("pelkin2")), std::vector<std::string>{c.name});
        // --show-record and the kept copies read the same way.
        std::string text;
        EXPECT_EQ(readSaveFile(path, text, error), ReadStatus::kNotAFile);
        EXPECT_EQ(error, std::string(c.kind) + ", not a file");
    }
}

TEST(SaveStorage, AWriteThroughALinkReplacesTheFileItPointsToAndKeepsItsMode) {
    // The player's dotfiles: the settings kept elsewhere, read-only to
    // others, and linked into the config folder, by a relative link, an
    // absolute one, or a link to a link.
    struct Case {
        const char* how;
        mode_t mode;
        void (*link)(const Scratch& dir);
    };
    const Case cases[] = {
        {"an absolute link", 0600,
         [](const Scratch& d) { fs::create_symlink(d.file("dotfiles/settings.ini"), d.file("config/settings.ini")); }},
        {"a relative link", 0640,
         [](const Scratch& d) { fs::create_symlink("../dotfiles/settings.ini", d.file("config/settings.ini")); }},
        {"a link to a link", 0604,
         [](const Scratch& d) {
             fs::create_symlink(d.file("dotfiles/settings.ini"), d.file("middle"));
             fs::create_symlink(d.file("middle"), d.file("config/settings.ini"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Scratch dir;
        writeAll(dir.file("dotfiles/settings.ini"), "old\n");
        ASSERT_EQ(chmod(dir.file("dotfiles/settings.ini").c_str(), c.mode), 0);
        fs::create_directories(dir.file("config"));
        c.link(dir);
        std::string error;
        ASSERT_TRUE(writeFileAtomically(dir.file("config/settings.ini"), "new\n", error)) << error;
        EXPECT_TRUE(fs::is_symlink(dir.file("config/settings.ini")));
        EXPECT_EQ(readAll(dir.file("config/settings.ini")), "new\n");
        struct stat st;
        ASSERT_EQ(stat(dir.file("dotfiles/settings.ini").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
        // The temporary file was made beside the file it replaced, and is gone.
        EXPECT_EQ(namesIn(dir.file("dotfiles")), std::vector<std::string>{"settings.ini"});
        EXPECT_EQ(namesIn(dir.file("config")), std::vector<std::string>{"settings.ini"});
    }

    // A plain file keeps its mode as well; a new one is 0644.
    Scratch dir;
    const std::string path = dir.file("pelkin2/record");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "first\n", error)) << error;
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(writeFileAtomically(path, "second\n", error)) << error;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A link whose file is not there yet: the file is made where it points.
    fs::create_directories(dir.file("dotfiles"));
    fs::create_symlink(dir.file("dotfiles/new.ini"), dir.file("pelkin2/settings.ini"));
    ASSERT_TRUE(writeFileAtomically(dir.file("pelkin2/settings.ini"), "made\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.file("pelkin2/settings.ini")));
    EXPECT_EQ(readAll(dir.file("dotfiles/new.ini")), "made\n");

    // A link that goes round in a circle is refused, and stays.
    fs::create_symlink(dir.file("pelkin2/loop-b"), dir.file("pelkin2/loop-a"));
    fs::create_symlink(dir.file("pelkin2/loop-a"), dir.file("pelkin2/loop-b"));
    EXPECT_FALSE(writeFileAtomically(dir.file("pelkin2/loop-a"), "x\n", error));
    EXPECT_NE(error.find("cannot follow the link"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(dir.file("pelkin2/loop-a")));
}

TEST(SaveStorage, AnOldRecordKeptThroughALinkIsTheRecordItPointsTo) {
    Scratch dir;
    writeAll(dir.file("dotfiles/record"), "the first record\n");
    fs::create_directories(dir.file("pelkin2"));
    const std::string path = dir.file("pelkin2/record");
    fs::create_symlink(dir.file("dotfiles/record"), path);
    std::string keptAs, error;
    ASSERT_TRUE(keepOldFile(path, "2026-12-16", keptAs, error)) << error;
    ASSERT_TRUE(writeFileAtomically(path, "the second record\n", error)) << error;
    EXPECT_EQ(readAll(keptAs), "the first record\n");
    EXPECT_EQ(readAll(path), "the second record\n");
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST(SaveStorage, AFileOverOneMebibyteIsRefusedWithItsReason) {
    Scratch dir;
    const std::string path = dir.file("pelkin2/record");
    writeAll(path, std::string(static_cast<size_t>(kMaxSaveFileBytes) + 1, '#'));
    std::string text, error;
    EXPECT_EQ(readSaveFile(path, text, error), ReadStatus::kTooLarge);
    EXPECT_EQ(error, "larger than 1 MiB");
    EXPECT_EQ(text, "");
    // Exactly the limit is read.
    writeAll(dir.file("limit"), std::string(static_cast<size_t>(kMaxSaveFileBytes), '#'));
    EXPECT_EQ(readSaveFile(dir.file("limit"), text, error), ReadStatus::kRead);
    EXPECT_EQ(text.size(), static_cast<size_t>(kMaxSaveFileBytes));

    SaveFile file{path, "record"};
    Record r;
    EXPECT_EQ(loadRecord(file, r), "the record file '" + path + "' is damaged (larger than 1 MiB); kept it as '" + path +
                                       ".bad' and starting from the defaults");
}
