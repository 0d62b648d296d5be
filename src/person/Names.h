// The name forms of a person: given name and surname taken apart from the GEDCOM names,
// married surnames, display and marked names, short, nick and call names, family keys.
#pragma once

#include <string>

namespace kinlet {

struct Session;

// Markers around the surname of a marked name, written in the report's second style.
inline constexpr char kSurnameStart = '\x1C';
inline constexpr char kSurnameEnd = '\x1D';

struct GivenNamePart {
    std::string text;
    char side = 'L'; // 'L' written before the surname, 'R' taken from after it
};

// Name number n counts from 1 over the person's NAME values.
GivenNamePart GivenName(const Session& session, int person, int n);
std::string Surname(const Session& session, int person, int n);
std::string MarriedSurname(const Session& session, int person, int n);
std::string DisplayName(const Session& session, int person, int n);
std::string MarkedName(const Session& session, int person);
std::string ShortName(const Session& session, int person, int n);
std::string NicknameName(const Session& session, int person);
std::string CallName(const Session& session, int person);
std::string FamilyNameKey(const Session& session, int family);

} // namespace kinlet
