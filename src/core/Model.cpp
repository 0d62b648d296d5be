// Creating and clearing the data model, and look-ups by record key.
#include "core/Model.h"

namespace kinlet {

void ClearModel(Model& model) {
    model.Indis.clear();
    model.Fams.clear();
    model.FCs.clear();
    model.FSs.clear();
    model.Structures.clear();
    model.XRefs.clear();
    model.IndiKeys.Clear();
    model.FamKeys.Clear();
    model.StructureKeys.Clear();
    model.HeadLines.clear();
    model.HeadLineFiles.clear();
    model.MarriedNameSpouses.clear();
    model.GeneratedIdCounter = 0;
    model.Unchecked = {};
}

void ReserveForFile(Model& model, std::size_t fileBytes) {
    // Bytes per item on the dense side of real files (a person takes 280 to 1,500 bytes, a
    // pointer 140 and up): an estimate, not a bound, since the arrays still grow past it.
    const auto reserve = [fileBytes](auto& items, std::size_t bytesPerItem) {
        items.reserve(items.size() + fileBytes / bytesPerItem);
    };
    reserve(model.Indis, 256);
    reserve(model.Fams, 1024);
    reserve(model.FCs, 512);
    reserve(model.FSs, 1024);
    reserve(model.Structures, 256);
    reserve(model.XRefs, 96);
}

int FindIndi(const Model& model, std::string_view key) {
    return model.IndiKeys.Find(key, [&](int index) -> const std::string& {
        return model.Indis[static_cast<std::size_t>(index)].IndiKey;
    });
}
int FindFam(const Model& model, std::string_view key) {
    return model.FamKeys.Find(key, [&](int index) -> const std::string& {
        return model.Fams[static_cast<std::size_t>(index)].FamKey;
    });
}
int FindStructure(const Model& model, std::string_view key) {
    return model.StructureKeys.Find(key, [&](int index) -> const std::string& {
        return model.Structures[static_cast<std::size_t>(index)].SKey;
    });
}

} // namespace kinlet
