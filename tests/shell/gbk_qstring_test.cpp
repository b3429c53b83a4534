/*
 * Checks GbkToQString and QStringToGbk against a table of GBK byte strings paired with the text
 * each must read as. Every row runs in both directions, so each pair must convert exactly, both
 * ways. A separate case gives the encoding side a lone surrogate.
 */
#include "shell/gbk_qstring.h"

#include <QTest>

namespace cadenzo::testing {

// The GB18030 four-byte forms are those of its mapping table (glibc's iconv).
class GbkQStringTest : public QObject {
  Q_OBJECT

 private slots:
  void crossesBothWays_data() {
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("abc") << QStringLiteral("abc");
    QTest::newRow("gbk") << QByteArray("\xD6\xD0\xCE\xC4") << QStringLiteral("中文");
    QTest::newRow("euro sign, GBK's single byte") << QByteArray("\x80") << QStringLiteral("€");
    // Two four-byte sequences in a row, one for each character: eight bytes give two characters.
    QTest::newRow("hangul") << QByteArray("\x83\x36\x84\x33\x83\x31\x84\x37")
                            << QStringLiteral("한별");
    QTest::newRow("emoji") << QByteArray("\x94\x39\xFC\x36") << QStringLiteral("😀");
    QTest::newRow("cjk extension b")
        << QByteArray("\x95\x32\x82\x36") << QString::fromUcs4(U"\U00020000");
    // Single-byte digits sit between a four-byte form and a two-byte form. Decoding must pick up
    // the next character cleanly after each multibyte form.
    QTest::newRow("digits beside four-byte forms") << QByteArray(
                                                          "1\x82\x37\xCF\x35"
                                                          "2\xD6\xD0"
                                                          "3")
                                                   << QStringLiteral("1가2中3");
    // Codes GBK reads as private-use characters, shown as GB18030 reads them.
    QTest::newRow("m with acute") << QByteArray("\xA8\xBC") << QStringLiteral("ḿ");
    QTest::newRow("ideographic description mark")
        << QByteArray("\xA9\x8A") << QString(QChar(u'\u2FF0'));
    QTest::newRow("radical") << QByteArray("\xFE\x50") << QString(QChar(u'\u2E81'));
    // The same code would read as the euro sign under a different table. Here it must stay the
    // private-use character, both when decoding and when encoding.
    QTest::newRow("GB18030's euro sign stays private use")
        << QByteArray("\xA2\xE3") << QString(QChar(u'\uE76C'));
  }
  void crossesBothWays() {
    QFETCH(QByteArray, gbk);
    QFETCH(QString, text);
    // GbkToQString takes a std::string and QStringToGbk returns one, hence the std conversions on
    // both sides of the comparison.
    QCOMPARE(GbkToQString(gbk.toStdString()), text);
    QCOMPARE(QByteArray::fromStdString(QStringToGbk(text)), gbk);
  }

  void unpairedSurrogateBecomesQuestionMark() {
    // A high surrogate with no low surrogate after it, followed by 'a'. Only the broken unit may
    // become '?', and the 'a' after it must survive.
    const QString text = QString(QChar(0xD800)) + u'a';
    QCOMPARE(QStringToGbk(text), Text("?a"));
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::GbkQStringTest)
#include "gbk_qstring_test.moc"
