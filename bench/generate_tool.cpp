// Writes realistic GEDCOM 5.5.1 files of any size for the reading benchmarks and the
// planted-fault test: several generations of families with names, events, dates of every
// form, places, notes, sources, repositories and objects. With --faults it plants faulty lines
// of known kinds, at most one per record, and lists each in a manifest with the line number or
// the record ids by which the load log names it and the message code it gets there. With
// --gedcom7 it writes the same people as a file of the GEDCOM 7.0 standard.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Pool = std::span<const std::string_view>;

// The same stream of numbers for a seed on every platform (xoshiro256**, seeded by splitmix64);
// the standard distributions are not portable, so ranges are taken here.
class Rng {
public:
    // Each of the four state words takes the next value of a seeding sequence that steps the seed
    // by a fixed amount and mixes it. Equal seeds therefore give equal states and equal streams.
    explicit Rng(std::uint64_t seed) {
        for (std::uint64_t& s : state_) {
            seed += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            s = z ^ (z >> 31);
        }
    }
    // The result is a scrambled copy of state_[1] taken before the state moves on. The shifts and
    // xors that follow mix all four words for the next call.
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }
    // 0 .. n-1.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(n)); }
    // lo .. hi inclusive.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // The top 53 bits of a draw are scaled into [0, 1). p = 0.85 is then true for 85% of draws, p
    // ≤ 0 is never true, and p ≥ 1 is always true.
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }
    // The pool must not be empty. Each element is equally likely.
    std::string_view Pick(Pool pool) { return pool[static_cast<size_t>(Below(int(pool.size())))]; }
    // An index chosen by weight.
    int Weighted(std::span<const int> weights) {
        // Weights must not be negative. Their sum sets the range of the draw.
        int total = 0;
        for (int w : weights)
            total += w;
        // Walks the weights, taking each one off r until r falls inside one. With {8, 10, 15} and
        // r = 12, 12 ≥ 8 leaves 4, and 4 < 10 picks index 1.
        int r = Below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i]) return static_cast<int>(i);
            r -= weights[i];
        }
        // Reached only when all weights are zero, in which case the last index is returned.
        return static_cast<int>(weights.size()) - 1;
    }

private:
    // Here k is always 7 or 45, never 0 or 64.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4]{};
};

// ---------------------------------------------------------------------------------------------
// Pools of names, places and texts. Each region has its own names and places; people mostly
// stay in their region, and some emigrate to the United States.

struct Place {
    // Place parts run from town to country, separated by ", ". The coordinates are written as they
    // stand on MAP lines, with a hemisphere letter first.
    std::string_view name; // town, county/province, state, country
    std::string_view lati;
    std::string_view longi;
};

// Persons keep indexes into these pools rather than the names. Reordering or resizing a pool
// therefore changes the names that a given seed produces.
constexpr std::string_view kEnglishMale[] = {
    "John",   "William", "Thomas",   "James",  "George", "Henry",  "Charles",   "Richard",
    "Edward", "Robert",  "Joseph",   "Samuel", "Daniel", "Arthur", "Frederick", "Albert",
    "Alfred", "Walter",  "Benjamin", "Isaac",  "Ernest", "Harold", "Francis",   "Matthew"};
constexpr std::string_view kEnglishFemale[] = {
    "Mary",   "Elizabeth", "Sarah",   "Ann",    "Margaret", "Jane",    "Catherine", "Hannah",
    "Alice",  "Emma",      "Eliza",   "Martha", "Susan",    "Harriet", "Ellen",     "Edith",
    "Esther", "Florence",  "Dorothy", "Grace",  "Lucy",     "Rose",    "Ruth",      "Abigail"};
constexpr std::string_view kEnglishSurnames[] = {
    "Smith",     "Jones",      "Taylor",    "Brown",     "Williams", "Wilson",  "Johnson",
    "Davies",    "Robinson",   "Wright",    "Thompson",  "Evans",    "Walker",  "White",
    "Roberts",   "Green",      "Hall",      "Wood",      "Jackson",  "Clarke",  "Harris",
    "Lewis",     "Turner",     "Hill",      "Baker",     "Cooper",   "Ward",    "Morris",
    "Cook",      "Baxter",     "Fletcher",  "Whitfield", "Ashworth", "Holroyd", "Hargreaves",
    "Sutcliffe", "Pennington", "Greenwood", "Lister",    "Ackroyd"};
// A region's places serve its births, deaths, residences, census lines and sources. Town() takes
// the part before the first comma.
constexpr Place kEnglishPlaces[] = {{"York, Yorkshire, England", "N53.9590", "W1.0815"},
                                    {"Leeds, Yorkshire, England", "N53.8008", "W1.5491"},
                                    {"Halifax, Yorkshire, England", "N53.7248", "W1.8658"},
                                    {"Manchester, Lancashire, England", "N53.4808", "W2.2426"},
                                    {"Preston, Lancashire, England", "N53.7632", "W2.7031"},
                                    {"Norwich, Norfolk, England", "N52.6309", "E1.2974"},
                                    {"Bristol, Gloucestershire, England", "N51.4545", "W2.5879"},
                                    {"Exeter, Devon, England", "N50.7184", "W3.5339"},
                                    {"Canterbury, Kent, England", "N51.2802", "E1.0789"},
                                    {"Chester, Cheshire, England", "N53.1934", "W2.8931"},
                                    {"Lincoln, Lincolnshire, England", "N53.2307", "W0.5406"},
                                    {"Bath, Somerset, England", "N51.3811", "W2.3590"}};

// The American region shares the English given names and has only its own surnames and places.
constexpr std::string_view kAmericanSurnames[] = {
    "Smith",   "Johnson",  "Brown",    "Miller",    "Davis",    "Wilson", "Moore",      "Taylor",
    "Clark",   "Lewis",    "Walker",   "Young",     "Allen",    "King",   "Wright",     "Scott",
    "Adams",   "Baker",    "Nelson",   "Carter",    "Mitchell", "Parker", "Collins",    "Stewart",
    "Murphy",  "Kelly",    "Sullivan", "O'Brien",   "McCarthy", "Walsh",  "Fitzgerald", "Reilly",
    "Whitney", "Chandler", "Prescott", "Hollister", "Bradford", "Winslow"};
constexpr Place kAmericanPlaces[] = {
    {"Boston, Suffolk, Massachusetts, USA", "N42.3601", "W71.0589"},
    {"Salem, Essex, Massachusetts, USA", "N42.5195", "W70.8967"},
    {"Springfield, Hampden, Massachusetts, USA", "N42.1015", "W72.5898"},
    {"Hartford, Hartford, Connecticut, USA", "N41.7658", "W72.6734"},
    {"New Haven, New Haven, Connecticut, USA", "N41.3083", "W72.9279"},
    {"Providence, Providence, Rhode Island, USA", "N41.8240", "W71.4128"},
    {"Portland, Cumberland, Maine, USA", "N43.6591", "W70.2568"},
    {"Albany, Albany, New York, USA", "N42.6526", "W73.7562"},
    {"Philadelphia, Philadelphia, Pennsylvania, USA", "N39.9526", "W75.1652"},
    {"Columbus, Franklin, Ohio, USA", "N39.9612", "W82.9988"},
    {"Chicago, Cook, Illinois, USA", "N41.8781", "W87.6298"},
    {"Milwaukee, Milwaukee, Wisconsin, USA", "N43.0389", "W87.9065"},
    {"Minneapolis, Hennepin, Minnesota, USA", "N44.9778", "W93.2650"},
    {"St. Louis, St. Louis, Missouri, USA", "N38.6270", "W90.1994"}};

constexpr std::string_view kGermanMale[] = {
    "Johann", "Friedrich", "Heinrich", "Wilhelm",  "Karl",      "Georg",   "Jakob",
    "Peter",  "Michael",   "Andreas",  "Matthias", "Christian", "Ludwig",  "Franz",
    "Josef",  "Hermann",   "Otto",     "Ernst",    "Konrad",    "Gottlieb"};
constexpr std::string_view kGermanFemale[] = {
    "Anna",       "Maria",     "Katharina", "Elisabeth", "Margaretha", "Barbara",
    "Christina",  "Magdalena", "Sophie",    "Johanna",   "Dorothea",   "Luise",
    "Wilhelmine", "Frieda",    "Gertrud",   "Käthe",     "Hedwig",     "Ottilie"};
constexpr std::string_view kGermanSurnames[] = {
    "Müller",   "Schmidt",  "Schneider", "Fischer",    "Weber", "Meyer",    "Wagner",  "Becker",
    "Schulz",   "Hoffmann", "Schäfer",   "Koch",       "Bauer", "Richter",  "Klein",   "Wolf",
    "Schröder", "Neumann",  "Schwarz",   "Zimmermann", "Braun", "Krüger",   "Hofmann", "Hartmann",
    "Lange",    "Köhler",   "Weiß",      "Jäger",      "Vogel", "Friedrich"};
constexpr Place kGermanPlaces[] = {
    {"München, Oberbayern, Bayern, Deutschland", "N48.1351", "E11.5820"},
    {"Nürnberg, Mittelfranken, Bayern, Deutschland", "N49.4521", "E11.0767"},
    {"Würzburg, Unterfranken, Bayern, Deutschland", "N49.7913", "E9.9534"},
    {"Stuttgart, Neckarkreis, Württemberg, Deutschland", "N48.7758", "E9.1829"},
    {"Heidelberg, Unterrheinkreis, Baden, Deutschland", "N49.3988", "E8.6724"},
    {"Mainz, Rheinhessen, Hessen, Deutschland", "N49.9929", "E8.2473"},
    {"Köln, Rheinprovinz, Preußen, Deutschland", "N50.9375", "E6.9603"},
    {"Trier, Rheinprovinz, Preußen, Deutschland", "N49.7490", "E6.6371"},
    {"Münster, Westfalen, Preußen, Deutschland", "N51.9607", "E7.6261"},
    {"Göttingen, Hannover, Preußen, Deutschland", "N51.5413", "E9.9158"},
    {"Bremen, Bremen, Deutschland", "N53.0793", "E8.8017"},
    {"Lübeck, Lübeck, Deutschland", "N53.8655", "E10.6866"}};

constexpr std::string_view kDutchMale[] = {"Jan",      "Pieter", "Hendrik", "Cornelis", "Willem",
                                           "Johannes", "Gerrit", "Dirk",    "Jacob",    "Adriaan",
                                           "Klaas",    "Teunis", "Arie",    "Maarten"};
constexpr std::string_view kDutchFemale[] = {
    "Maria",    "Johanna",  "Geertruida", "Cornelia", "Neeltje",      "Aaltje", "Grietje",
    "Hendrika", "Trijntje", "Jannetje",   "Anna",     "Willemijntje", "Antje",  "Dirkje"};
constexpr std::string_view kDutchSurnames[] = {
    "de Jong",  "Jansen",  "de Vries", "van den Berg", "van Dijk", "Bakker",
    "Janssen",  "Visser",  "Smit",     "Meijer",       "de Boer",  "Mulder",
    "de Groot", "Bos",     "Vos",      "Peters",       "Hendriks", "van Leeuwen",
    "Dekker",   "Brouwer", "de Wit",   "Dijkstra",     "Smits",    "de Graaf"};
constexpr Place kDutchPlaces[] = {{"Amsterdam, Noord-Holland, Nederland", "N52.3676", "E4.9041"},
                                  {"Haarlem, Noord-Holland, Nederland", "N52.3874", "E4.6462"},
                                  {"Leiden, Zuid-Holland, Nederland", "N52.1601", "E4.4970"},
                                  {"Delft, Zuid-Holland, Nederland", "N52.0116", "E4.3571"},
                                  {"Rotterdam, Zuid-Holland, Nederland", "N51.9244", "E4.4777"},
                                  {"Utrecht, Utrecht, Nederland", "N52.0907", "E5.1214"},
                                  {"Groningen, Groningen, Nederland", "N53.2194", "E6.5665"},
                                  {"Leeuwarden, Friesland, Nederland", "N53.2012", "E5.7999"},
                                  {"Zwolle, Overijssel, Nederland", "N52.5168", "E6.0830"},
                                  {"Middelburg, Zeeland, Nederland", "N51.4988", "E3.6136"}};

constexpr std::string_view kNordicMale[] = {"Anders", "Lars", "Nils", "Per",    "Olof",
                                            "Johan",  "Erik", "Carl", "Gustaf", "Sven",
                                            "Axel",   "Ole",  "Hans", "Knud",   "Jens"};
constexpr std::string_view kNordicFemale[] = {"Anna",   "Maria",   "Kristina", "Brita",   "Karin",
                                              "Ingrid", "Elsa",    "Sigrid",   "Johanna", "Ebba",
                                              "Astrid", "Kirsten", "Mette",    "Inger"};
constexpr std::string_view kNordicSurnames[] = {
    "Andersson", "Johansson", "Karlsson",   "Nilsson",   "Eriksson",   "Larsson", "Olsson",
    "Persson",   "Svensson",  "Gustafsson", "Lindqvist", "Bergström",  "Sjöberg", "Åkesson",
    "Hansen",    "Jensen",    "Nielsen",    "Pedersen",  "Østergaard", "Sørensen"};
