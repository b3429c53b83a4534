// The window's layout is fixed, in pixels, for a 12-pixel font. Whatever font
// the system resolves for it (Noto Sans CJK on Linux, YaHei UI or SimSun on
// Windows, or what Wine finds for them), every caption, button text and column
// header must fit its control whole: a cut caption is a control the user
// cannot read.
#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#ifndef Q_MOC_RUN
#include "shell/flat_skin.h"
#include "window_fixture.h"
#endif

namespace cadenzo::testing {
namespace {

// Room a control keeps around its text: its frame, and a pixel of air.
constexpr int kButtonMargin = 2 * 2 + 2;
constexpr int kEditBoxMargin = 2 * 1 + 2;
constexpr int kHeaderMargin = 2 * 3;

struct Fit {
  QString control;
  QString text;
  int needed;  // width
  int room;
  int neededTall;  // height
  int roomTall;
};

QList<Fit> Fits(QWidget& window) {
  QList<Fit> fits;
  // Qt's own parts without a text (a list's corner button) have nothing to fit.
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    const QFontMetrics metrics(button->font());
    fits.append({button->objectName(), button->text(),
                 metrics.horizontalAdvance(button->text()) + kButtonMargin, button->width(),
                 metrics.height(), button->height() - 2});
  }
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    if (box->text().isEmpty()) continue;
    const QFontMetrics metrics(box->font());
    fits.append({box->objectName(), box->text(),
                 metrics.horizontalAdvance(box->text()) + kEditBoxMargin, box->width(),
                 metrics.height(), box->height() - 2});
  }
  for (QGroupBox* area : window.findChildren<QGroupBox*>()) {
    const QFontMetrics metrics(area->font());
    fits.append({area->objectName(), area->title(), metrics.horizontalAdvance(area->title()),
                 area->width(), metrics.height(), area->height()});
  }
  for (QTableView* list : window.findChildren<QTableView*>()) {
    QHeaderView* header = list->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < header->count(); ++column) {
      if (header->sectionSize(column) == 0) continue;  // a hidden column
      const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
      fits.append({list->objectName(), caption, metrics.horizontalAdvance(caption) + kHeaderMargin,
                   header->sectionSize(column), metrics.height(), header->height()});
    }
  }
  return fits;
}

class LayoutFitsTest : public QObject {
  Q_OBJECT

 private slots:
  void asksForTheSystemsChineseFonts() {
    const WindowFixture fixture;
    const QStringList families = QApplication::font().families();
#ifdef Q_OS_WIN
    QCOMPARE(families,
             QStringList({QStringLiteral("Microsoft YaHei UI"), QStringLiteral("SimSun")}));
#else
    QCOMPARE(families, QStringList({QStringLiteral("Noto Sans CJK SC")}));
#endif
    QCOMPARE(QApplication::font().pixelSize(), 12);
  }

  void everyTextFitsItsControl() {
    WindowFixture fixture;
    qInfo("resolved font: %s", qPrintable(QFontInfo(QApplication::font()).family()));
    const QList<Fit> fits = Fits(fixture.Window());
    QVERIFY(fits.size() >= 10);
    for (const Fit& fit : fits) {
      const QString where = fit.control + QStringLiteral(" \"") + fit.text + QStringLiteral("\"");
      QVERIFY2(
          fit.needed <= fit.room,
          qPrintable(where + QStringLiteral(" needs %1 px, has %2").arg(fit.needed).arg(fit.room)));
      QVERIFY2(
          fit.neededTall <= fit.roomTall,
          qPrintable(
              where +
              QStringLiteral(" needs %1 px high, has %2").arg(fit.neededTall).arg(fit.roomTall)));
    }
  }
};

}  // namespace
}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::LayoutFitsTest)
#include "layout_fits_test.moc"
