// The parts of a session that reading files writes records and messages into: the model, the
// custom texts that word and count the coded messages, and the load log that lists them.
#pragma once

namespace kinlet {

struct CustomTexts;
struct LoadLog;
struct Model;

struct LoadParts {
    Model& model;
    CustomTexts& texts;
    LoadLog& log;
};

} // namespace kinlet
