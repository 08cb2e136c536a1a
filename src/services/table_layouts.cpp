#include "table_layouts.h"

namespace vandrel::layouts {

using T = FieldType;

const Layout& tmp() {
    static const Layout l = {{"name", T::Character, 60, 0},
                             {"dataeng", T::Memo, 10, 0},
                             {"data", T::Memo, 10, 0},
                             {"datanoalt", T::Memo, 10, 0}};
    return l;
}

const Layout& tmpldchindi() {
    static const Layout l = {{"name", T::Character, 60, 0}, {"data", T::Memo, 10, 0}};
    return l;
}

const Layout& reg() {
    static const Layout l = {{"mob", T::Character, 10, 0},
                             {"rol", T::Numeric, 12, 0},
                             {"name", T::Character, 50, 0},
                             {"email", T::Character, 60, 0}};
    return l;
}

const Layout& target() {
    static const Layout l = {{"target", T::Numeric, 5, 0}};
    return l;
}

const Layout& smry() {
    // Words are cut from whatever was typed, so they are memos: no typed word is ever shortened.
    static const Layout l = {
        {"no", T::Numeric, 6, 0}, {"right", T::Memo, 10, 0}, {"wrong", T::Memo, 10, 0}, {"per", T::Numeric, 3, 0}};
    return l;
}

const Layout& result() {
    // The smry fields first (the words stay memos, so no saved word is cut), then the stamp of
    // the test. The figure fields hold any text a result panel shows, "Wait Till End Test" too.
    static const Layout l = {{"no", T::Numeric, 6, 0},           {"right", T::Memo, 10, 0},
                             {"wrong", T::Memo, 10, 0},          {"per", T::Numeric, 3, 0},
                             {"name", T::Character, 17, 0},      {"psname", T::Character, 60, 0},
                             {"accureacy", T::Character, 18, 0}, {"gwpm", T::Character, 18, 0},
                             {"nwpm", T::Character, 18, 0},      {"language", T::Character, 7, 0}};
    return l;
}

const Layout& edit1() {
    // The words and the texts built from them are memos, so no word is ever cut; the numbers
    // hold any position in a memo (up to 4 GB); `des` holds "+Half found at" with any row number.
    static const Layout l = {
        {"word", T::Memo, 10, 0},      {"no", T::Numeric, 10, 0},    {"start", T::Numeric, 10, 0},
        {"slen", T::Numeric, 10, 0},   {"mach", T::Memo, 10, 0},     {"start_t", T::Numeric, 10, 0},
        {"slen_t", T::Numeric, 10, 0}, {"found", T::Logical, 1, 0},  {"pos", T::Numeric, 10, 0},
        {"des", T::Character, 30, 0},  {"rem", T::Character, 10, 0}, {"type", T::Memo, 10, 0},
        {"final", T::Memo, 10, 0}};
    return l;
}

const Layout& per() {
    // `set` holds every passage title in full (as `tmp.name`), or a title would never be found again;
    // `networds` keeps six decimals of an unrounded figure, and room for a negative one.
    static const Layout l = {{"set", T::Character, 60, 0},
                             {"time", T::Numeric, 3, 0},
                             {"date", T::Date, 8, 0},
                             {"networds", T::Numeric, 14, 6},
                             {"accu", T::Numeric, 10, 2}};
    return l;
}

}  // namespace vandrel::layouts
