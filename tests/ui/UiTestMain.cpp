// The desktop app's tests run inside one QApplication, on the offscreen platform unless
// another is chosen, so they need no display. Settings of the app and of Qt itself go to a
// private folder that is removed at the end, never to the user's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <QApplication>
#include <string>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string folder = (std::filesystem::temp_directory_path() / "kinlet-ui-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 2;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("KINLET_CONFIG_DIR", (folder + "/kinlet").c_str(), 1);

    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return result;
}
