// The name forms of a person: given name and surname taken apart from the GEDCOM names,
// married surnames, display and marked names, short, nick and call names, family keys.
#pragma once

#include <string>

namespace kinlet {

struct CustomTexts;
struct Model;

// Markers around the surname of a marked name, written in the report's second style.
inline constexpr char kSurnameStart = '\x1C';
inline constexpr char kSurnameEnd = '\x1D';

struct GivenNamePart {
    std::string text;
    char side = 'L'; // 'L' written before the surname, 'R' taken from after it
};

// Name number n counts from 1 over the person's NAME values. The custom texts give the
// stand-ins for missing parts and the name options ("~XNAMCAP", "~XMNAME").
GivenNamePart GivenName(const Model& model, const CustomTexts& texts, int person, int n);
std::string Surname(const Model& model, const CustomTexts& texts, int person, int n);
std::string MarriedSurname(const Model& model, const CustomTexts& texts, int person, int n);
std::string DisplayName(const Model& model, const CustomTexts& texts, int person, int n);
std::string MarkedName(const Model& model, const CustomTexts& texts, int person);
std::string ShortName(const Model& model, const CustomTexts& texts, int person, int n);
std::string NicknameName(const Model& model, const CustomTexts& texts, int person);
std::string CallName(const Model& model, const CustomTexts& texts, int person);
std::string FamilyNameKey(const Model& model, const CustomTexts& texts, int family);

} // namespace kinlet
