#pragma once
// The layouts of the program's tables, in one place.
#include "platform/table.h"

namespace vandrel::layouts {

const Layout& tmp();          // name, dataeng, data, datanoalt
const Layout& tmpldchindi();  // name, data
const Layout& reg();          // mob, rol, name, email
const Layout& target();       // target
const Layout& smry();         // no, right, wrong, per
const Layout& result();       // no, right, wrong, per, name, psname, accureacy, gwpm, nwpm, language
// The exam screens' word-alignment work table (and `finalfile`, which has its fields):
// word, no, start, slen, mach, start_t, slen_t, found, pos, des, rem, type, final
const Layout& edit1();
// The practice histories of the learning screens (`per`, `perhindi`): set, time, date, networds, accu
const Layout& per();

}  // namespace vandrel::layouts
