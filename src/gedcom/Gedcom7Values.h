// The data types of the GEDCOM 7.0 standard that a payload may have, each checked by its form:
// whole numbers, ages, times, language tags, media types, coordinates, tag definitions, URIs,
// file paths, personal names and enumeration values. Each answers whether text has the form.
#pragma once

#include <string_view>

#include "gedcom/Grammar.h"

namespace kinlet {

bool IsGedcom7Integer(std::string_view text);      // "0", "12"
bool IsGedcom7Age(std::string_view text);          // "", "> 2y 3m", "8w 2d", "< 1y"
bool IsGedcom7Time(std::string_view text);         // "14:05", "2:50:07.25Z"
bool IsLanguageTag(std::string_view text);         // "en", "de-CH", "zh-Hant-TW", "x-private"
bool IsMediaType(std::string_view text);           // "image/jpeg", "text/plain; charset=UTF-8"
bool IsGedcom7Latitude(std::string_view text);     // "N18.150944", "S0"
bool IsGedcom7Longitude(std::string_view text);    // "E168.150944", "W180"
bool IsTagDefinition(std::string_view text);       // "_SKYPEID http://xmlns.com/foaf/0.1/skypeID"
bool IsUriReference(std::string_view text);        // "https://example.com/a?b#c", "urn:isbn:0"
bool IsFilePath(std::string_view text);            // "media/photo.jpg", "file:///c:/x.jpg"
bool IsGedcom7PersonalName(std::string_view text); // "John /Smith/ Jr.", "Madonna"
// "_LOC": an underscore and at least one capital letter, digit or underscore.
bool IsExtensionTag(std::string_view text);
// One of values (comma-separated, compared exactly), or an extension value ("_X").
bool IsEnumerationValue(std::string_view text, std::string_view values);
// Such values separated by commas, with any spaces around the commas.
bool IsEnumerationList(std::string_view text, std::string_view values);

// Whether the value has the form of the data type (for the content kinds of the data types
// above; true for every other kind).
bool HasGedcom7Form(ValueContent content, std::string_view value, std::string_view values);
// What a value of the data type looks like, for the message about one that does not.
std::string_view Gedcom7FormExample(ValueContent content);

} // namespace kinlet
