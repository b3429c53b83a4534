// The html that cadenzo-get writes is the window's export of the same list,
// byte for byte: the window and the program run against one catalogue site.
#include <QTest>
#include <filesystem>
#include <fstream>

// moc cannot read the Chinese names of the controls, and needs none of these.
#ifndef Q_MOC_RUN
#include "program_run.h"
#include "shell/catalogue_window.h"
#include "support/scratch_folder.h"
#endif

namespace cadenzo::testing {

class WindowExportTest : public QObject {
  Q_OBJECT

 private slots:
  void htmlIsTheWindowsExport() {
    CatalogueWindow window;
    // A singer with repeated titles, a title over two lines and a song
    // without an address; one named in Hangul; an album of each.
    for (const QString& keyword : {QStringLiteral("沈"), QStringLiteral("별")}) {
      window.Fixture().SearchByEnter(keyword);
      QVERIFY(window.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有歌曲")));
      window.ClickExport(u"按钮所有歌曲");
      QVERIFY(window.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有专辑")));
      QVERIFY(window.Choose(u"超级列表框2", 0, QStringLiteral("获取单张专辑地址")));
      window.ClickExport(u"按钮专辑歌曲");
    }

    const ScratchFolder folder("cadenzo-get-html");
    const std::filesystem::path& exports = window.Fixture().ProgramDir();
    std::ofstream(folder / "albums.txt", std::ios::binary)
        << reinterpret_cast<const char*>(u8"3101\t夜航船\n3401\t별의 노래\n");
    const std::string root = window.Site().root;
    const ProgramRun songs = RunCadenzoGet(
        root, {"songs", "1001", "1004", "--index", (exports / u8"歌手ID.txt").string()},
        folder.Path());
    QCOMPARE(songs.status, 0);
    const ProgramRun albums = RunCadenzoGet(root, {"album", "--from", "albums.txt"}, folder.Path());
    QCOMPARE(albums.status, 0);

    for (const std::u8string name :
         {u8"沈星遥.html", u8"한별.html", u8"夜航船.html", u8"별의 노래.html"}) {
      const std::string written = FileBytes(exports / name);
      QVERIFY2(!written.empty(), reinterpret_cast<const char*>(name.c_str()));
      QCOMPARE(FileBytes(folder / name), written);
    }
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::WindowExportTest)
#include "window_export_test.moc"
