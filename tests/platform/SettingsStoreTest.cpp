// The settings store: the reading rules of the text layout, value typing, encodings, the
// written layout, atomic saves and the per-user settings folder.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>

#include "platform/SettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace kinlet {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::TempFolder;

TEST(SettingsStore, ReadingRules) {
    SettingsStore store;
    store.Parse("; a comment line\r\n"
                "[Families]\r\n"
                "Checked1 = False\r\n"
                "Text1=Born; died\r\n"
                "Text2=\"Born; died\"; comment\r\n"
                "Text3=a=b\r\n"
                "a line without equals\r\n"
                "\r\n"
                "  ; not a comment: it starts with spaces\r\n"
                "[families]\r\n"
                "ID1=SMI\r\n"
                "ID1=JON\r\n"
                "[ Tag ] ; trailing comment\r\n"
                "Name1=BIRT\r\n"
                "[Open\r\n"
                "X=1\r\n");
    // Names are matched trimmed and without regard to letter case, sections too.
    EXPECT_TRUE(store.HasValue("FAMILIES", "checked1"));
    // " False" keeps its space and so is a text: a Boolean read gives the default.
    EXPECT_TRUE(store.ReadBool("Families", "Checked1", true));
    EXPECT_EQ(store.ReadString("Families", "Checked1", ""), " False");
    EXPECT_EQ(store.ReadString("Families", "Text1", ""), "Born");
    EXPECT_EQ(store.ReadString("Families", "Text2", ""), "\"Born; died\"");
    EXPECT_EQ(store.ReadString("Families", "Text3", ""), "a=b");
    EXPECT_EQ(store.ReadString("Families", "#7", ""), "a line without equals");
    EXPECT_EQ(store.ReadString("Families", "#9", "?"), "  ");
    // A repeated name replaces the earlier value.
    EXPECT_EQ(store.ReadString("Families", "ID1", ""), "JON");
    EXPECT_EQ(store.ReadString("Tag", "Name1", ""), "BIRT");
    // Without a final "]" the whole rest of the line names the section.
    EXPECT_EQ(store.ReadInteger("Open", "X", 0), 1);
    ASSERT_EQ(store.Sections().size(), 3u);
    EXPECT_EQ(store.Sections()[0].name, "Families");
}

