/*
 * The environment is read again on each call, and an empty variable counts the same as an unset
 * one.
 */
#include "service_host.h"

#include <cstdlib>

#ifndef VANDREL_DEFAULT_SERVICE_HOST
#define VANDREL_DEFAULT_SERVICE_HOST "localhost"
#endif

namespace vandrel {

std::string serviceHost() {
    const char* env = std::getenv("VANDREL_SERVICE_HOST");
    if (env && *env) return env;
    return VANDREL_DEFAULT_SERVICE_HOST;
}

}  // namespace vandrel
