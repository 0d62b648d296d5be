// The GEDCOM grammar: which tags may stand under which, how often, with what value, in
// which versions. Built once as a tree of nodes from a table of rows.
#pragma once

namespace kinlet {

struct Grammar {
    bool built = false;
};

struct Session;
// Builds the grammar nodes from the grammar table (once, at start-up).
void BuildGrammar(Grammar& grammar);
// Resets every node's per-file occurrence counter.
void ResetGrammarCounts(Grammar& grammar);

} // namespace kinlet
