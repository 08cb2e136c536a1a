/*
 * Collects the groups' pictures into one registry and renders a single entry to an image file. The
 * entry's drawer paints into an in-memory image, which is encoded only after painting has ended.
 * The font lookup is there for drawers that paint Hindi signs.
 */
#include "pictures.h"

#include <QFontDatabase>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include "platform/program_files.h"

namespace vandrel::pictures {

const Registry& allPictures() {
    // Filled on the first call and then kept, so the returned reference stays valid; entries keep
    // the order of the add calls.
    static const Registry registry = [] {
        Registry r;
        addMenuPictures(r);
        addTypingPictures(r);
        addLearningPictures(r);
        addChartPictures(r);
        addRulesPictures(r);
        addGamesPictures(r);
        return r;
    }();
    return registry;
}

QString devanagariFamily() {
    const QStringList installed = QFontDatabase::families(QFontDatabase::Devanagari);
    for (const char* preferred : {"Lohit Devanagari", "Noto Sans Devanagari", "Noto Serif Devanagari"})
        if (installed.contains(QString::fromLatin1(preferred))) return QString::fromLatin1(preferred);
    return installed.isEmpty() ? QString() : installed.first();
}

bool writePicture(const Picture& picture, const std::filesystem::path& folder, std::string& error) {
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        picture.draw(painter, picture.size);
    }
    const std::filesystem::path file = programFile(folder, picture.file);
    std::error_code ec;
    // A failure here does not throw; the write below then fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    const QString path = QString::fromStdString(file.string());
    QImageWriter writer(path);
    if (!writer.write(image)) {
        error = picture.file + ": " + writer.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace vandrel::pictures
