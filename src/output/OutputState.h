// The output state of the report writers: where the primitives write (the output mode), the
// current navigation entry and its tag, the buffers of the find and problem-probe modes, and
// the style base and indentation the section writers choose styles from. The navigation
// list itself (LocJumps) lives in the report data.
#pragma once

#include <string>

namespace kinlet {

// Targets of the output primitives.
enum OutputModes : int {
    omView = 1,         // the report view's document (default)
    omFindText = 2,     // FindTextBuffer: find in sections not on screen
    omProblemProbe = 3, // nothing is written; ProblemFound is set by data-problem lines
    omPrint = 4,        // the work area, for printing and preview
    omHtml = 5,         // the work area, for HTML export
    omRtf = 6,          // the work area, for RTF export
    omDocx = 7,         // the work area, for DocX export
};

struct OutputState {
    // One of OutputModes; omView outside the operations that change it, which set it back.
    int OutputMode = omView;
    // Index of the current LocJumps entry, -1 when there is none; CurTag is its decimal
    // text (empty with -1) and is the tag every item written gets.
    int CurLocJump = -1;
    std::string CurTag;
    std::string FindTextBuffer;
    bool ProblemFound = false;
    // 0, or 21 while lines of hidden fact tags are written; added to every text style.
    int StyleBase = 0;
    // The indentation level person and record writers choose paragraph styles from.
    int IndentLevel = 0;
    // The view's "Show All Tags": while off, text in styles above 20 is not written.
    bool ShowHiddenFacts = true;
    // The view's "Short or Long References": while off, a cited record shows as " [S12]".
    bool LongReferences = true;
};

} // namespace kinlet
