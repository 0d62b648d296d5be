// The report document: items (text, tab, rule, one-row table, checkpoint) with text and
// paragraph styles and navigation tags. The view, find, print and every export work on it.
#pragma once

namespace kinlet {

class Document {
public:
    void Clear() { itemCount_ = 0; }
    int ItemCount() const { return itemCount_; }

private:
    int itemCount_ = 0;
};

} // namespace kinlet
