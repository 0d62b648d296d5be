// Feeds arbitrary report text through the output primitives and the RTF writer: nothing may
// crash, the file is plain ASCII with its groups balanced, and read back it holds the text the
// text export holds, every character of it escaped and none lost or added.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "../tests/support/ExportedDocuments.h"
#include "export/RtfWriter.h"
#include "ReportPieces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kinlet;
    using fuzzing::Check;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Session& session = fuzzing::SessionOfPieces(input, omRtf);

    std::ostringstream rtf;
    RtfWriter writer(rtf, session.document.Styles(), input.substr(0, 40),
                     JumpTargets{&session.report.LocJumps, [](std::string_view) { return 3; }});
    WriteWholeDocument(writer, session.document);
    const std::string file = rtf.str();
    for (const char c : file)
        Check(static_cast<unsigned char>(c) < 0x80);

    const testing::DocumentReading reading = testing::ReadRtf(file);
    Check(reading.error.empty());
    Check(testing::ComparableLines(reading.paragraphs) ==
          testing::ComparableLines({fuzzing::PlainText(session.document)}));
    return 0;
}
