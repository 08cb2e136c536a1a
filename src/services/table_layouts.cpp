#include "table_layouts.h"

namespace vandrel::layouts {

using T = FieldType;

const Layout& tmp() {
    static const Layout l = {{"name", T::Character, 60, 0},
                             {"dataeng", T::Memo, 4, 0},
                             {"data", T::Memo, 4, 0},
                             {"datanoalt", T::Memo, 4, 0}};
    return l;
}

const Layout& tmpldchindi() {
    static const Layout l = {{"name", T::Character, 60, 0}, {"data", T::Memo, 4, 0}};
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
    static const Layout l = {{"no", T::Numeric, 6, 0},
                             {"right", T::Memo, 4, 0},
                             {"wrong", T::Memo, 4, 0},
                             {"per", T::Numeric, 3, 0}};
    return l;
}

const Layout& result() {
    // The smry fields first (the words stay memos, so no saved word is cut), then the stamp of
    // the test. The figure fields hold any text a result panel shows, "Wait Till End Test" too.
    static const Layout l = {{"no", T::Numeric, 6, 0},
                             {"right", T::Memo, 4, 0},
                             {"wrong", T::Memo, 4, 0},
                             {"per", T::Numeric, 3, 0},
                             {"name", T::Character, 17, 0},
                             {"psname", T::Character, 60, 0},
                             {"accureacy", T::Character, 18, 0},
                             {"gwpm", T::Character, 18, 0},
                             {"nwpm", T::Character, 18, 0},
                             {"language", T::Character, 7, 0}};
    return l;
}

} // namespace vandrel::layouts
