// Who refers to a record: the references made to a source, note, place or other record by
// people's and families' facts and by other records, grouped under their dates.
#pragma once

namespace kinlet {

struct ReportParts;

// Writes the references to a structure, sorting its incoming chain the first time (by date,
// with undated ones last, then by origin and the referring person's name).
void ReferencesList(const ReportParts& parts, int structure);

} // namespace kinlet
