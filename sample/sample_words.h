// The words sample boards are made of: names, places, subjects and the
// lines of message texts and file descriptions. Every text is printable
// ASCII, so that the bytes 175 and 176 of a pre-2.06 message text file
// are only ever its line and message ends.
#pragma once

#include <string_view>

namespace xbd::sample::words {

// A first name of at most 5 and a last name of at most 7 characters, with
// an optional middle initial, fit the 15 characters of a user's name.
inline constexpr std::string_view kFirstNames[] = {
    "JOHN",  "MARY", "DAVID", "SUSAN", "MIKE",  "LINDA", "JAMES", "KAREN", "BOB",  "NANCY",
    "TOM",   "LISA", "PAUL",  "DONNA", "MARK",  "CAROL", "STEVE", "RUTH",  "GARY", "SARAH",
    "FRANK", "JOAN", "PETER", "ANNE",  "LARRY", "JANE",  "SCOTT", "DIANE", "ERIC", "KATHY",
    "BRIAN", "AMY",  "KEVIN", "JULIE", "JEFF",  "ALICE", "RON",   "ELLEN", "DAN",  "GAIL",
    "KEN",   "MEG",  "ROY",   "IRENE", "JACK",  "HELEN", "CARL",  "ROSE",
};
inline constexpr std::string_view kLastNames[] = {
    "SMITH",   "JONES",  "BROWN",   "MILLER", "DAVIS",  "WILSON", "MOORE",  "TAYLOR", "ANDREWS", "THOMAS",
    "JACKSON", "WHITE",  "HARRIS",  "MARTIN", "GARCIA", "CLARK",  "LEWIS",  "ROBINS", "WALKER",  "YOUNG",
    "ALLEN",   "KING",   "WRIGHT",  "SCOTT",  "HILL",   "GREEN",  "ADAMS",  "BAKER",  "NELSON",  "CARTER",
    "MILLS",   "PEREZ",  "ROBERTS", "TURNER", "PHELPS", "CAMPOS", "PARKER", "EVANS",  "EDWARDS", "COLLINS",
    "STEWART", "MORRIS", "ROGERS",  "REED",   "COOK",   "MORGAN", "BELL",   "MURPHY",
};

inline constexpr std::string_view kHandles[] = {
    "NIGHTHAWK", "ZEPHYR",  "THE WIZARD", "MODEM MAN", "SPARKY",      "LONE WOLF",
    "CYBERPUNK", "DR. DOS", "BIT BUCKET", "SHADOW",    "CAPTAIN ZAP", "ROADRUNNER",
    "BLUE MOON", "SILICON", "TURBO",      "PHANTOM",   "GHOSTRIDER",  "STARGAZER",
};

inline constexpr std::string_view kCities[] = {
    "SPRINGFIELD", "RIVERSIDE",  "FAIRVIEW", "MADISON", "GEORGETOWN", "CLINTON", "ARLINGTON", "SALEM",
    "FRANKLIN",    "GREENVILLE", "BRISTOL",  "DOVER",   "ASHLAND",    "MILFORD", "OXFORD",    "BURLINGTON",
};
inline constexpr std::string_view kStates[] = {"IL", "OH", "WI", "MI", "IN", "IA", "MN", "MO"};
inline constexpr std::string_view kStreets[] = {
    "OAK ST", "MAPLE AVE", "ELM ST", "MAIN ST", "PARK RD", "LAKE DR", "HILL ST", "PINE CT",
};

inline constexpr std::string_view kAreaNames[] = {
    "General Discussion", "Sysop Feedback",  "Technical Help",
    "For Sale / Wanted",  "Programming",     "Games Talk",
    "Modems and Comms",   "Hardware",        "Music",
    "Movies and TV",      "Sports",          "Politics",
    "Amateur Radio",      "Science Fiction", "Cooking",
    "Local Events",
};
// The base names of the areas' .HDR and .MSG files, in the order above.
inline constexpr std::string_view kAreaFiles[] = {
    "GENERAL", "SYSOP",  "TECH",   "FORSALE",  "PROGRAM",  "GAMES", "COMMS",   "HARDWARE",
    "MUSIC",   "MOVIES", "SPORTS", "POLITICS", "HAMRADIO", "SCIFI", "COOKING", "LOCAL",
};
inline constexpr std::string_view kAreaLines[] = {
    "Open to all callers.",        "Please keep it friendly.", "No commercial ads, please.",
    "Echoed to the regional net.", "Questions and answers.",   "Read the bulletins first.",
};

inline constexpr std::string_view kSubjects[] = {
    "Welcome aboard",     "New modem",         "Need help with DOS", "Door game scores",
    "Looking for a disk", "Board down Sunday", "Upload ratio",       "Meeting on Friday",
    "2400 or 9600?",      "Virus warning",     "New files online",   "Thanks!",
    "Printer for sale",   "Best text editor",  "Pascal question",    "Weekend plans",
};
inline constexpr std::string_view kTextLines[] = {
    "Hi all, just checking in.", "Does anyone know the answer?", "Thanks for the help.",
    "See you on the board.",     "I will upload it tonight.",    "Works fine here.",
    "Try a lower baud rate.",    "Sounds good to me.",           "Call me after six.",
    "The sysop fixed it.",       "Anyone up for a game?",        "Check the new files.",
};

// File sections: a name, a directory below FILES\ and the prefix of its
// transfer section files. TIME and FREE sections live in directories whose
// names the board reads as "time limited" and "free" (\TIME, \FREE).
struct SectionKind {
  std::string_view name;
  std::string_view dir;     // below FILES\ .
  std::string_view prefix;  // at most 4 characters, then 4 digits
};
inline constexpr SectionKind kSectionKinds[] = {
    {"Games", "GAMES", "GAME"},         {"Utilities", "UTIL", "UTIL"},
    {"Communications", "COMM", "COMM"}, {"Time Limited Uploads", "TIME", "TIME"},
    {"Graphics", "GFX", "GFX"},         {"Free Downloads", "FREE", "FREE"},
    {"Business", "BUSINESS", "BUSI"},   {"Programming", "PROG", "PROG"},
};
inline constexpr std::string_view kFileBases[] = {
    "DOOM12", "PKZ204G", "TELIX322", "QMODEM",  "LHA213", "WOLF3D", "VPIC60", "ARJ241",
    "TETRIS", "SCAN99",  "EDIT22",   "TPASCAL", "CHESS",  "BANNER", "XTREE",  "PRINTQ",
};
inline constexpr std::string_view kFileExtensions[] = {"ZIP", "ARJ", "LZH", "EXE", "TXT"};
inline constexpr std::string_view kFileLines[] = {
    "Shareware version, register for more.",
    "The latest release.",
    "Works with any Hayes modem.",
    "Needs 640K and EGA.",
    "Small and fast.",
    "Includes the source code.",
    "Freeware from the author.",
    "Docs in the archive.",
};

}  // namespace xbd::sample::words
