#pragma once
#include <string>

namespace vandrel {

// The web service's host: VANDREL_SERVICE_HOST when set, else the build's setting.
std::string serviceHost();

}  // namespace vandrel
