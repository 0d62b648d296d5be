// The grammar table and its nodes.
#include "gedcom/Grammar.h"

namespace kinlet {

void BuildGrammar(Grammar& grammar) {
    grammar.built = true;
}

void ResetGrammarCounts(Grammar&) {}

} // namespace kinlet
