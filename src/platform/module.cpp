#include "module.h"

#include <QLibrary>
#include <QString>

namespace vandrel {

void* moduleEntry(const std::filesystem::path& folder, const char* name, const char* symbol) {
    QLibrary library(QString::fromStdString((folder / name).string()));
    // QLibrary objects share one loaded library; without unload() it stays for the program's life.
    return reinterpret_cast<void*>(library.resolve(symbol));
}

}  // namespace vandrel
