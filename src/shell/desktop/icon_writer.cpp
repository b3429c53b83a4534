// Writes the program's own icon, as the window draws it, for the desktop:
//   cadenzo-icon-writer FILE.png SIZE        one picture, for Linux desktops
//   cadenzo-icon-writer FILE.ico SIZE...     all sizes in one Windows icon
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/tray_icon.h"

namespace {

void Append16(QByteArray& out, quint16 value) {
  const quint16 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void Append32(QByteArray& out, quint32 value) {
  const quint32 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// A picture as an icon file holds it: the largest as PNG, the small ones as
// the 32-bit bitmaps every part of Windows reads (a header, the rows from the
// bottom up, and a transparency mask that the alpha channel overrules).
QByteArray IconImage(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  QByteArray out;
  if (image.width() >= 256) {
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
  }
  const int size = image.width();
  const int maskRowBytes = ((size + 31) / 32) * 4;
  Append32(out, 40);
  Append32(out, static_cast<quint32>(size));
  Append32(out, static_cast<quint32>(2 * size));  // the picture and its mask
  Append16(out, 1);
  Append16(out, 32);
  Append32(out, 0);
  Append32(out, static_cast<quint32>(size * size * 4 + size * maskRowBytes));
  for (int i = 0; i < 4; ++i) Append32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) Append32(out, image.pixel(x, y));
  }
  out.append(size * maskRowBytes, '\0');
  return out;
}

bool WriteIcon(const QString& file, const std::vector<int>& sizes) {
  std::vector<QByteArray> images;
  for (const int size : sizes) images.push_back(IconImage(cadenzo::ProgramIconPicture(size)));
  QByteArray out;
  Append16(out, 0);
  Append16(out, 1);  // an icon, not a cursor
  Append16(out, static_cast<quint16>(sizes.size()));
  quint32 offset = static_cast<quint32>(6 + 16 * sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const char side = static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 stands for 256
    out.append(side).append(side).append('\0').append('\0');
    Append16(out, 1);
    Append16(out, 32);
    Append32(out, static_cast<quint32>(images[i].size()));
    Append32(out, offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images) out.append(image);
  QFile icon(file);
  return icon.open(QIODevice::WriteOnly) && icon.write(out) == out.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: cadenzo-icon-writer FILE.png SIZE | FILE.ico SIZE...\n", stderr);
    return 2;
  }
  QGuiApplication application(argc, argv);
  const QString file = QCoreApplication::arguments().at(1);
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  bool written = false;
  if (file.endsWith(QStringLiteral(".ico"))) {
    written = WriteIcon(file, sizes);
  } else if (sizes.size() == 1) {
    const QPixmap picture = cadenzo::ProgramIconPicture(sizes[0]);
    written = picture.width() == sizes[0] && picture.save(file, "PNG");
  }
  if (!written) {
    std::fprintf(stderr, "cadenzo-icon-writer: cannot write the icon to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
