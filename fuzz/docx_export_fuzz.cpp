// Feeds arbitrary report text through the output primitives and the DocX writer: nothing may
// crash, the document, style and relationship parts are well-formed XML, and read back the
// document holds the text the text export holds, every character of it escaped and none lost
// or added. (The zip package around the parts is libzip's, left out here for speed.)
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "../tests/support/ExportedDocuments.h"
#include "export/DocxWriter.h"
#include "ReportPieces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kinlet;
    using fuzzing::Check;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Session& session = fuzzing::SessionOfPieces(input, omDocx);

    std::ostringstream document;
    DocxWriter writer(document, session.document.Styles(),
                      JumpTargets{&session.report.LocJumps, [](std::string_view) { return 3; }});
    WriteWholeDocument(writer, session.document);

    const std::string empty = "<?xml version=\"1.0\"?><Types/>";
    const std::map<std::string, std::string> parts = {
        {"[Content_Types].xml", empty},
        {"_rels/.rels", empty},
        {"word/document.xml", document.str()},
        {"word/styles.xml", writer.StylesPart()},
        {"word/_rels/document.xml.rels", writer.DocumentRelationshipsPart()},
    };
    const testing::DocumentReading reading = testing::DocxReader().Read(parts);
    Check(reading.error.empty());
    Check(testing::ComparableLines(reading.paragraphs) ==
          testing::ComparableLines({fuzzing::PlainText(session.document)}));
    return 0;
}