constexpr Place kNordicPlaces[] = {{"Göteborg, Västra Götaland, Sverige", "N57.7089", "E11.9746"},
                                   {"Uppsala, Uppland, Sverige", "N59.8586", "E17.6389"},
                                   {"Lund, Skåne, Sverige", "N55.7047", "E13.1910"},
                                   {"Linköping, Östergötland, Sverige", "N58.4108", "E15.6214"},
                                   {"Västerås, Västmanland, Sverige", "N59.6099", "E16.5448"},
                                   {"Örebro, Närke, Sverige", "N59.2753", "E15.2134"},
                                   {"København, Hovedstaden, Danmark", "N55.6761", "E12.5683"},
                                   {"Aarhus, Midtjylland, Danmark", "N56.1629", "E10.2039"},
                                   {"Odense, Fyn, Danmark", "N55.4038", "E10.4024"},
                                   {"Bergen, Hordaland, Norge", "N60.3913", "E5.3221"},
                                   {"Trondheim, Sør-Trøndelag, Norge", "N63.4305", "E10.3951"}};

constexpr std::string_view kFrenchMale[] = {"Jean",    "Pierre", "Louis",     "François", "Jacques",
                                            "Antoine", "Joseph", "Nicolas",   "Étienne",  "Claude",
                                            "Michel",  "Henri",  "Guillaume", "André"};
constexpr std::string_view kFrenchFemale[] = {
    "Marie",  "Jeanne",    "Marguerite", "Anne",    "Catherine", "Françoise", "Madeleine",
    "Louise", "Élisabeth", "Geneviève",  "Thérèse", "Hélène",    "Céline",    "Joséphine"};
constexpr std::string_view kFrenchSurnames[] = {
    "Martin",    "Bernard",  "Dubois",   "Thomas", "Robert",  "Richard",  "Petit",
    "Durand",    "Leroy",    "Moreau",   "Simon",  "Laurent", "Lefèvre",  "Michel",
    "Fournier",  "Girard",   "Bonnet",   "Dupont", "Lambert", "Fontaine", "Rousseau",
    "Chevalier", "Gauthier", "Tremblay", "Gagnon", "Bélanger"};
constexpr Place kFrenchPlaces[] = {
    {"Lyon, Rhône, Rhône-Alpes, France", "N45.7640", "E4.8357"},
    {"Rouen, Seine-Inférieure, Normandie, France", "N49.4432", "E1.0999"},
    {"Caen, Calvados, Normandie, France", "N49.1829", "W0.3707"},
    {"Reims, Marne, Champagne, France", "N49.2583", "E4.0317"},
    {"Nancy, Meurthe, Lorraine, France", "N48.6921", "E6.1844"},
    {"Strasbourg, Bas-Rhin, Alsace, France", "N48.5734", "E7.7521"},
    {"Bordeaux, Gironde, Guyenne, France", "N44.8378", "W0.5792"},
    {"Dijon, Côte-d'Or, Bourgogne, France", "N47.3220", "E5.0415"},
    {"Orléans, Loiret, Orléanais, France", "N47.9030", "E1.9093"},
    {"Nantes, Loire-Inférieure, Bretagne, France", "N47.2184", "W1.5536"},
    {"Québec, Québec, Bas-Canada, Canada", "N46.8139", "W71.2080"},
    {"Montréal, Montréal, Bas-Canada, Canada", "N45.5017", "W73.5673"}};

constexpr std::string_view kPolishMale[] = {"Jan",       "Józef",  "Stanisław", "Franciszek",
                                            "Wojciech",  "Antoni", "Andrzej",   "Tomasz",
                                            "Kazimierz", "Piotr",  "Michał",    "Władysław"};
constexpr std::string_view kPolishFemale[] = {"Maria",   "Anna",       "Katarzyna",  "Agnieszka",
                                              "Zofia",   "Jadwiga",    "Marianna",   "Helena",
                                              "Barbara", "Małgorzata", "Franciszka", "Rozalia"};
constexpr std::string_view kPolishSurnames[] = {
    "Nowak",       "Kowalski",  "Wiśniewski",  "Wójcik",   "Kowalczyk",  "Kamiński",
    "Lewandowski", "Zieliński", "Szymański",   "Woźniak",  "Dąbrowski",  "Kozłowski",
    "Jankowski",   "Mazur",     "Kwiatkowski", "Krawczyk", "Piotrowski", "Grabowski"};
constexpr Place kPolishPlaces[] = {
    {"Kraków, Galicja, Austria-Węgry, Polska", "N50.0647", "E19.9450"},
    {"Tarnów, Galicja, Austria-Węgry, Polska", "N50.0121", "E20.9858"},
    {"Rzeszów, Galicja, Austria-Węgry, Polska", "N50.0412", "E21.9991"},
    {"Poznań, Posen, Preußen, Polska", "N52.4064", "E16.9252"},
    {"Warszawa, Mazowsze, Królestwo Polskie, Polska", "N52.2297", "E21.0122"},
    {"Lublin, Lubelskie, Królestwo Polskie, Polska", "N51.2465", "E22.5684"},
    {"Łódź, Piotrków, Królestwo Polskie, Polska", "N51.7592", "E19.4560"},
    {"Częstochowa, Piotrków, Królestwo Polskie, Polska", "N50.8118", "E19.1203"},
    {"Gdańsk, Westpreußen, Preußen, Polska", "N54.3520", "E18.6466"}};

// One set of name and place pools. Persons and families store the index of their region in
// kRegions.
struct Region {
    Pool male;
    Pool female;
    Pool surnames;
    std::span<const Place> places;
};

// The index of the American pools in kRegions, so it must stay the second entry there.
constexpr int kAmerica = 1; // the region emigrants go to
const Region kRegions[] = {{kEnglishMale, kEnglishFemale, kEnglishSurnames, kEnglishPlaces},
                           {kEnglishMale, kEnglishFemale, kAmericanSurnames, kAmericanPlaces},
                           {kGermanMale, kGermanFemale, kGermanSurnames, kGermanPlaces},
                           {kDutchMale, kDutchFemale, kDutchSurnames, kDutchPlaces},
                           {kNordicMale, kNordicFemale, kNordicSurnames, kNordicPlaces},
                           {kFrenchMale, kFrenchFemale, kFrenchSurnames, kFrenchPlaces},
                           {kPolishMale, kPolishFemale, kPolishSurnames, kPolishPlaces}};
// Region draws use this count, so a new region is chosen only once it is added to kRegions.
constexpr int kRegionCount = static_cast<int>(std::size(kRegions));

// These pools are drawn uniformly with Pick, each for one kind of line: occupations, causes of
// death, schooling, religions, service, streets, relations, phrases, note sentences and the stray
// lines used as line-without-level faults.
constexpr std::string_view kOccupations[] = {
    "Farmer",      "Labourer",       "Carpenter", "Blacksmith", "Weaver",        "Miller",
    "Shoemaker",   "Tailor",         "Baker",     "Merchant",   "Schoolteacher", "Clerk",
    "Stonemason",  "Cooper",         "Sailor",    "Fisherman",  "Innkeeper",     "Butcher",
    "Minister",    "Physician",      "Servant",   "Seamstress", "Dressmaker",    "Housekeeper",
    "Coal miner",  "Railway porter", "Machinist", "Engineer",   "Nurse",         "Bookkeeper",
    "Wheelwright", "Saddler",        "Glazier",   "Brewer",     "Cabinet maker", "Wool comber"};
constexpr std::string_view kCauses[] = {"Consumption",   "Pneumonia", "Typhoid fever", "Old age",
                                        "Heart failure", "Smallpox",  "Cholera",       "Childbirth",
                                        "Influenza",     "Stroke",    "Accident",      "Diphtheria",
                                        "Scarlet fever", "Cancer",    "Dropsy",        "Measles"};
constexpr std::string_view kEducation[] = {"Grammar school", "Village school",    "Apprenticeship",
                                           "University",     "Teachers' college", "Seminary"};
constexpr std::string_view kReligions[] = {"Lutheran", "Roman Catholic", "Methodist",
                                           "Reformed", "Anglican",       "Baptist"};
constexpr std::string_view kRegiments[] = {
    "Private, 20th Maine Infantry", "Corporal, 2nd Battalion",      "Gunner, Royal Artillery",
    "Infanterie-Regiment Nr. 23",   "Sergeant, 4th Dragoons",       "Seaman, merchant navy",
    "Lance corporal, Home Guard",   "Private, 1st Volunteer Rifles"};
constexpr std::string_view kStreets[] = {
    "High Street", "Church Lane",  "Mill Road",  "Elm Street",  "Market Square",
    "Main Street", "Station Road", "Kirchgasse", "Dorpsstraat", "Rue de l'Église"};
constexpr std::string_view kRelations[] = {"Godfather", "Godmother", "Witness",
                                           "Guardian",  "Friend",    "Neighbour"};
constexpr std::string_view kPhrases[] = {"(not recorded)",  "(in infancy)", "(before the war)",
                                         "(in the winter)", "(unknown)",    "(after the fire)"};
constexpr std::string_view kIntPhrases[] = {"(as written)", "(from the stone)", "(per family)",
                                            "(Lady Day)",   "(Michaelmas)",     "(at Easter)"};
constexpr std::string_view kSentences[] = {
    "He was known in the parish as a skilled craftsman and kept bees behind the house.",
    "The family lived for many years in a rented cottage near the mill.",
    "According to the parish clerk she could read and write, which was rare at the time.",
    "He served as churchwarden from the spring of that year until his death.",
    "The baptism entry gives the godparents as an uncle and a neighbour.",
    "Her name is spelled in at least three different ways in the records.",
    "The census return lists a lodger and two servants in the household.",
    "He emigrated with two brothers; the passenger list names their home village.",
    "The will leaves a silver watch to the eldest son and land to the younger children.",
    "Family tradition holds that the farm had been in the family for two centuries.",
    "The marriage was by banns, read on three consecutive Sundays.",
    "She kept a small shop on the market square after her husband's death.",
    "The gravestone is partly illegible; the dates were read by the sexton in 1901.",
    "This branch of the family is documented in letters kept by a granddaughter.",
    "The entry in the register was added later in a different hand.",
    "Two children of this name were baptized; the first died in infancy.",
    "He is described as \"of this parish\" in the marriage entry.",
    "The household moved several times within the town, always near the harbour.",
    "An obituary appeared in the local newspaper a week after the funeral.",
    "The address book of 1880 lists him at the same house for twenty years."};
constexpr std::string_view kLooseLines[] = {
    "continued on the next page of the register",
    "and was buried beside her mother in the old churchyard",
    "see also the letter from his brother dated at Christmas",
    "written in the margin by a later hand",
    "the rest of the entry is torn away",
    "copied from the family Bible in 1952"};
// Indexed by month - 1, with months from 1 to 12.
constexpr std::string_view kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Spellings the date reader accepts with a correction ("Month should be ..."); MAY has none.
constexpr std::string_view kFullMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                            "",          "JUNE",     "JULY",     "AUGUST",
                                            "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
