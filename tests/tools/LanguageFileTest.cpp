// The language file over freshly built catalogues.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"
#include "tools/LanguageFile.h"

namespace kinlet {
namespace {

TEST(LanguageFile, AppliesTheTextsItNamesUpToTheFirstGap) {
    testing::TempFolder folder;
    const std::string path = folder.Folder() + "deutsch.klt";
    testing::WriteFileBytes(path, "[Tag]\r\nName1=BIRT\r\nText1=geburt\r\nName2=DEAT\r\n"
                                  "Text2=Tod\r\nName4=BURI\r\nText4=Begräbnis\r\n"
                                  "Name3x=CHR\r\n"
                                  "[ReportOptions]\r\nName1=~TREADY\r\nText1=Bereit\r\n"
                                  "Name2=~HTOFC\r\n");
    testing::TestHost host;
    Session session(host);
    SetCustomText(session.texts, "~TREADY", "Kinlet is ready for input", false);
    session.settings.WriteString("File", "DefaultLanguageFile", path);

    // English chosen (the default): nothing applies.
    ApplyLanguageFile(session.settings, session.tags, session.texts);
    EXPECT_EQ(TagText(session.tags, "BIRT"), "Birth");

    session.settings.WriteBool("File", "DefaultLanguageUseEnglish", false);
    ApplyLanguageFile(session.settings, session.tags, session.texts);
    EXPECT_EQ(TagText(session.tags, "BIRT"), "geburt"); // no title case for a known tag
    EXPECT_EQ(DefaultTagText(session.tags, "BIRT"), "Birth");
    EXPECT_EQ(TagText(session.tags, "DEAT"), "Tod");
    EXPECT_EQ(TagText(session.tags, "BURI"), "Burial"); // after the gap
    EXPECT_EQ(CustomText(session.texts, "~TREADY"), "Bereit");
    EXPECT_FALSE(CustomTextPrint(session.texts, "~TREADY"));             // print flag kept
    EXPECT_EQ(CustomText(session.texts, "~HTOFC"), "Table of Contents"); // no text given

    // A rebuild starts from the defaults and applies the file again.
    RebuildCatalogues(session.settings, session.tags, session.texts);
    EXPECT_EQ(TagText(session.tags, "BIRT"), "geburt");
    EXPECT_TRUE(CustomTextPrint(session.texts, "~TREADY"));

    // A missing file leaves the defaults.
    session.settings.WriteString("File", "DefaultLanguageFile", folder.Folder() + "gone.klt");
    RebuildCatalogues(session.settings, session.tags, session.texts);
    EXPECT_EQ(TagText(session.tags, "BIRT"), "Birth");
}

} // namespace
} // namespace kinlet
