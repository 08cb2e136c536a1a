#pragma once
// The layouts of the program's tables, in one place.
#include "platform/table.h"

namespace vandrel::layouts {

const Layout& tmp();           // name, dataeng, data, datanoalt
const Layout& tmpldchindi();   // name, data
const Layout& reg();           // mob, rol, name, email
const Layout& target();        // target
const Layout& smry();          // no, right, wrong, per
const Layout& result();        // no, right, wrong, per, name, psname, accureacy, gwpm, nwpm, language

} // namespace vandrel::layouts