// Hebrew months without ADS (only in leap years) and French ones without the short COMP.
constexpr std::string_view kHebrewMonths[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR",
                                              "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
// Picked by the Gregorian month index of the event's date, like the Hebrew names above.
constexpr std::string_view kFrenchMonths[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT",
                                              "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC"};

// ---------------------------------------------------------------------------------------------
// Dates and the texts written for them.

struct Date {
    int y = 0; // 0: none
    // Months run from 1 to 12. Days are drawn from 1 to 28 everywhere, so every month accepts
    // them.
    int m = 1;
    int d = 1;
};

std::string Num(long long n) {
    return std::to_string(n);
}
// For example, 7 gives "07" and 45 gives "45". Used for times, dual years and French years.
std::string TwoDigits(int n) {
    return n < 10 ? "0" + Num(n) : Num(n);
}
// Day, short month and year, without a leading zero: {1856, 3, 12} gives "12 MAR 1856".
std::string ExactText(const Date& d) {
    return Num(d.d) + " " + std::string(kMonths[d.m - 1]) + " " + Num(d.y);
}
std::string YearText(int y) {
    return Num(y);
}
// For example, 1900 is not a leap year and 2000 is.
bool GregorianLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// A date of an event whose date orders something (births among siblings, marriages among a
// person's families): always Gregorian and anchored at its year, so dates sort as the years do.
std::string OrderedDateText(Rng& rng, const Date& d) {
    // The weights add up to 1000, so the exact form comes 56% of the time and the plain year 10%
    // of the time, while index 11 and anything not listed fall to the lower-case "abt" form.
    static constexpr int kWeights[] = {560, 120, 100, 70, 20, 20, 20, 20, 30, 10, 10, 20};
    switch (rng.Weighted(kWeights)) {
    case 0:
        // Dual years for the weeks before Lady Day while the old style was in use.
        if (d.y >= 1583 && d.y <= 1751 && d.m <= 3 && rng.Chance(0.5))
            return ExactText(d) + "/" + TwoDigits((d.y + 1) % 100);
        return ExactText(d);
    case 1:
        return std::string(kMonths[d.m - 1]) + " " + YearText(d.y);
    case 2:
        return YearText(d.y);
    case 3:
        return "ABT " + YearText(d.y);
    case 4:
        return "BEF " + YearText(d.y);
    case 5:
        return "AFT " + YearText(d.y);
    case 6:
        return "CAL " + YearText(d.y);
    case 7:
        return "EST " + YearText(d.y);
    case 8:
        // Half the ranges span one to three years. The other half run from a month of the year to
        // the same month of the next year.
        if (rng.Chance(0.5))
            return "BET " + YearText(d.y) + " AND " + YearText(d.y + rng.Range(1, 3));
        return "BET " + std::string(kMonths[d.m - 1]) + " " + YearText(d.y) + " AND " +
               std::string(kMonths[d.m - 1]) + " " + YearText(d.y + 1);
    case 9:
        // An interpreted exact date with its phrase in parentheses. Date7 later splits it into
        // date and phrase.
        return "INT " + ExactText(d) + " " + std::string(rng.Pick(kIntPhrases));
    case 10:
        return std::string(rng.Pick(kPhrases));
    default:
        return "abt " + YearText(d.y);
    }
}

// A date of an event that orders nothing: any form, other calendars included.
std::string FreeDateText(Rng& rng, const Date& d) {
    // One roll decides the form. For years before 1752, rolls 0–24 all give Julian dates. For
    // 1793–1804, rolls 0–8 give the French form. Otherwise rolls up to 10 give Hebrew, 11 gives an
    // explicit Gregorian escape, and the rest fall to the ordered forms.
    const int roll = rng.Below(100);
    if (roll < 25 && d.y < 1752) return "@#DJULIAN@ " + ExactText(d);
    // The year is written as four digits counted from 1792. For example, {1800, 3, 3} gives "3
    // VEND 0008" after the escape.
    if (roll < 9 && d.y >= 1793 && d.y <= 1804)
        return "@#DFRENCH R@ " + Num(d.d) + " " + std::string(kFrenchMonths[d.m - 1]) + " " + "00" +
               TwoDigits(d.y - 1792);
    if (roll < 11)
        return "@#DHEBREW@ " + Num(d.d) + " " + std::string(kHebrewMonths[d.m - 1]) + " " +
               Num(d.y + 3760);
    if (roll < 12) return "@#DGREGORIAN@ " + ExactText(d);
    return OrderedDateText(rng, d);
}

// A period (residence, occupation): FROM .. TO, FROM, TO, or any single date.
std::string PeriodText(Rng& rng, const Date& from, int toYear) {
    // A FROM–TO span needs toYear after from.y. When it is not, rolls below 30 fall through to the
    // FROM-only form, and rolls from 38 to 42 fall through to a single date. For example, from
    // 1850 to 1870 with roll 10 gives "FROM 1850 TO 1870".
    const int roll = rng.Below(100);
    if (roll < 30 && toYear > from.y) return "FROM " + YearText(from.y) + " TO " + YearText(toYear);
    if (roll < 38) return "FROM " + ExactText(from);
    if (roll < 43 && toYear > from.y) return "TO " + YearText(toYear);
    return FreeDateText(rng, from);
}

// ---------------------------------------------------------------------------------------------
// The population: people and families over several generations.

struct Person {
    Date birth;
    Date death; // y == 0: living
    // The index in Population's families of the family this person is a child in.
    int famc = -1;
    // Indexes of the families in which this person is a spouse, in the order they were made. A
    // remarriage comes after the first family.
    std::vector<int> fams;
    // Index into the given-name pool of nameRegion for this person's sex. given2 is a second given
    // name, or -1 for none.
    std::int16_t given = 0;
    std::int16_t given2 = -1;
    // Index into the surname pool of surnameRegion. Children take their father's surname and
    // surname region.
    std::int16_t surname = 0;
    std::uint8_t nameRegion = 0;    // region of the given-name pool
    std::uint8_t surnameRegion = 0; // region of the surname pool
    // The region of the person's own birth. The family's region can differ from it when the family
    // emigrated.
    std::uint8_t birthRegion = 0;
    char sex = 'M';
    bool reserved = false; // part of a planted link fault: no other fault in this record
};

// Which side of one link a planned fault leaves out. The value order is also the row order in
// AddLinkFault's table.
enum class LinkFault { None, Fams, HusbWife, Famc, Chil };

struct Family {
    int husb = -1;
    int wife = -1;
    Date marr;
    std::vector<int> children;
    std::uint8_t region = 0;
    bool strictMarriage = false; // a spouse has several families: the date must order them
    LinkFault fault = LinkFault::None;
    // The person whose link line is left out, or -1 when there is no fault.
    int faultPerson = -1;
};

// Builds the people breadth-first: founder couples, their children queued, each queued child
// possibly marrying a newly made spouse, whose children are queued in turn. The build stops at
// exactly the target number of people.
class Population {
public:
    // The generator is held by reference and later shared with the Writer, so the order of draws
    // decides the whole file.
    Population(Rng& rng, int target) : rng_(rng), target_(target) {}

    void Build() {
        // References into people_ stay valid while it grows: it never outgrows the target.
        people_.reserve(static_cast<size_t>(target_));
        // One founder couple per 2500 people, at least one. 10000 people gives four couples.
        const int founders = std::max(1, target_ / 2500);
        for (int i = 0; i < founders && Room(2); ++i)
            AddFounders();
        // Each pass either marries the next queued person or, when the queue is empty, adds a new
        // founder couple. When only one place is left, a lone man fills it, so the count ends
        // equal to the target.
        while (Room(1)) {
            if (queue_.empty()) {
                if (!Room(2)) {
                    AddPerson('M', rng_.Below(kRegionCount), BirthIn(1700, 1800));
                    break;
                }
                AddFounders();
                continue;
            }
            const int p = queue_.front();
            queue_.pop_front();
            MarryIfAny(p);
        }
    }

    std::vector<Person>& People() { return people_; }
    std::vector<Family>& Families() { return families_; }

private:
    bool Room(int n) const { return static_cast<int>(people_.size()) + n <= target_; }

    Date BirthIn(int from, int to) {
        return Date{rng_.Range(from, to), rng_.Range(1, 12), rng_.Range(1, 28)};
    }

    // 12% of people born before 1900 die aged 0–4, and 2% of those born later. The rest die at
    // 28–90, or 40–98 when born from 1850 on. A death year of 2024 or later leaves the person
    // living, with y = 0.
    Date DeathFor(const Date& birth) {
        int age;
        if (rng_.Chance(birth.y < 1900 ? 0.12 : 0.02))
            age = rng_.Range(0, 4);
        else
            age = birth.y < 1850 ? rng_.Range(28, 90) : rng_.Range(40, 98);
        const int y = birth.y + age;
        if (y >= 2024) return Date{};
        Date death{y, rng_.Range(1, 12), rng_.Range(1, 28)};
        // A death in the birth year is moved so it never comes before the birth: the month no
        // earlier, and in the same month the day no earlier.
        if (y == birth.y) death.m = rng_.Range(birth.m, 12);
        if (y == birth.y && death.m == birth.m) death.d = rng_.Range(birth.d, 28);
        return death;
    }

    // Draws the given names from the region's pool for the sex and a surname from its surname
    // pool. MakeFamily later overwrites the surname for children. Returns the new person's index.
    int AddPerson(char sex, int region, const Date& birth) {
        Person p;
        p.sex = sex;
        p.birth = birth;
        p.death = DeathFor(birth);
        p.nameRegion = p.surnameRegion = p.birthRegion = static_cast<std::uint8_t>(region);
        const Region& r = kRegions[region];
        const Pool names = sex == 'M' ? r.male : r.female;
        p.given = static_cast<std::int16_t>(rng_.Below(int(names.size())));
        // 25% get a second given name. It may repeat the first, in which case GivenNames writes it
        // once.
        if (rng_.Chance(0.25)) p.given2 = static_cast<std::int16_t>(rng_.Below(int(names.size())));
        p.surname = static_cast<std::int16_t>(rng_.Below(int(r.surnames.size())));
        people_.push_back(std::move(p));
        return static_cast<int>(people_.size()) - 1;
    }

    // Keeps a spouse alive until some years after the wedding.
    void SurviveWedding(int person, int marrYear) {
        // A spouse who would die by the year after the wedding instead dies 2 to 45 years after
        // it. If that lands after 2023, the spouse becomes living.
        Date& death = people_[static_cast<size_t>(person)].death;
        if (death.y != 0 && death.y <= marrYear + 1) {
            death.y = marrYear + rng_.Range(2, 45);
            if (death.y >= 2024) death = Date{};
        }
    }

    // A founder husband born 1600–1800 marries at 21–32 a wife born 18 to 28 years before the
    // wedding. Both are kept alive past the wedding.
    void AddFounders() {
        const int region = rng_.Below(kRegionCount);
        const Date hb = BirthIn(1600, 1800);
        const int marrYear = hb.y + rng_.Range(21, 32);
        const int h = AddPerson('M', region, hb);
        const int w = AddPerson('F', region, BirthIn(marrYear - 28, marrYear - 18));
        SurviveWedding(h, marrYear);
        SurviveWedding(w, marrYear);
        MakeFamily(h, w, marrYear, region, false);
    }

    int AliveUntil(int person) const {
        const Date& d = people_[static_cast<size_t>(person)].death;
        // Living people count as alive until 2023, which limits child years and remarriage.
        return d.y == 0 ? 2023 : d.y;
    }

    void MarryIfAny(int p) {
        Person& person = people_[static_cast<size_t>(p)];
        // Men marry at 21–32 and women at 18–28. 85% of those who could marry do.
        const int age = person.sex == 'M' ? rng_.Range(21, 32) : rng_.Range(18, 28);
        const int marrYear = person.birth.y + age;
        if (marrYear > 2015 || !rng_.Chance(0.85)) return;
        // No marriage for someone who dies by the year after it.
        if (person.death.y != 0 && person.death.y <= marrYear + 1) return;
        if (!Room(1)) return;
        int region = person.birthRegion;
        // Some families leave for America; both spouses then arrive there.
        if (region != kAmerica && marrYear > 1830 && rng_.Chance(0.05)) region = kAmerica;
        // The spouse is born in the person's own birth region, so an emigrating couple keeps the
        // names of home while the family's places are American.
        const int spouse = AddSpouse(p, marrYear, person.birthRegion);
        const bool remarries = WillRemarry(p, spouse);
        MakeFamilyOf(p, spouse, marrYear, region, remarries);
        if (!remarries || !Room(1)) return;
        // A widow or widower marries again a few years after the first spouse's death.
        const int second = AliveUntil(spouse) + rng_.Range(1, 3);
        const int spouse2 = AddSpouse(p, second, region);
        MakeFamilyOf(p, spouse2, second, region, true);
    }

    // Remarriage needs the first spouse dead, the person outliving them by more than six years,
    // the loss before the person turns 55 and before 2010, and then a 35% draw.
    bool WillRemarry(int p, int spouse) {
        const Person& a = people_[static_cast<size_t>(p)];
        const Person& b = people_[static_cast<size_t>(spouse)];
        if (b.death.y == 0) return false;
        const int livesOn = AliveUntil(p) - b.death.y;
        return livesOn > 6 && b.death.y - a.birth.y < 55 && b.death.y < 2010 && rng_.Chance(0.35);
    }

    // The spouse's birth year is exactly the wedding year minus the drawn age: 21–34 for a
    // husband, 18–30 for a wife.
    int AddSpouse(int p, int marrYear, int region) {
        const Person& person = people_[static_cast<size_t>(p)];
        const char sex = person.sex == 'M' ? 'F' : 'M';
        const int age = sex == 'M' ? rng_.Range(21, 34) : rng_.Range(18, 30);
        const int s = AddPerson(sex, region, BirthIn(marrYear - age, marrYear - age));
        SurviveWedding(s, marrYear);
        return s;
    }

    // Puts the male of the pair in the husband slot.
    int MakeFamilyOf(int p, int spouse, int marrYear, int region, bool strict) {
        const bool male = people_[static_cast<size_t>(p)].sex == 'M';
        return MakeFamily(male ? p : spouse, male ? spouse : p, marrYear, region, strict);
    }

    // The family's index is the size of families_ before the push at the end. Spouses' fams and
    // children's famc point at it before it is stored. The references taken below into people_
    // stay valid only because Build reserved the full target.
    int MakeFamily(int h, int w, int marrYear, int region, bool strict) {
        Family f;
        f.husb = h;
        f.wife = w;
        f.marr = Date{marrYear, rng_.Range(1, 12), rng_.Range(1, 28)};
        f.region = static_cast<std::uint8_t>(region);
        f.strictMarriage = strict;
        const int fi = static_cast<int>(families_.size());
        people_[static_cast<size_t>(h)].fams.push_back(fi);
        people_[static_cast<size_t>(w)].fams.push_back(fi);
        // Once either spouse has another family, every family of both spouses is marked strict, so
        // each of them gets an exact marriage date.
        if (strict) {
            // Every family of a remarried person needs a usable marriage date.
            for (int s : {h, w})
                for (int other : people_[static_cast<size_t>(s)].fams)
                    if (other != fi) families_[static_cast<size_t>(other)].strictMarriage = true;
        }
        // The weights add up to 100, and the picked index is the number of children wanted, from 0
        // to 9.
        static constexpr int kChildWeights[] = {8, 10, 15, 15, 14, 12, 10, 8, 5, 3};
        const int wanted = rng_.Weighted(kChildWeights);
        const Person& wife = people_[static_cast<size_t>(w)];
        // The last possible birth year is the earliest of the wife's 44th year, either spouse's
        // death and 2022. For example, a wife born 1800 and a husband dead in 1830 give 1830.
        const int last = std::min({wife.birth.y + 44, AliveUntil(w), AliveUntil(h), 2022});
        // The first child comes 0–2 years after the wedding, and each next one 1–4 years after the
        // last.
        int year = marrYear + rng_.Range(0, 2);
        const std::int16_t surname = people_[static_cast<size_t>(h)].surname;
        const std::uint8_t surnameRegion = people_[static_cast<size_t>(h)].surnameRegion;
        for (int n = 0; n < wanted && year <= last && Room(1); ++n) {
            const int c = AddPerson(rng_.Chance(0.51) ? 'M' : 'F', region,
                                    Date{year, rng_.Range(1, 12), rng_.Range(1, 28)});
            Person& child = people_[static_cast<size_t>(c)];
            // A child born in the wedding year is not born before the wedding month.
            if (year == marrYear && child.birth.m < f.marr.m) child.birth.m = f.marr.m;
            child.famc = fi;
            // Children take their father's surname and its region. Their given names stay from the
            // family's region, chosen in AddPerson.
            child.surname = surname;
            child.surnameRegion = surnameRegion;
            f.children.push_back(c);
            // Each child is queued to marry later, in birth order.
            queue_.push_back(c);
            year += rng_.Range(1, 4);
        }
        families_.push_back(std::move(f));
        return fi;
    }

    Rng& rng_;
    int target_;
    std::vector<Person> people_;
    std::vector<Family> families_;
    std::deque<int> queue_;
};

// ---------------------------------------------------------------------------------------------
// Records as lists of lines, so faults can be planted before a record is written.

enum LineFlag : unsigned {
    kOrderedDate = 1u << 0, // a DATE whose faulty form must keep its year
    kFreeDate = 1u << 1,    // a DATE of an event that orders nothing
    // These flags tell the line-fault planters which lines they may change. SEX, QUAY, MEDI and
    // PEDI lines get values outside their lists, event places lose the space after commas, note
    // heads get a blank CONT after them, and link lines are never moved a level deeper.
    kSexLine = 1u << 2,
    kQuayLine = 1u << 3,
    kEventPlace = 1u << 4, // a PLAC of an event (a PLACE_NAME)
    kNoteHead = 1u << 5,   // an inline NOTE line or a NOTE record's own line
    kMediLine = 1u << 6,
    kChanDate = 1u << 7,
    kLinkLine = 1u << 8, // FAMS, FAMC, CHIL, HUSB, WIFE and the lines under them
    kPediLine = 1u << 9,
};

struct Line {
    // The level also sits as the first character of text. The two must agree, and levels run from
    // 0 to 9.
    int level = 0; // -1: a line without a level (a planted fault)
    // The whole line as written, without the line end.
    std::string text;
    unsigned flags = 0;
    // The date a DATE line was made from, so a faulty form can keep its year. For other lines it
    // is left empty.
    Date date;
};

// Lines are reused from record to record. Only the first size entries are live, and Clear keeps
// the strings' storage for the next record.
struct Record {
    std::vector<Line> lines;
    size_t size = 0;

    void Clear() { size = 0; }
    // Every field of the reused slot is reset. The level is written as one digit, so it must be
    // 0–9. For example, Add(2, "DATE", "1 JAN 1900") gives "2 DATE 1 JAN 1900", and an empty value
    // leaves no trailing space.
    Line& Add(int level, std::string_view tag, std::string_view value, unsigned flags = 0) {
        if (size == lines.size()) lines.emplace_back();
        Line& line = lines[size++];
        line.level = level;
        line.flags = flags;
        line.date = Date{};
        line.text.clear();
        line.text += static_cast<char>('0' + level);
        line.text += ' ';
        line.text += tag;
        if (!value.empty()) {
            line.text += ' ';
            line.text += value;
        }
        return line;
    }
    // Writes the level-0 line with its record id first, for example "0 @I1@ INDI".
    Line& Head(std::string_view xref, std::string_view tag, std::string_view value = {}) {
        Line& line = Add(0, "", {});
        line.text = "0 ";
        line.text += xref;
        line.text += ' ';
        line.text += tag;
        if (!value.empty()) {
            line.text += ' ';
            line.text += value;
        }
        return line;
    }
    // Moves lines at..size-1 up by one and puts the new line at at. at may equal size, which
    // appends. A fault index planted before the insert point stays right, but one after it would
    // move.
    void Insert(size_t at, Line line) {
        if (size == lines.size()) lines.emplace_back();
        std::move_backward(lines.begin() + static_cast<long>(at),
                           lines.begin() + static_cast<long>(size),
                           lines.begin() + static_cast<long>(size) + 1);
        lines[at] = std::move(line);
        ++size;
    }
    // Skips the level and any record id. "0 @I1@ INDI" gives "INDI" and "1 SOUR @S1@" gives
    // "SOUR". A text without a space gives an empty tag.
    std::string_view Tag(size_t i) const {
        std::string_view t = lines[i].text;
        const size_t a = t.find(' ');
        if (a == std::string_view::npos) return {};
        t.remove_prefix(a + 1);
        if (!t.empty() && t[0] == '@') {
            const size_t b = t.find(' ');
            if (b == std::string_view::npos) return {};
            t.remove_prefix(b + 1);
        }
        return t.substr(0, t.find(' '));
    }
};

// One planted fault, as the manifest lists it.
struct Fault {
    // The kind and the expected log message code, as written in the manifest's first two columns.
    std::string kind;
    std::string code;
    long long line = 0; // the log's line heading; 0 when the log names record ids instead
    std::string ids;    // record ids without "@", separated by spaces
    std::string text;   // the faulty line as written, or what was left out
    long long at = -1;  // index in the record of the faulty line, while the record is built
};

// ---------------------------------------------------------------------------------------------
// The writer.

struct Options {
    // The number of people to generate, from 1 to 20 million as main checks.
    int people = 10000;
    // The seed of the only random stream, shared by Population and Writer.
    std::uint64_t seed = 42;
    double faults = 1.0;  // percent of lines
    bool gedcom7 = false; // a file of the GEDCOM 7.0 standard, without planted faults
    // The path of the GEDCOM file. It must be given, and its last path part goes on the header's
    // FILE line.
    std::string output;
    // The path of the manifest, or empty to write only the summary on stderr.
    std::string manifest;
};

// ---------------------------------------------------------------------------------------------
// Lines of the GEDCOM 7.0 standard for the lines written as GEDCOM 5.5.1: what 7.0 writes in
// another form (calendars, B.C., phrases, dual years, enumerations in capitals, shared notes,
// languages) rewritten, what it has no place for (CONC lines, objects inside records) folded
// into the lines it has.

struct Line7 {
    // A line split into level, record id, tag and value, so single fields can be rewritten.
    int level = 0;
    std::string xref, tag, value;
};

// The level is the first character alone, which is enough for the one-digit levels written here.
// For example, "0 @N1@ NOTE Some text" gives level 0, xref "@N1@", tag "NOTE" and value "Some
// text". A line with no value leaves the value empty.
Line7 SplitLine(std::string_view text) {
    Line7 line;
    const size_t space = text.find(' ');
    line.level = text[0] - '0';
    text.remove_prefix(space + 1);
    if (text.starts_with('@')) {
        const size_t end = text.find(' ');
        line.xref = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    const size_t tagEnd = text.find(' ');
    line.tag = text.substr(0, tagEnd);
    if (tagEnd != std::string_view::npos) line.value = text.substr(tagEnd + 1);
    return line;
}

// The inverse of SplitLine: empty xref and value are left out with their spaces.
std::string JoinLine(const Line7& line) {
    std::string text = Num(line.level) + " ";
    if (!line.xref.empty()) text += line.xref + " ";
    text += line.tag;
    if (!line.value.empty()) text += " " + line.value;
    return text;
}

// A date as GEDCOM 7.0 writes it, and the phrase its PHRASE line keeps (empty for none).
std::pair<std::string, std::string> Date7(std::string_view date) {
    static constexpr std::pair<std::string_view, std::string_view> kCalendars[] = {
        {"@#DJULIAN@", "JULIAN"},
        {"@#DFRENCH R@", "FRENCH_R"},
        {"@#DHEBREW@", "HEBREW"},
        {"@#DGREGORIAN@", "GREGORIAN"}};
    // A date that is only a phrase: "(in the winter)" gives no date and the phrase "in the
    // winter".
    if (date.starts_with('(')) return {"", std::string(date.substr(1, date.size() - 2))};
    // "INT 12 MAR 1856 (as written)" gives the date "12 MAR 1856" and the phrase "as written".
    if (date.starts_with("INT ")) {
        const size_t open = date.find(" (");
        return {std::string(date.substr(4, open - 4)),
                std::string(date.substr(open + 2, date.size() - open - 3))};
    }
    std::string out(date);
    // "abt 1850" becomes "ABT 1850", since only the capitals are a valid modifier here.
    if (out.starts_with("abt ")) out.replace(0, 3, "ABT");
    for (const auto& [escape, calendar] : kCalendars) {
        if (!out.starts_with(escape)) continue;
        out.replace(0, escape.size(), calendar);
        if (calendar == "FRENCH_R") {
            // "FRENCH_R 8 VEND 0012": the year without its leading zeros.
            const size_t year = out.rfind(' ') + 1;
            while (out.size() > year + 1 && out[year] == '0')
                out.erase(year, 1);
        }
    }
    // "EST 753B.C." becomes "EST 753 BCE".
    if (out.ends_with("B.C.")) out.replace(out.size() - 4, 4, " BCE");
    // A dual year ("8 MAR 1699/00"): the first year, which the people are ordered by, the date
    // as written kept in its phrase.
    if (const size_t slash = out.find('/'); slash != std::string::npos)
        return {out.substr(0, slash), std::string(date)};
    return {out, ""};
}

// Only bytes that std::toupper changes are changed. Used for enumeration values such as "privacy"
// or "birth".
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Writes the records in file order from the built population, and plants faults in them. It holds
// the population's vectors by reference, so it sees the reserved flags and link faults that it
// sets itself.
class Writer {
public:
    Writer(const Options& options, Population& population, Rng& rng)
        : options_(options), people_(population.People()), families_(population.Families()),
          rng_(rng) {
        // Record counts follow the people. 10000 people give 400 notes, 66 sources, 8 repositories
        // and 20 objects, with at least 3, 5, 2 and 2.
        noteCount_ = std::max(3, options.people / 25);
        sourceCount_ = std::max(5, options.people / 150);
        repoCount_ = std::max(2, sourceCount_ / 8);
        objectCount_ = std::max(2, options.people / 500);
    }

    // Link faults are planned before any record is written, because a person's record and the
    // family's record must agree on which line is left out. Records then follow in a fixed order:
    // header, submitter, persons, families, notes, sources, repositories, objects, trailer.
    bool Run() {
        out_ = std::fopen(options_.output.c_str(), "wb");
        if (!out_) {
            std::fprintf(stderr, "generate_tool: cannot write %s\n", options_.output.c_str());
            return false;
        }
        buffer_.reserve(kFlushSize + 4096);
        // The UTF-8 byte order mark starts the file. It is counted in the bytes but not in the
        // lines.
        buffer_ += "\xEF\xBB\xBF";
        PlanLinkFaults();
        WriteHeader();
        for (size_t i = 0; i < people_.size(); ++i)
            WriteIndi(static_cast<int>(i));
        for (size_t i = 0; i < families_.size(); ++i)
            WriteFam(static_cast<int>(i));
        for (int i = 0; i < noteCount_; ++i)
            WriteNoteRecord(i);
        for (int i = 0; i < sourceCount_; ++i)
            WriteSourceRecord(i);
        for (int i = 0; i < repoCount_; ++i)
            WriteRepoRecord(i);
        for (int i = 0; i < objectCount_; ++i)
            WriteObjectRecord(i);
        record_.Clear();
        record_.Add(0, "TRLR", {});
        Emit(record_);
        Flush();
        const bool ok = std::fclose(out_) == 0;
        if (!ok) std::fprintf(stderr, "generate_tool: cannot write %s\n", options_.output.c_str());
        // The manifest is written only when the GEDCOM file was closed without error.
        return ok && WriteManifest();
    }

private:
    // 4 MiB. The buffer is written out once a record takes it past this, and the extra reserve
    // lets that record fit without growing the buffer.
    static constexpr size_t kFlushSize = 1 << 22;

    // --- output --------------------------------------------------------------------------
    void Flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        // The total reported in the summary.
        bytes_ += static_cast<long long>(buffer_.size());
        buffer_.clear();
    }
    void Emit(Record& r) {
        if (options_.gedcom7) ToGedcom7(r);
        for (Fault& f : pending_) {
            if (f.at >= 0) {
                f.line = lineNumber_ + f.at + 1;
                f.text = r.lines[static_cast<size_t>(f.at)].text;
            }
            faults_.push_back(std::move(f));
        }
        pending_.clear();
        for (size_t i = 0; i < r.size; ++i) {
            buffer_ += r.lines[i].text;
            buffer_ += "\r\n";
        }
        lineNumber_ += static_cast<long long>(r.size);
        // Flushing only between records keeps every record whole in one write.
        if (buffer_.size() >= kFlushSize) Flush();
    }

    // The record's lines as GEDCOM 7.0 writes them (see Line7).
    void ToGedcom7(Record& r) {
        converted_.Clear();
        // While set, lines deeper than this level are dropped. They are the sublines of an inline
        // object that was replaced by a pointer.
        int skipBelow = -1; // the level of an inline object whose lines are left out
        for (size_t i = 0; i < r.size; ++i) {
            Line7 line = SplitLine(r.lines[i].text);
            if (skipBelow >= 0 && line.level > skipBelow) continue;
            skipBelow = -1;
            // The tag of the line just written out. FORM, NAME and CHAN are tested against it when
            // they are the line directly above.
            const std::string_view parent =
                converted_.size > 0 ? converted_.Tag(converted_.size - 1) : std::string_view();
            // The value joins the previous output line directly, since the 5.5.1 writer cut
            // between two letters.
            if (line.tag == "CONC") {
                // The split was inside a word: the line goes on.
                converted_.lines[converted_.size - 1].text += line.value;
                continue;
            }
            std::string phrase;
            // NOTE records and NOTE pointers become SNOTE, while inline note text stays NOTE.
            if (line.tag == "NOTE" && (line.level == 0 || line.value.starts_with('@'))) {
                line.tag = "SNOTE";
            } else if (line.tag == "OBJE" && line.value.empty() && line.level > 0) {
                line.value = Xref('O', 1);
                skipBelow = line.level;
            } else if (line.tag == "DATE" && parent != "CHAN" && line.level > 1) {
                std::tie(line.value, phrase) = Date7(line.value);
            } else if (line.tag == "FORM" && line.value == "jpg") {
                line.value = "image/jpeg";
            } else if (line.tag == "TYPE" && parent == "FORM") {
                line.tag = "MEDI";
                line.value = Upper(line.value);
            } else if ((line.tag == "TYPE" && parent == "NAME") || line.tag == "RESN" ||
                       line.tag == "PEDI" || line.tag == "MEDI") {
                line.value = Upper(line.value);
            } else if (line.tag == "RELA") {
                line.tag = "ROLE";
                phrase = line.value;
                line.value = "OTHER";
            } else if (line.tag == "_UID") {
                line.tag = "UID";
            } else if (line.tag == "LANG" && line.value == "English") {
                line.value = "en";
            } else if (line.tag == "EMAIL") {
                // Only a leading at sign is doubled in GEDCOM 7.0.
                if (const size_t at = line.value.find("@@"); at != std::string::npos && at > 0)
                    line.value.erase(at, 1);
            }
            // Add writes an empty level-0 line. Its text is replaced by the rebuilt line, and the
            // level is set to match.
            converted_.Add(0, {}, {}).text = JoinLine(line);
            converted_.lines[converted_.size - 1].level = line.level;
            // The PHRASE goes one level below the line it belongs to.
            if (!phrase.empty()) converted_.Add(line.level + 1, "PHRASE", phrase);
        }
        // The record now holds the converted lines. The old buffer goes to converted_ for reuse
        // with the next record.
        std::swap(r, converted_);
    }

    // Always prints a summary on stderr. With 250 faults over 25000 lines, the percent shown is
    // 1.00%. The manifest is one tab-separated row per fault after a header row.
    bool WriteManifest() {
        const long long planted = static_cast<long long>(faults_.size());
        std::fprintf(stderr,
                     "generate_tool: %zu people, %zu families, %lld lines, %lld bytes, "
                     "%lld planted faults (%.2f%% of lines)\n",
                     people_.size(), families_.size(), lineNumber_, bytes_, planted,
                     lineNumber_ ? 100.0 * double(planted) / double(lineNumber_) : 0.0);
        if (options_.manifest.empty()) return true;
        std::FILE* m = std::fopen(options_.manifest.c_str(), "wb");
        if (!m) {
            std::fprintf(stderr, "generate_tool: cannot write %s\n", options_.manifest.c_str());
            return false;
        }
        std::string text = "kind\tcode\tline\tids\ttext\n";
        for (const Fault& f : faults_)
            text +=
                f.kind + "\t" + f.code + "\t" + Num(f.line) + "\t" + f.ids + "\t" + f.text + "\n";
        std::fwrite(text.data(), 1, text.size(), m);
        return std::fclose(m) == 0;
    }

    // --- ids and small pieces ------------------------------------------------------------
    static std::string Xref(char kind, long long n) {
        // Record ids are 1-based: person index 0 is @I1@, and family index 0 is @F1@.
        return "@" + std::string(1, kind) + Num(n) + "@";
    }
    static std::string Id(char kind, long long n) { return std::string(1, kind) + Num(n); }
    std::string IndiRef(int p) const { return Xref('I', p + 1); }
    std::string FamRef(int f) const { return Xref('F', f + 1); }

    const Person& P(int i) const { return people_[static_cast<size_t>(i)]; }
    const Family& F(int i) const { return families_[static_cast<size_t>(i)]; }

    // The second given name is added only when it differs from the first, so "Mary Mary" is never
    // written.
    std::string GivenNames(const Person& p) const {
        const Region& r = kRegions[p.nameRegion];
        const Pool pool = p.sex == 'M' ? r.male : r.female;
        std::string names(pool[static_cast<size_t>(p.given)]);
        if (p.given2 >= 0 && p.given2 != p.given) {
            names += ' ';
            names += pool[static_cast<size_t>(p.given2)];
        }
        return names;
    }
    // Uses the surname region, which for children is their father's, not nameRegion.
    std::string_view Surname(const Person& p) const {
        return kRegions[p.surnameRegion].surnames[static_cast<size_t>(p.surname)];
    }
    const Place& PlaceIn(int region) {
        const auto places = kRegions[region].places;
        return places[static_cast<size_t>(rng_.Below(int(places.size())))];
    }
    // The part before the first comma: "York, Yorkshire, England" gives "York".
    static std::string_view Town(std::string_view place) {
        return place.substr(0, place.find(','));
    }
    // The first letters of the first given name, cut between UTF-8 characters.
    static std::string Nickname(std::string_view given) {
        // At most the first four bytes of the first given name, moved forward past UTF-8
        // continuation bytes. "Joséphine" cuts after "Jos" in the middle of "é", so the cut moves
        // one byte on and gives "José".
        size_t end = std::min<size_t>(4, given.find(' '));
        end = std::min(end, given.size());
        while (end < given.size() && (static_cast<unsigned char>(given[end]) & 0xC0) == 0x80)
            ++end;
        return std::string(given.substr(0, end));
    }

    // The exact form, with a day without a leading zero, such as "5 JAN 2010". PlantBadDate breaks
    // that form by adding a zero.
    std::string ChangeDate() {
        return Num(rng_.Range(1, 28)) + " " + std::string(kMonths[size_t(rng_.Below(12))]) + " " +
               Num(rng_.Range(2001, 2023));
    }
    // Hours from 07 to 22, written as HH:MM:SS.
    std::string Time() {
        return TwoDigits(rng_.Range(7, 22)) + ":" + TwoDigits(rng_.Below(60)) + ":" +
               TwoDigits(rng_.Below(60));
    }
    // 32 hexadecimal capitals drawn from the generator, so they repeat for a seed.
    std::string Uid() {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string uid;
        for (int i = 0; i < 32; ++i)
            uid += kHex[rng_.Below(16)];
        return uid;
    }
    std::string PageText() {
        switch (rng_.Below(5)) {
        case 0:
            return "Vol. " + Num(rng_.Range(1, 12)) + ", p. " + Num(rng_.Range(1, 400)) +
                   ", entry " + Num(rng_.Range(1, 60));
        case 1:
            return "Folio " + Num(rng_.Range(1, 250)) + ", entry " + Num(rng_.Range(1, 40)) +
                   (rng_.Chance(0.5) ? ", left page" : ", right page");
        case 2:
            return "p. " + Num(rng_.Range(1, 600)) + ", no. " + Num(rng_.Range(1, 90));
        case 3:
            return "Film " + Num(rng_.Range(100000, 999999)) + ", item " + Num(rng_.Range(1, 9)) +
                   ", image " + Num(rng_.Range(1, 900));
        default:
            return "Enumeration district " + Num(rng_.Range(1, 300)) + ", sheet " +
                   Num(rng_.Range(1, 60)) + ", line " + Num(rng_.Range(1, 50));
        }
    }

    // The change DATE is flagged as a change date. It can only get the wrong-form fault, never the
    // event-date faults.
    void AddChange(Record& r) {
        r.Add(1, "CHAN", {});
        r.Add(2, "DATE", ChangeDate(), kChanDate);
        if (rng_.Chance(0.8)) r.Add(3, "TIME", Time());
    }

    // The place is flagged as an event place. 4% get a MAP with the place's coordinates.
    void AddPlace(Record& r, int level, const Place& place) {
        r.Add(level, "PLAC", place.name, kEventPlace);
        if (rng_.Chance(0.04)) {
            r.Add(level + 1, "MAP", {});
            r.Add(level + 2, "LATI", place.lati);
            r.Add(level + 2, "LONG", place.longi);
        }
    }

    // Points at one of the defined sources, 1 to sourceCount_. The QUAY value stays within 0–3, so
    // only a planted fault puts it outside.
    void AddCitation(Record& r, int level) {
        r.Add(level, "SOUR", Xref('S', rng_.Range(1, sourceCount_)));
        if (rng_.Chance(0.85)) r.Add(level + 1, "PAGE", PageText());
        if (rng_.Chance(0.5)) r.Add(level + 1, "QUAY", Num(rng_.Range(0, 3)), kQuayLine);
        if (rng_.Chance(0.15)) {
            r.Add(level + 1, "DATA", {});
            r.Add(level + 2, "TEXT", rng_.Pick(kSentences));
        }
    }

    // A note's text on its own line and CONT (new paragraph) and CONC (split word) lines.
    void AddNoteText(Record& r, int level, std::string_view tagOrEmpty) {
        // One paragraph, or two in 30% of notes, each of one to three sentences joined by a space.
        std::string paragraphs[2];
        const int count = rng_.Chance(0.3) ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            const int sentences = rng_.Range(1, 3);
            for (int s = 0; s < sentences; ++s) {
                if (s) paragraphs[i] += ' ';
                paragraphs[i] += rng_.Pick(kSentences);
            }
        }
        bool first = true;
        for (int i = 0; i < count; ++i) {
            std::string_view rest = paragraphs[i];
            bool paragraphStart = true;
            while (!rest.empty()) {
                // A piece longer than 90 bytes is cut at the first position from byte 80 on that
                // falls between two ASCII letters. If there is none, the rest stays whole.
                size_t cut = rest.size();
                if (cut > 90) {
                    // Split inside a word (between two ASCII letters), as CONC wants.
                    cut = 80;
                    while (cut < rest.size() &&
                           !(std::isalpha(static_cast<unsigned char>(rest[cut - 1])) &&
                             std::isalpha(static_cast<unsigned char>(rest[cut]))))
                        ++cut;
                }
                const std::string_view piece = rest.substr(0, cut);
                rest.remove_prefix(cut);
                if (first) {
                    // With a tag, the first piece starts a new flagged line. Without one, it is
                    // added to the line already last in the record, the NOTE record's head or a
                    // TEXT line.
                    if (!tagOrEmpty.empty())
                        r.Add(level, tagOrEmpty, piece, kNoteHead);
                    else
                        r.lines[r.size - 1].text += " " + std::string(piece);
                    first = false;
                } else {
                    // The first piece of a later paragraph goes on a CONT line. Every other piece
                    // goes on a CONC line, which the GEDCOM 7.0 rewrite joins back.
                    r.Add(level + 1, paragraphStart ? "CONT" : "CONC", piece);
                }
                paragraphStart = false;
            }
        }
    }

    // 35% point at one of the defined note records. The rest write the note inline.
    void AddNoteReference(Record& r, int level) {
        if (rng_.Chance(0.35))
            r.Add(level, "NOTE", Xref('N', rng_.Range(1, noteCount_)));
        else
            AddNoteText(r, level, "NOTE");
    }

    // --- link faults, planned before anything is written ------------------------------------
    void PlanLinkFaults() {
        // Nothing is planned without faults or without families.
        if (options_.faults <= 0 || families_.empty()) return;
        // kLinkShare of the faults are one-sided links; files have about 25 lines a person.
        const double wanted = kLinkShare * options_.faults / 100.0 * 25.0 * double(people_.size());
        const double chance = std::min(1.0, wanted / double(families_.size()));
        for (Family& f : families_) {
            if (!rng_.Chance(chance)) continue;
            // Four kinds, equally likely. Kind 1 applies only when the chosen spouse has a single
            // family, and kinds 2 and 3 only when there are children. Otherwise the family gets no
            // fault.
            const int kind = rng_.Below(4);
            int person = -1;
            LinkFault fault = LinkFault::None;
            if (kind == 0) {
                person = rng_.Chance(0.5) ? f.husb : f.wife;
                fault = LinkFault::Fams;
            } else if (kind == 1) {
                person = rng_.Chance(0.5) ? f.husb : f.wife;
                if (P(person).fams.size() == 1) fault = LinkFault::HusbWife;
            } else if (!f.children.empty()) {
                // The eldest child for a missing CHIL line: the reader keeps a child that only
                // its own FAMC names ahead of those the family names, so the children stay in
                // birth order and no ordering message joins the planted one.
                person = kind == 2 ? f.children.front()
                                   : f.children[size_t(rng_.Below(int(f.children.size())))];
                fault = kind == 2 ? LinkFault::Famc : LinkFault::Chil;
            }
            // A person already used by another family's fault is skipped, so neither of their
            // records gets a second fault.
            if (fault == LinkFault::None || P(person).reserved) continue;
            people_[static_cast<size_t>(person)].reserved = true;
            f.fault = fault;
            f.faultPerson = person;
        }
    }

    void AddLinkFault(const Family& f, int fi) {
        static constexpr struct {
            const char* kind;
            const char* code;
            const char* missing;
        } kLinkKinds[] = {{"", "", ""},
                          {"one_sided_fams", "~MFAMS", "lacks the HUSB or WIFE line of"},
                          {"one_sided_husbwife", "~MHUSBWIFE", "is not named by FAMS of"},
                          {"one_sided_famc", "~MFAMC", "lacks the CHIL line of"},
                          {"one_sided_chil", "~MCHIL", "is not named by FAMC of"}};
        // Indexed by the fault's value. Row 0 is for None and is never reached, since WriteFam
        // calls this only for a fault.
        const auto& k = kLinkKinds[static_cast<int>(f.fault)];
        Fault fault;
        fault.kind = k.kind;
        fault.code = k.code;
        fault.ids = Id('F', fi + 1) + " " + Id('I', f.faultPerson + 1);
        fault.text = "FAM " + FamRef(fi) + " " + k.missing + " INDI " + IndiRef(f.faultPerson);
        pending_.push_back(std::move(fault));
    }

    // --- records -----------------------------------------------------------------------------
    // The header; of a GEDCOM 7.0 file with the version first and the extension tag it uses
    // documented, without the 5.5.1 file's FILE, FORM and CHAR lines.
    void WriteHeader() {
        const bool gedcom7 = options_.gedcom7;
        Record& r = record_;
        r.Clear();
        r.Add(0, "HEAD", {});
        if (gedcom7) {
            r.Add(1, "GEDC", {});
            r.Add(2, "VERS", "7.0");
            r.Add(1, "SCHMA", {});
            r.Add(2, "TAG", "_MILT https://example.org/kinlet-generator/military-service");
        }
        r.Add(1, "SOUR", "KINLET_GENERATOR");
        r.Add(2, "VERS", "1.0");
        r.Add(2, "NAME", "Kinlet test-file generator");
        r.Add(2, "CORP", "Kinlet");
        r.Add(1, "DATE", "1 JAN 2024");
        r.Add(2, "TIME", "12:00:00");
        r.Add(1, "SUBM", "@U1@");
        // Only the last part of the output path. It is written as FILE only when it is not empty
        // and at most 90 bytes long.
        std::string file = options_.output;
        if (const size_t slash = file.find_last_of('/'); slash != std::string::npos)
            file.erase(0, slash + 1);
        if (!gedcom7 && !file.empty() && file.size() <= 90) r.Add(1, "FILE", file);
        r.Add(1, "COPR", "Invented test data, free to use");
        if (!gedcom7) {
            r.Add(1, "GEDC", {});
            r.Add(2, "VERS", "5.5.1");
            r.Add(2, "FORM", "LINEAGE-LINKED");
            r.Add(1, "CHAR", "UTF-8");
        }
        r.Add(1, "LANG", "English");
        r.Add(1, "PLAC", {});
        r.Add(2, "FORM", "Town, County, State, Country");
        r.Add(1, "NOTE",
              "Test data made by the Kinlet generator: " + Num(options_.people) +
                  " invented people, seed " + Num(static_cast<long long>(options_.seed)) + ".");
        r.Add(2, "CONT", "Every person, place and source in this file is fictitious.");
        Emit(r);
        WriteSubmitter();
    }

    // In 5.5.1 an at sign inside a value is written doubled.
    void WriteSubmitter() {
        Record& r = record_;
        r.Clear();
        r.Head("@U1@", "SUBM");
        r.Add(1, "NAME", "Kinlet Test Data");
        r.Add(1, "ADDR", "1 Example Street");
        r.Add(2, "CITY", "Springfield");
        r.Add(2, "CTRY", "Nowhere");
        r.Add(1, "EMAIL", "testdata@@example.org");
        r.Add(1, "LANG", "English");
        Emit(r);
    }

    // An event line with its date, place and citation, each when given.
    void AddEvent(Record& r, std::string_view tag, const std::string& date, unsigned dateFlags,
                  const Date& d, const Place* place, double citation) {
        r.Add(1, tag, {});
        if (!date.empty()) {
            Line& line = r.Add(2, "DATE", date, dateFlags);
            line.date = d;
        }
        if (place) AddPlace(r, 2, *place);
        if (rng_.Chance(citation)) AddCitation(r, 2);
    }

    void WriteIndi(int pi) {
        const Person& p = P(pi);
        Record& r = record_;
        r.Clear();
        r.Head(IndiRef(pi), "INDI");
        const std::string given = GivenNames(p);
        const std::string_view surname = Surname(p);
        // The surname stands between slashes after the given names.
        r.Add(1, "NAME", given + " /" + std::string(surname) + "/");
        if (rng_.Chance(0.7)) {
            r.Add(2, "GIVN", given);
            r.Add(2, "SURN", surname);
        }
        if (rng_.Chance(0.03)) r.Add(2, "NICK", Nickname(given));
        // Some wives are also known by their husband's name.
        if (p.sex == 'F' && !p.fams.empty() && rng_.Chance(0.15)) {
            const Person& h = P(F(p.fams.front()).husb);
            r.Add(1, "NAME", given + " /" + std::string(Surname(h)) + "/");
            r.Add(2, "TYPE", "married");
        }
        // 10% of those who died before age 5 get SEX U.
        const bool infant = p.death.y != 0 && p.death.y - p.birth.y < 5;
        r.Add(1, "SEX", infant && rng_.Chance(0.1) ? "U" : std::string(1, p.sex), kSexLine);
        const bool living = p.death.y == 0;
        if (living && rng_.Chance(0.2)) r.Add(1, "RESN", "privacy");

        // Children are born in their family's region, which differs from their own birth region
        // when the family emigrated. Founders and spouses use their own.
        const int birthRegion = p.famc >= 0 ? F(p.famc).region : p.birthRegion;
        const Place& birthPlace = PlaceIn(birthRegion);
        if (rng_.Chance(0.95)) {
            const bool dated = rng_.Chance(0.92);
            AddEvent(r, "BIRT", dated ? OrderedDateText(rng_, p.birth) : std::string(),
                     kOrderedDate, p.birth, rng_.Chance(0.8) ? &birthPlace : nullptr, 0.35);
        }
        if (p.birth.y < 1920 && rng_.Chance(0.35)) {
            Date chr = p.birth;
            // A christening up to seven days after birth, held within day 28.
            chr.d = std::min(28, chr.d + rng_.Range(0, 7));
            AddEvent(r, "CHR", FreeDateText(rng_, chr), kFreeDate, chr,
                     rng_.Chance(0.7) ? &birthPlace : nullptr, 0.2);
            if (rng_.Chance(0.1)) r.Add(2, "RELI", rng_.Pick(kReligions));
        }
        // A rare EVEN with a B.C. estimate.
        if (rng_.Chance(0.0005)) {
            r.Add(1, "EVEN", "Descended from a Roman centurion");
            r.Add(2, "TYPE", "Family legend");
            r.Add(2, "DATE", "EST 753B.C.");
        }
        // Home is the region of the person's last family, or the birth region for the unmarried.
        const int home = p.fams.empty() ? birthRegion : F(p.fams.back()).region;
        const int adultYear = p.birth.y + 20;
        const int lastYear = living ? 2023 : p.death.y;
        const bool adult = lastYear >= adultYear;
        if (adult && home != birthRegion) {
            // Arrival is at least a year after birth and up to three years before the last
            // marriage. The place is one of the first three American places.
            const Date arrival{std::max(p.birth.y + 1, F(p.fams.back()).marr.y - rng_.Range(0, 3)),
                               rng_.Range(1, 12), rng_.Range(1, 28)};
            AddEvent(r, "IMMI", FreeDateText(rng_, arrival), kFreeDate, arrival,
                     &kAmericanPlaces[rng_.Below(3)], 0.3);
        }
        if (adult && rng_.Chance(0.5)) {
            r.Add(1, "OCCU", rng_.Pick(kOccupations));
            if (rng_.Chance(0.35)) {
                const Date from{adultYear, rng_.Range(1, 12), rng_.Range(1, 28)};
                Line& line =
                    r.Add(2, "DATE",
                          PeriodText(rng_, from, std::min(lastYear, adultYear + rng_.Range(5, 30))),
                          kFreeDate);
                line.date = from;
            }
            if (rng_.Chance(0.2)) AddPlace(r, 2, PlaceIn(home));
        }
        if (adult && rng_.Chance(0.05)) {
            r.Add(1, "EDUC", rng_.Pick(kEducation));
            if (rng_.Chance(0.5)) r.Add(2, "DATE", YearText(p.birth.y + rng_.Range(14, 20)));
        }
        if (adult && rng_.Chance(0.4)) {
            r.Add(1, "RESI", {});
            const Date from{rng_.Range(adultYear, std::max(adultYear, lastYear)), rng_.Range(1, 12),
                            rng_.Range(1, 28)};
            Line& line = r.Add(
                2, "DATE", PeriodText(rng_, from, std::min(lastYear, from.y + rng_.Range(2, 15))),
                kFreeDate);
            line.date = from;
            const Place& place = PlaceIn(home);
            if (rng_.Chance(0.3)) {
                r.Add(2, "ADDR", Num(rng_.Range(1, 120)) + " " + std::string(rng_.Pick(kStreets)));
                r.Add(3, "CITY", Town(place.name));
            } else {
                AddPlace(r, 2, place);
            }
        }
        // Census returns of the years ending in 1, from 1801 to 1931.
        for (int year = std::max(1801, (adultYear / 10 + 1) * 10 + 1), found = 0;
             adult && year <= std::min(lastYear, 1931) && found < 3; year += 10) {
            if (!rng_.Chance(0.15)) continue;
            ++found;
            const Date day{year, 4, rng_.Range(1, 28)};
            r.Add(1, "CENS", {});
            r.Add(2, "DATE", ExactText(day), kFreeDate).date = day;
            AddPlace(r, 2, PlaceIn(home));
            AddCitation(r, 2);
        }
        if (adult && p.sex == 'M' && p.birth.y > 1830 && p.birth.y < 1930 && rng_.Chance(0.06)) {
            r.Add(1, "_MILT", rng_.Pick(kRegiments));
            const int from = std::min(lastYear, adultYear);
            r.Add(2, "DATE", "FROM " + YearText(from) + " TO " + YearText(from + rng_.Range(1, 4)));
        }
        if (!living) {
            const Place& deathPlace = PlaceIn(home);
            const bool dated = rng_.Chance(0.85);
            const bool placed = rng_.Chance(0.6);
            const bool cause = rng_.Chance(0.15);
            const bool age = rng_.Chance(0.1);
            const bool cited = rng_.Chance(0.3);
            // A DEAT with no sub-line is written bare or with "Y", even odds.
            if (!dated && !placed && !cause && !age && !cited) {
                // Death known, nothing else: "Y" only stands on a DEAT without sub-lines.
                r.Add(1, "DEAT", rng_.Chance(0.5) ? "Y" : "");
            } else {
                r.Add(1, "DEAT", {});
                // The death date is an ordered form, so its faulty form keeps the death year.
                if (dated) r.Add(2, "DATE", OrderedDateText(rng_, p.death)).date = p.death;
                if (placed) AddPlace(r, 2, deathPlace);
                if (cause) r.Add(2, "CAUS", rng_.Pick(kCauses));
                if (age) r.Add(2, "AGE", Num(p.death.y - p.birth.y) + "y");
                if (cited) AddCitation(r, 2);
            }
            if (rng_.Chance(0.55)) {
                Date buri = p.death;
                // Burial 1–5 days after death, held within day 28.
                buri.d = std::min(28, buri.d + rng_.Range(1, 5));
                AddEvent(r, "BURI", rng_.Chance(0.8) ? FreeDateText(rng_, buri) : std::string(),
                         kFreeDate, buri, rng_.Chance(0.7) ? &deathPlace : nullptr, 0.1);
            }
        }
        const Family* famc = p.famc >= 0 ? &F(p.famc) : nullptr;
        // The person of a one-sided-CHIL fault loses this FAMC line, while the family still names
        // them with CHIL.
        if (famc && !(famc->fault == LinkFault::Chil && famc->faultPerson == pi)) {
            r.Add(1, "FAMC", FamRef(p.famc), kLinkLine);
            if (rng_.Chance(0.03)) r.Add(2, "PEDI", "birth", kLinkLine | kPediLine);
        }
        for (int fi : p.fams) {
            const Family& f = F(fi);
            // The spouse of a one-sided-HUSB/WIFE fault loses the FAMS of that family only.
            if (f.fault == LinkFault::HusbWife && f.faultPerson == pi) continue;
            r.Add(1, "FAMS", FamRef(fi), kLinkLine);
        }
        // An association always points at an earlier person, so the first person never has one.
        if (rng_.Chance(0.01) && pi > 0) {
            r.Add(1, "ASSO", IndiRef(rng_.Below(pi)));
            r.Add(2, "RELA", rng_.Pick(kRelations));
        }
        if (rng_.Chance(0.45)) AddNoteReference(r, 1);
        if (rng_.Chance(0.3)) AddCitation(r, 1);
        // 2% point at an object record. Another 2% of the rest carry an inline object, whose path
        // is built from the person's id.
        if (rng_.Chance(0.02)) {
            r.Add(1, "OBJE", Xref('O', rng_.Range(1, objectCount_)));
        } else if (rng_.Chance(0.02)) {
            r.Add(1, "OBJE", {});
            r.Add(2, "FILE", "photos/" + Id('I', pi + 1) + ".jpg");
            r.Add(3, "FORM", "jpg");
            r.Add(2, "TITL", "Portrait of " + given);
        }
        if (rng_.Chance(0.5)) r.Add(1, "_UID", Uid());
        if (rng_.Chance(0.85)) AddChange(r);
        // A record with a planned link fault gets no line fault.
        FinishRecord(r, p.reserved ? RecordKind::Reserved : RecordKind::Indi);
    }

    void WriteFam(int fi) {
        const Family& f = F(fi);
        Record& r = record_;
        r.Clear();
        r.Head(FamRef(fi), "FAM");
        // The one-sided-FAMS fault leaves out the spouse's HUSB or WIFE line, while that person's
        // FAMS stays.
        if (!(f.fault == LinkFault::Fams && f.faultPerson == f.husb))
            r.Add(1, "HUSB", IndiRef(f.husb), kLinkLine);
        if (!(f.fault == LinkFault::Fams && f.faultPerson == f.wife))
            r.Add(1, "WIFE", IndiRef(f.wife), kLinkLine);
        for (int c : f.children) {
            // The one-sided-FAMC fault leaves out the eldest child's CHIL line, while the child's
            // FAMC stays.
            if (f.fault == LinkFault::Famc && f.faultPerson == c) continue;
            r.Add(1, "CHIL", IndiRef(c), kLinkLine);
        }
        // Strict families always get a dated MARR. The others get MARR in 85 of 100 rolls, a bare
        // "MARR Y" in rolls 85–89, and no marriage for rolls 90–99.
        const int roll = rng_.Below(100);
        if (f.strictMarriage || roll < 85) {
            const Place& place = PlaceIn(f.region);
            // Families of remarried people keep exact dates so that their order is clear.
            const std::string date =
                f.strictMarriage ? ExactText(f.marr) : OrderedDateText(rng_, f.marr);
            // Strict families always keep the date. The others keep it 90% of the time.
            AddEvent(r, "MARR", rng_.Chance(0.9) || f.strictMarriage ? date : std::string(), 0,
                     f.marr, rng_.Chance(0.7) ? &place : nullptr, 0.15);
            if (rng_.Chance(0.02)) {
                r.Add(2, "HUSB", {});
                r.Add(3, "AGE", Num(f.marr.y - P(f.husb).birth.y) + "y");
            }
        } else if (roll < 90) {
            r.Add(1, "MARR", "Y");
        }
        if (rng_.Chance(0.02)) {
            r.Add(1, "DIV", {});
            r.Add(2, "DATE", YearText(f.marr.y + rng_.Range(2, 15)));
        }
        if (rng_.Chance(0.08)) AddNoteReference(r, 1);
        if (rng_.Chance(0.2)) AddCitation(r, 1);
        if (rng_.Chance(0.3)) r.Add(1, "_UID", Uid());
        if (rng_.Chance(0.8)) AddChange(r);
        // The link fault is pending before FinishRecord, and Emit moves it to the list in file
        // order.
        if (f.fault != LinkFault::None) AddLinkFault(f, fi);
        FinishRecord(r, f.fault != LinkFault::None ? RecordKind::Reserved : RecordKind::Fam);
    }

    void WriteNoteRecord(int i) {
        Record& r = record_;
        r.Clear();
        Line& head = r.Head(Xref('N', i + 1), "NOTE");
        // The head is flagged as a note head, so a planted blank CONT can follow it.
        head.flags = kNoteHead;
        // The first piece of the text joins the head line: "0 @N1@ NOTE He was...".
        AddNoteText(r, 0, {});
        if (rng_.Chance(0.1)) AddCitation(r, 1);
        if (rng_.Chance(0.3)) AddChange(r);
        FinishRecord(r, RecordKind::Note);
    }

    void WriteSourceRecord(int i) {
        Record& r = record_;
        r.Clear();
        r.Head(Xref('S', i + 1), "SOUR");
        const int region = rng_.Below(kRegionCount);
        const Place& place = PlaceIn(region);
        const std::string town(Town(place.name));
        // A start year in 1600–1950 on a decade: centuries 16–19 plus 0–5 decades, for example
        // 1840.
        const int from = rng_.Range(16, 19) * 100 + rng_.Range(0, 5) * 10;
        switch (rng_.Below(5)) {
        case 0:
            r.Add(1, "TITL", "Parish register of " + town + ", baptisms, marriages and burials");
            break;
        case 1:
            r.Add(1, "TITL", "Civil registration of " + town);
            break;
        case 2:
            r.Add(1, "TITL", "Census of " + town + ", " + YearText(from + 1));
            break;
        case 3:
            r.Add(1, "TITL",
                  "Family Bible of the " + std::string(rng_.Pick(kRegions[region].surnames)) +
                      " family");
            break;
        default:
            r.Add(1, "TITL",
                  "Church book of " + town + ", " + YearText(from) + "-" + YearText(from + 60));
        }
        if (rng_.Chance(0.7)) r.Add(1, "AUTH", "Parish of " + town);
        if (rng_.Chance(0.4)) r.Add(1, "PUBL", town + ", " + YearText(rng_.Range(1880, 1990)));
        if (rng_.Chance(0.3)) r.Add(1, "ABBR", town + " " + YearText(from));
        if (rng_.Chance(0.8)) {
            r.Add(1, "REPO", Xref('R', rng_.Range(1, repoCount_)));
            if (rng_.Chance(0.6)) {
                r.Add(2, "CALN", "MS " + Num(rng_.Range(100, 9999)));
                if (rng_.Chance(0.5))
                    r.Add(3, "MEDI", rng_.Chance(0.5) ? "book" : "film", kMediLine);
            }
        }
        if (rng_.Chance(0.4)) {
            r.Add(1, "DATA", {});
            r.Add(2, "EVEN", "BIRT, MARR, DEAT");
            r.Add(3, "DATE", "FROM " + YearText(from) + " TO " + YearText(from + 60));
            r.Add(3, "PLAC", place.name);
            r.Add(2, "AGNC", "Parish of " + town);
        }
        if (rng_.Chance(0.2)) {
            r.Add(1, "TEXT", {});
            AddNoteText(r, 1, {});
        }
        if (rng_.Chance(0.2)) AddNoteReference(r, 1);
        if (rng_.Chance(0.5)) AddChange(r);
        FinishRecord(r, RecordKind::Other);
    }

    void WriteRepoRecord(int i) {
        Record& r = record_;
        r.Clear();
        r.Head(Xref('R', i + 1), "REPO");
        const Place& place = PlaceIn(rng_.Below(kRegionCount));
        const std::string town(Town(place.name));
        r.Add(1, "NAME", rng_.Chance(0.5) ? town + " City Archives" : town + " Record Office");
        r.Add(1, "ADDR", Num(rng_.Range(1, 99)) + " " + std::string(rng_.Pick(kStreets)));
        r.Add(2, "CITY", town);
        r.Add(2, "POST", Num(rng_.Range(10000, 99999)));
        r.Add(1, "PHON", "+1 555 " + Num(rng_.Range(1000000, 9999999)));
        r.Add(1, "EMAIL", "archives" + Num(i + 1) + "@@example.org");
        r.Add(1, "WWW", "https://archives" + Num(i + 1) + ".example.org");
        if (rng_.Chance(0.3)) AddNoteReference(r, 1);
        FinishRecord(r, RecordKind::Other);
    }

    void WriteObjectRecord(int i) {
        Record& r = record_;
        r.Clear();
        r.Head(Xref('O', i + 1), "OBJE");
        r.Add(1, "FILE", "photos/family" + Num(i + 1) + ".jpg");
        r.Add(2, "FORM", "jpg");
        // Under FORM, so the GEDCOM 7.0 rewrite turns it into MEDI.
        r.Add(3, "TYPE", "photo");
        r.Add(2, "TITL", "Family group, " + YearText(rng_.Range(1860, 1960)));
        if (rng_.Chance(0.3)) AddNoteReference(r, 1);
        if (rng_.Chance(0.5)) AddChange(r);
        FinishRecord(r, RecordKind::Other);
    }

    // --- line faults ---------------------------------------------------------------------------
    enum class RecordKind { Indi, Fam, Note, Other, Reserved };

    // The chance grows with the record's length. A 30-line record at 1% gets (1 − 0.15) × 0.01 ×
    // 30 = 0.255. At most one line fault is planted in a record.
    void FinishRecord(Record& r, RecordKind kind) {
        if (kind != RecordKind::Reserved && options_.faults > 0 &&
            rng_.Chance((1.0 - kLinkShare) * options_.faults / 100.0 * double(r.size)))
            PlantLineFault(r, kind);
        Emit(r);
    }

    void PlantLineFault(Record& r, RecordKind kind) {
        // The weights add up to 100, in the order of the cases below.
        static constexpr int kWeights[] = {25, 20, 15, 15, 10, 15};
        const int first = rng_.Weighted(kWeights);
        // The first kind comes by weight. If it does not apply to this record, the next kinds are
        // tried in order, wrapping round, until one applies. Unknown tag, no level and missing
        // record always apply.
        for (int k = 0; k < 6; ++k) {
            const int which = (first + k) % 6;
            bool planted = false;
            switch (which) {
            case 0:
                planted = PlantBadDate(r);
                break;
            case 1:
                planted = PlantBadValue(r);
                break;
            case 2:
                planted = PlantUnknownTag(r, kind);
                break;
            case 3:
                planted = PlantLevelJump(r);
                break;
            case 4:
                planted = PlantLineWithoutLevel(r);
                break;
            default:
                planted = PlantMissingRecord(r, kind);
            }
            if (planted) return;
        }
    }

    // Indexes of lines with any of the flags.
    std::vector<size_t>& LinesWith(const Record& r, unsigned flags) {
        candidates_.clear();
        for (size_t i = 0; i < r.size; ++i)
            if (r.lines[i].flags & flags) candidates_.push_back(i);
        return candidates_;
    }
    size_t PickOf(const std::vector<size_t>& items) {
        return items[size_t(rng_.Below(int(items.size())))];
    }

    // Only the index is known here. Emit fills in the line number and the line's final text.
    void Plant(std::string kind, std::string code, size_t at) {
        Fault f;
        f.kind = std::move(kind);
        f.code = std::move(code);
        f.at = static_cast<long long>(at);
        pending_.push_back(std::move(f));
    }

    // Rebuilds the line from its level, tag and value. Only used on lines without a record id.
    static void SetValue(Line& line, std::string_view tag, std::string_view value) {
        line.text = std::to_string(line.level) + " " + std::string(tag);
        if (!value.empty()) line.text += " " + std::string(value);
    }

    // A date the reader cannot read (~MDATINV) or reads only with corrections (~MDATUSE); a
    // change date not of the exact form (~MDATEXINV). Dates keep their year, so dates that
    // order children or families still order them as before.
    bool PlantBadDate(Record& r) {
        const auto& dates = LinesWith(r, kOrderedDate | kFreeDate | kChanDate);
        if (dates.empty()) return false;
        const size_t at = PickOf(dates);
        Line& line = r.lines[at];
        // A change date gets a leading zero on the day, such as "05 JAN 2010", so the form is not
        // the exact one.
        if (line.flags & kChanDate) {
            SetValue(line, "DATE",
                     "0" + Num(rng_.Range(1, 9)) + " " +
                         std::string(kMonths[size_t(rng_.Below(12))]) + " " +
                         Num(rng_.Range(2001, 2023)));
            Plant("bad_date", "~MDATEXINV", at);
            return true;
        }
        const Date d = line.date;
        const std::string y = YearText(d.y);
        const std::string mon(kMonths[d.m - 1]);
        std::string value;
        // 40% of faults are readable with a correction, and the rest not at all.
        bool readable = rng_.Chance(0.4);
        if (readable) {
            switch (rng_.Below(9)) {
            case 0:
                value = "ABOUT " + y;
                break;
            case 1:
                value = "CA " + y;
                break;
            case 2:
                value = "BEFORE " + y;
                break;
            case 3:
                value = "AFTER " + y;
                break;
            case 4:
                // MAY has no long spelling in kFullMonths, so a May date gets "ABT." instead.
                value = d.m == 5 ? "ABT. " + y
                                 : Num(d.d) + " " + std::string(kFullMonths[d.m - 1]) + " " + y;
                break;
            case 5:
                value = mon + " " + Num(d.d) + ", " + y;
                break;
            case 6:
                // A year range with a hyphen, for example "1850-1853".
                value = y + "-" + YearText(d.y + 3);
                break;
            case 7:
                // The day joined to the month without a space, for example "12MAR 1856".
                value = Num(d.d) + mon + " " + y;
                break;
            default:
                value = "ABT. " + y;
            }
        } else {
            switch (rng_.Below(10)) {
            case 0:
                value = "Spring " + y;
                break;
            case 1:
                value = "31 APR " + y;
                break;
            case 2:
                // A day past the end of February: "29 FEB 1900" in the common year 1900, and "30
                // FEB" in a leap year.
                value = (GregorianLeap(d.y) ? "30 FEB " : "29 FEB ") + y;
                break;
            case 3:
                // A range written backwards, with the later year first.
                value = "BET " + YearText(d.y + 5) + " AND " + y;
                break;
            case 4:
                // A dual year that does not follow on: 1850 gives "1850/53".
                value = Num(d.d) + " " + mon + " " + y + "/" + TwoDigits((d.y + 3) % 100);
                break;
            case 5:
                value = "@#DROMAN@ " + Num(d.d) + " " + mon + " " + y;
                break;
            case 6:
                value = "INT " + y;
                break;
            case 7:
                value = "FROM " + y + " UNTIL " + YearText(d.y + 3);
                break;
            case 8:
                value = y + " or " + YearText(d.y + 1);
                break;
            default:
                value = Num(d.d) + " " + mon;
            }
        }
        SetValue(line, "DATE", value);
        Plant("bad_date", readable ? "~MDATUSE" : "~MDATINV", at);
        return true;
    }

    // A value outside its list (~MVALLIST), too long (~MVALLONG), missing (~MMISSVAL), or a
    // place whose parts are not separated by comma and space (~MPLACNAM).
    bool PlantBadValue(Record& r) {
        const auto& lines =
            LinesWith(r, kSexLine | kQuayLine | kEventPlace | kNoteHead | kMediLine | kPediLine);
        if (lines.empty()) return false;
        const size_t at = PickOf(lines);
        Line& line = r.lines[at];
        const unsigned flags = line.flags;
        if (flags & kSexLine) {
            const bool list = rng_.Chance(0.6);
            // The last character is the sex written, M, F or U. The long forms are "male",
            // "female" and "unknown".
            const char sex = line.text.back();
            SetValue(line, "SEX",
                     list         ? "X"
                     : sex == 'F' ? "female"
                     : sex == 'M' ? "male"
                                  : "unknown");
            Plant("bad_value", list ? "~MVALLIST" : "~MVALLONG", at);
        } else if (flags & kQuayLine) {
            SetValue(line, "QUAY", Num(rng_.Range(4, 9)));
            Plant("bad_value", "~MVALLIST", at);
        } else if (flags & kMediLine) {
            SetValue(line, "MEDI", "paper");
            Plant("bad_value", "~MVALLIST", at);
        } else if (flags & kPediLine) {
            SetValue(line, "PEDI", "natural");
            Plant("bad_value", "~MVALLIST", at);
        } else if (flags & kEventPlace) {
            // Every ", " becomes ",": "2 PLAC York, Yorkshire, England" becomes "2 PLAC
            // York,Yorkshire,England".
            std::string& text = line.text;
            std::string squeezed;
            for (size_t i = 0; i < text.size(); ++i) {
                squeezed += text[i];
                if (text[i] == ',' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
            }
            text = std::move(squeezed);
            Plant("bad_value", "~MPLACNAM", at);
        } else {
            // An empty continuation line: a paragraph break written as a blank CONT.
            Line blank;
            // The blank line goes right after the head, one level down, before any CONT or CONC
            // lines already there.
            blank.level = line.level + 1;
            blank.text = std::to_string(blank.level) + " CONT";
            r.Insert(at + 1, std::move(blank));
            Plant("bad_value", "~MMISSVAL", at + 1);
        }
        return true;
    }

    // Positions where a new level-1 line may go: before any level-1 line, or at the end.
    std::vector<size_t>& GroupBoundaries(const Record& r) {
        candidates_.clear();
        for (size_t i = 1; i < r.size; ++i)
            if (r.lines[i].level == 1) candidates_.push_back(i);
        candidates_.push_back(r.size);
        return candidates_;
    }

    // A tag that is not allowed where it stands (~MGEDSTR): a program's own tag without its
    // underscore, or a standard tag in the wrong place.
    bool PlantUnknownTag(Record& r, RecordKind kind) {
        const size_t at = PickOf(GroupBoundaries(r));
        Line line;
        line.level = 1;
        // Persons get all five kinds, while other records get only a stray DATE or PLAC at level
        // 1.
        const int roll = rng_.Below(kind == RecordKind::Indi ? 5 : 2);
        const Date d{rng_.Range(1700, 1950), rng_.Range(1, 12), rng_.Range(1, 28)};
        switch (roll) {
        case 0:
            line.text = "1 DATE " + ExactText(d);
            break;
        case 1:
            line.text = "1 PLAC " + std::string(PlaceIn(rng_.Below(kRegionCount)).name);
            break;
        case 2:
            line.text = "1 MILT " + std::string(rng_.Pick(kRegiments));
            break;
        case 3:
            line.text = "1 AKA " + std::string(rng_.Pick(kEnglishMale)) + " " +
                        std::string(rng_.Pick(kEnglishSurnames));
            break;
        default:
            line.text = "1 CITN " + std::string(rng_.Chance(0.5) ? "American" : "British");
        }
        r.Insert(at, std::move(line));
        Plant("unknown_tag", "~MGEDSTR", at);
        return true;
    }

    // A leaf line at level 2 right under its level-1 line, written one level deeper (~MLEVINC).
    bool PlantLevelJump(Record& r) {
        // Candidates are leaf lines at level 2 of the listed tags, directly under a level-1 line,
        // that are neither link lines nor change dates. Raising one to level 3 makes it skip a
        // level.
        candidates_.clear();
        for (size_t i = 1; i < r.size; ++i) {
            const Line& line = r.lines[i];
            if (line.level != 2 || r.lines[i - 1].level != 1 ||
                (line.flags & (kLinkLine | kChanDate)))
                continue;
            if (i + 1 < r.size && r.lines[i + 1].level > 2) continue;
            const std::string_view tag = r.Tag(i);
            if (tag == "DATE" || tag == "GIVN" || tag == "TYPE" || tag == "CAUS" || tag == "AGE")
                candidates_.push_back(i);
        }
        if (candidates_.empty()) return false;
        const size_t at = PickOf(candidates_);
        Line& line = r.lines[at];
        line.level = 3;
        // Level and text are changed together, keeping the first character equal to the level.
        line.text[0] = '3';
        Plant("level_jump", "~MLEVINC", at);
        return true;
    }

    // A stray text line with no level, as when a note was broken by hand (~MLEVSPAC: in a file
    // of an ordinary program a line without a level is rejected for the missing level).
    bool PlantLineWithoutLevel(Record& r) {
        // The stray line goes at the start of a level-1 group, or at the end of the record. Its
        // level of -1 keeps it out of every later candidate list.
        const size_t at = PickOf(GroupBoundaries(r));
        Line line;
        line.level = -1;
        line.text = std::string(rng_.Pick(kLooseLines));
        r.Insert(at, std::move(line));
        Plant("no_level", "~MLEVSPAC", at);
        return true;
    }

    // A pointer to a note or source that no record defines (~MMISSID, named by its id).
    bool PlantMissingRecord(Record& r, RecordKind kind) {
        // NOTE records always get a pointer to a source, at the end. SOUR, REPO and OBJE records
        // always get a NOTE pointer. Persons and families get either, at even odds.
        const size_t at = kind == RecordKind::Note ? r.size : PickOf(GroupBoundaries(r));
        const bool source =
            kind == RecordKind::Note || (kind != RecordKind::Other && rng_.Chance(0.5));
        // The counter is shared by both kinds, so ids after the defined records never repeat. With
        // 66 sources, a third missing record that points at a source is S69.
        ++missingCount_;
        const std::string id =
            source ? Id('S', sourceCount_ + missingCount_) : Id('N', noteCount_ + missingCount_);
        Line line;
        line.level = 1;
        line.text = std::string("1 ") + (source ? "SOUR" : "NOTE") + " @" + id + "@";
        Fault f;
        f.kind = "missing_record";
        f.code = "~MMISSID";
        f.ids = id;
        f.text = line.text;
        r.Insert(at, std::move(line));
        // A source pointer gets a PAGE line under it, like the citations.
        if (source) {
            Line page;
            page.level = 2;
            page.text = "2 PAGE " + PageText();
            r.Insert(at + 1, std::move(page));
        }
        // The fault has no line index. Its line stays 0 and the log names it by id.
        pending_.push_back(std::move(f));
        return true;
    }

    // The share of planted faults that are one-sided links. The rest are line faults.
    static constexpr double kLinkShare = 0.15;

    const Options& options_;
    std::vector<Person>& people_;
    std::vector<Family>& families_;
    Rng& rng_;
    int noteCount_ = 0;
    int sourceCount_ = 0;
    int repoCount_ = 0;
    int objectCount_ = 0;
    // Missing-record ids made so far, counted upward from the defined counts.
    int missingCount_ = 0;
    std::FILE* out_ = nullptr;
    std::string buffer_;
    long long bytes_ = 0;
    // Lines written so far. It is the base for the line numbers of pending faults.
    long long lineNumber_ = 0;
    Record record_;
    // The candidate list shared by LinesWith, GroupBoundaries and PlantLevelJump.
    std::vector<size_t> candidates_;
    // Faults planted in the record being built, given their line number and text in Emit.
    std::vector<Fault> pending_;
    // All faults in file order, written to the manifest.
    std::vector<Fault> faults_;
    Record converted_; // a record's lines as GEDCOM 7.0 writes them
};

void Usage(std::FILE* to) {
    std::fputs("usage: generate_tool --people N [--seed S] [--faults PCT] [--gedcom7] -o OUT.ged "
               "[--manifest OUT.tsv]\n"
               "  Writes an invented GEDCOM 5.5.1 file of N people (UTF-8, CR LF); the same seed\n"
               "  (default 42) gives the same file. --faults is the percent of faulty lines\n"
               "  (default 1; 0 for a clean file); the manifest lists each planted fault as\n"
               "  kind, code, line, ids, text (see bench/README.md). --gedcom7 writes the file\n"
               "  as the GEDCOM 7.0 standard writes it, without faults.\n",
               to);
}

// The whole text must be the number: "12x" fails, and for the unsigned seed so does a minus sign.
template <class T> bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Any option other than --gedcom7 and --help takes the next argument as its value.
        const bool hasValue = i + 1 < argc;
        if (arg == "-h" || arg == "--help") {
            Usage(stdout);
            return 0;
        }
        if (arg == "--gedcom7") {
            options.gedcom7 = true;
            continue;
        }
        if (!hasValue) {
            Usage(stderr);
            return 2;
        }
        // Consumes the value, so argv[i - 1] is the option and argv[i] its value in the error
        // below.
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--people") {
            // From 1 to 20 million people.
            ok = ParseNumber(value, options.people) && options.people >= 1 &&
                 options.people <= 20'000'000;
        } else if (arg == "--seed") {
            ok = ParseNumber(value, options.seed);
        } else if (arg == "--faults") {
            char* end = nullptr;
            const std::string text(value);
            // The whole text must be read as a number from 0 to 100. For example, "1.5" is
            // accepted and "1.5%" is not.
            options.faults = std::strtod(text.c_str(), &end);
            ok = end && *end == '\0' && options.faults >= 0 && options.faults <= 100;
        } else if (arg == "-o" || arg == "--output") {
            options.output = value;
        } else if (arg == "--manifest") {
            options.manifest = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "generate_tool: bad argument %s %s\n", argv[i - 1], argv[i]);
            Usage(stderr);
            return 2;
        }
    }
    if (options.output.empty()) {
        Usage(stderr);
        return 2;
    }
    // Planted faults are faults of GEDCOM 5.5.1 lines, listed with the 5.5.1 log's messages.
    if (options.gedcom7) options.faults = 0;
    // One stream serves first the population and then the writer, so the same seed and options
    // give the same file byte for byte.
    Rng rng(options.seed);
    Population population(rng, options.people);
    population.Build();
    Writer writer(options, population, rng);
    return writer.Run() ? 0 : 1;
}
