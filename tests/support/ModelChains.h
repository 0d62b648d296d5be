// The link chains of the model read back as record keys, so that a test can say in one line
// which families a person has and which children and spouses a family has, in chain order.
#pragma once

#include <string>
#include <vector>

#include "core/Model.h"

namespace kinlet::testing {

inline std::vector<std::string> FamiliesOf(const Model& model, int person) {
    std::vector<std::string> keys;
    for (int fs = model.Indis[person].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS)
        keys.push_back(model.Fams[model.FSs[fs].Family].FamKey);
    return keys;
}

inline std::vector<std::string> ChildrenOf(const Model& model, int family) {
    std::vector<std::string> keys;
    for (int fc = model.Fams[family].FirstCHIL; fc >= 0; fc = model.FCs[fc].NextCHIL)
        keys.push_back(model.Indis[model.FCs[fc].Child].IndiKey);
    return keys;
}

inline std::vector<std::string> SpouseChain(const Model& model, int family) {
    std::vector<std::string> keys;
    for (int fs = model.Fams[family].FirstSPOU; fs >= 0; fs = model.FSs[fs].NextSPOU)
        keys.push_back(model.Indis[model.FSs[fs].Spouse].IndiKey);
    return keys;
}

} // namespace kinlet::testing
