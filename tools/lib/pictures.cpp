#include "pictures.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>

namespace vandrel::pictures {

const Registry& allPictures() {
    static const Registry registry = [] {
        Registry r;
        addMenuPictures(r);
        addTypingPictures(r);
        addChartPictures(r);
        addRulesPictures(r);
        addGamesPictures(r);
        return r;
    }();
    return registry;
}

bool writePicture(const Picture& picture, const std::filesystem::path& folder, std::string& error) {
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        picture.draw(painter, picture.size);
    }
    const QString path = QString::fromStdString((folder / picture.file).string());
    QImageWriter writer(path);
    if (!writer.write(image)) {
        error = picture.file + ": " + writer.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace vandrel::pictures