TEST(SettingsStore, ValuesTakeTheirTypeFromTheirText) {
    using V = SettingsStore::Value;
    struct Case {
        const char* text;
        V value;
    };
    const Case cases[] = {
        {"True", true},
        {"fALSE", false},
        {"12", std::int64_t{12}},
        {"-7", std::int64_t{-7}},
        {"0x1F", std::int64_t{31}},
        {"$1F", std::int64_t{31}},
        {"$ff", std::int64_t{255}},
        {"012", std::string("012")},
        {"1.5", 1.5},
        {"1.50", std::string("1.50")},
        {"TRUE ", std::string("TRUE ")},
        {"", std::string()},
        {"0x", std::string("0x")},
        {"abc", std::string("abc")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsStore::TypeOfText(c.text), c.value) << c.text;
        // Whatever the type, the text reads back exactly as written.
        SettingsStore store;
        store.Parse(std::string("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(store.ReadString("S", "K", "?"), c.text);
    }
    SettingsStore store;
    store.Parse("[S]\nHex=0x1F\nDollar=$1F\nZero=0\nOne=1\nFlag=true\nHalf=0.5\n");
    EXPECT_EQ(store.ReadInteger("S", "Hex", 0), 31);
    EXPECT_EQ(store.ReadInteger("S", "Dollar", 0), 31);
    EXPECT_TRUE(store.ReadBool("S", "One", false));   // a non-zero integer
    EXPECT_FALSE(store.ReadBool("S", "Zero", false)); // zero: the default
    EXPECT_TRUE(store.ReadBool("S", "Zero", true));
    EXPECT_TRUE(store.ReadBool("S", "Flag", false));
    EXPECT_EQ(store.ReadInteger("S", "Half", 9), 9);
    EXPECT_DOUBLE_EQ(store.ReadFloat("S", "Half", 0), 0.5);
    EXPECT_DOUBLE_EQ(store.ReadFloat("S", "Hex", 0), 31.0);
}

TEST(SettingsStore, Encodings) {
    // UTF-16LE without a byte-order mark: the second byte is zero.
    std::string utf16;
    for (char16_t c : std::u16string(u"[Tag]\r\nText1=Gebürt \u20AC\r\n")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    SettingsStore store;
    store.Parse(utf16);
    EXPECT_EQ(store.ReadString("Tag", "Text1", ""), "Gebürt €");
    // An odd last byte is left out: no U+FFFD line joins the section.
    store.Parse(utf16 + "Z");
    EXPECT_EQ(store.ReadString("Tag", "Text1", ""), "Gebürt €");
    EXPECT_EQ(store.Sections().back().entries.size(), 1u);

    // Bytes that are not UTF-8 are Windows-1252; its five undefined bytes stay themselves.
    store.Parse(std::string("[Tag]\r\nText1=Geb\xFCrt \x80\x81\x8D\x8F\x90\x9D\x9F\r\n"));
    EXPECT_EQ(store.ReadString("Tag", "Text1", ""), "Gebürt €\u0081\u008D\u008F\u0090\u009DŸ");

    // Valid UTF-8 stays as it is; a byte-order mark does not hide the first section.
    store.Parse("\xEF\xBB\xBF[Tag]\r\nText1=Gebürt\r\n");
    EXPECT_EQ(store.ReadString("Tag", "Text1", ""), "Gebürt");
}

TEST(SettingsStore, SerializesTheLayout) {
    SettingsStore store;
    store.WriteString("GEDCOM Files", "File1", "smith.ged");
    store.WriteBool("GEDCOM Files", "Checked1", false);
    store.WriteInteger("Families", "AncGen", 3);
    store.WriteString("gedcom files", "ID1", "SMI"); // the same section
    store.WriteString("Tag", "Text1", "two\r\nlines");
    EXPECT_EQ(store.Serialize({"; first", ";"}), "; first\r\n;\r\n"
                                                 "\r\n[GEDCOM Files]\r\nFile1=smith.ged\r\n"
                                                 "Checked1=False\r\nID1=SMI\r\n"
                                                 "\r\n[Families]\r\nAncGen=3\r\n"
                                                 "\r\n[Tag]\r\nText1=two  lines\r\n");
    store.DeleteSection("FAMILIES");
    store.DeleteValue("GEDCOM Files", "checked1");
    EXPECT_EQ(store.Serialize(), "\r\n[GEDCOM Files]\r\nFile1=smith.ged\r\nID1=SMI\r\n"
                                 "\r\n[Tag]\r\nText1=two  lines\r\n");
    // Parsing what was written gives back the same bytes.
    SettingsStore again;
    again.Parse(store.Serialize());
    EXPECT_EQ(again.Serialize(), store.Serialize());
}

TEST(SettingsStore, SavesAndLoadsFiles) {
    TempFolder folder;
    const std::string path = (folder.Path() / "a.klt").string();
    SettingsStore store;
    store.WriteString("Tag", "Name1", "BIRT");
    std::string error;
    ASSERT_TRUE(store.SaveFile(path, {"; c"}, &error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "; c\r\n\r\n[Tag]\r\nName1=BIRT\r\n");

    SettingsStore loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(loaded.ReadString("Tag", "Name1", ""), "BIRT");
    EXPECT_TRUE(loaded.LoadFile((folder.Path() / "missing.klt").string())); // loads empty
    EXPECT_TRUE(loaded.Sections().empty());
    std::string why;
    EXPECT_FALSE(loaded.LoadFile(folder.Path().string(), &why)); // a folder is no file
    EXPECT_EQ(why, "Is a directory");

    // A target that cannot be replaced (a folder of that name) fails without leaving a
    // temporary file behind.
    fs::create_directory(folder.Path() / "taken.klt");
    fs::create_directory(folder.Path() / "taken.klt" / "inside");
    error.clear();
    EXPECT_FALSE(store.SaveFile((folder.Path() / "taken.klt").string(), {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "taken.klt" / "inside"));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1); // a.klt only
    EXPECT_FALSE(WriteFileAtomically((folder.Path() / "no" / "such" / "x").string(), "x", &error));
}

TEST(SettingsStore, AWriteFailingHalfwayKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = (folder.Path() / "a.klt").string();
    SettingsStore store;
    store.WriteString("Tag", "Name1", "BIRT");
    ASSERT_TRUE(store.SaveFile(path));
    store.WriteString("Tag", "Text1", std::string(4096, 'x'));

    // Files may grow to 64 bytes only: the write of the new content fails part way.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool savedOk = store.SaveFile(path, {}, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadFileBytes(path), "\r\n[Tag]\r\nName1=BIRT\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1); // no temporary file left behind
}

TEST(SettingsStore, SavingIntoALockedFolderKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = (folder.Path() / "a.klt").string();
    SettingsStore store;
    store.WriteString("Tag", "Name1", "BIRT");
    ASSERT_TRUE(store.SaveFile(path));
    store.WriteString("Tag", "Name2", "DEAT");
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    auto attempt = [&] {
        std::string error;
        if (store.SaveFile(path, {}, &error)) return 1;
        return error == "Permission denied" ? 0 : 2;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(attempt(), 0);
    } else {
        // Folder permissions do not bind an administrator: try as an ordinary user.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            ::_exit(attempt());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(ReadFileBytes(path), "\r\n[Tag]\r\nName1=BIRT\r\n");
}

TEST(SettingsStore, UserSettingsFolder) {
    const char* saved = std::getenv("KINLET_CONFIG_DIR");
    const std::string savedValue = saved ? saved : "";
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdgValue = savedXdg ? savedXdg : "";

    ::setenv("KINLET_CONFIG_DIR", "/tmp/kinlet-conf", 1);
    EXPECT_EQ(UserSettingsFolder(), "/tmp/kinlet-conf/");
    EXPECT_EQ(UserSettingsPath(), "/tmp/kinlet-conf/settings.ini");
    ::unsetenv("KINLET_CONFIG_DIR");
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(UserSettingsFolder(), "/tmp/xdg/kinlet/");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(UserSettingsFolder().ends_with("/.config/kinlet/"));

    if (saved) ::setenv("KINLET_CONFIG_DIR", savedValue.c_str(), 1);
    if (savedXdg) ::setenv("XDG_CONFIG_HOME", savedXdgValue.c_str(), 1);
}

} // namespace
} // namespace kinlet
