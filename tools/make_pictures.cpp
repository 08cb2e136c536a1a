// vandrel_make_pictures <program dir>: draws every picture the screens name into the program folder.
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "lib/pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vandrel_make_pictures <program dir>\n");
        return 2;
    }
    // Drawing text needs the font machinery of a GUI application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const std::filesystem::path folder = argv[1];
    int failures = 0;
    for (const auto& picture : vandrel::pictures::allPictures()) {
        // Earlier builds wrote "site back\submitpng.png" as one file whose name holds the backslash.
        if (picture.file.find('\\') != std::string::npos) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(folder / picture.file, ec))
                std::filesystem::remove(folder / picture.file, ec);
        }
        std::string error;
        if (!vandrel::pictures::writePicture(picture, folder, error)) {
            std::fprintf(stderr, "vandrel_make_pictures: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
