/*
 * Tests the 203-byte configuration record and everything around it. The checks cover its byte
 * layout and round trip through parseConfig, the refusal of malformed bytes, and the decision at
 * close about whether to write and what to store. They also cover the single-byte or UTF-8 form of
 * the stored file name, and writing and reading the record on disk. Expected bytes are built by
 * hand with record(), so layout changes show up as byte mismatches. ConfigFile gives each test its
 * own temporary folder.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using shell::ConfigRecord;

// Byte 0 holds hints, byte 1 the language and byte 2 the name length; the name starts at byte 3.
// Three header bytes plus 200 name bytes make 203. Passing length lets a test store a length byte
// that disagrees with the name. left() trims the result back to the record size.
QByteArray record(std::uint8_t hints, std::uint8_t language, const QByteArray& name, int length = -1) {
  QByteArray b(shell::configRecordSize, '\0');
  b[0] = static_cast<char>(hints);
  b[1] = static_cast<char>(language);
  b[2] = static_cast<char>(length < 0 ? name.size() : length);
  b.replace(3, name.size(), name);
  return b.left(shell::configRecordSize);
}

TEST(ConfigRecord, LayoutAndRoundTrip) {
  ConfigRecord r;
  r.hints = 1;
  r.language = 3;
  // \xF1 is the single-byte ñ, stored as that one byte.
  r.name = "lingue/espa\xF1ol.lng";
  const QByteArray bytes = r.toBytes();
  ASSERT_EQ(bytes.size(), 203);
  EXPECT_EQ(bytes, record(1, 3, "lingue/espa\xF1ol.lng"));

  const auto back = shell::parseConfig(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->hints, 1);
  EXPECT_EQ(back->language, 3);
  EXPECT_EQ(back->name, r.name);
  EXPECT_EQ(back->toBytes(), bytes);

  // The full 200 characters fit; a longer name is cut to them.
  r.name = QByteArray(250, 'n');
  // A 250-byte name is stored as its first 200 bytes, with 200 in the length byte.
  EXPECT_EQ(r.toBytes(), record(1, 3, QByteArray(200, 'n')));

  // Bytes past the length carry no meaning.
  QByteArray stale = record(0, 1, "ab");
  stale.replace(5, 4, "junk");
  const auto parsed = shell::parseConfig(stale);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->name, QByteArray("ab"));
}

// Sizes other than exactly 203 bytes are refused, including two records back to back. So are hints
// of 2, language values of 7 and above, and name lengths over 200. A 200-byte name, languages 4
// and 6, and all-zero bytes are accepted.
TEST(ConfigRecord, HostileFilesFallBackToDefaults) {
  struct Case {
    const char* what;
    QByteArray bytes;
    bool usable;
  };
  const Case cases[] = {
      {"empty", QByteArray(), false},
      {"202 bytes", record(1, 0, "x").left(202), false},
      {"204 bytes", record(1, 0, "x") + '\0', false},
      {"two records", record(1, 0, "x") + record(1, 0, "x"), false},
      {"hints 2", record(2, 0, ""), false},
      {"language 7", record(0, 7, ""), false},
      {"language 9", record(0, 9, ""), false},
      {"language 255", record(0, 255, ""), false},
      {"name length 201", record(0, 3, QByteArray(200, 'a'), 201), false},
      {"name length 250", record(0, 3, "a.lng", 250), false},
      {"name length 200", record(0, 3, QByteArray(200, 'a')), true},
      {"Spanish locale kept", record(1, 4, ""), true},
      {"German locale kept", record(1, 6, ""), true},
      {"zeros", QByteArray(203, '\0'), true},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::parseConfig(c.bytes).has_value(), c.usable) << c.what;
}

// The saved record has hints 0, language 2 and name "old.lng". With the default box unchecked,
// only the hints flag follows the dialog, and a write happens only when it differs. With the box
// checked, the chosen language is written. The file name is kept only for language 3, encoded and
// cut to 200 bytes; otherwise it is emptied.
TEST(ConfigRecord, CloseDecisionTable) {
  ConfigRecord saved;
  saved.hints = 0;
  saved.language = 2;
  saved.name = "old.lng";
  // 230 'x' characters plus ".lng" make 234, so the stored name keeps the first 200 bytes, all
  // 'x'.
  const QString longName = QString(230, QLatin1Char('x')) + QStringLiteral(".lng");
  struct Case {
    const char* what;
    bool defaultChecked;
    bool hints;
    std::uint8_t language;
    QString file;
    bool write;
    std::uint8_t storedHints;
    std::uint8_t storedLanguage;
    QByteArray storedName;
  };
  const Case cases[] = {
      {"nothing changed", false, false, 0, "x.lng", false, 0, 2, "old.lng"},
      {"hints switched on", false, true, 0, "x.lng", true, 1, 2, "old.lng"},
      {"default language, same hints", true, false, 0, "x.lng", true, 0, 0, ""},
      {"default loaded language", true, true, 3, "sub/de.lng", true, 1, 3, "sub/de.lng"},
      {"default loaded language, long name", true, false, 3, longName, true, 0, 3, QByteArray(200, 'x')},
      {"default, accented name", true, false, 3, QString::fromUtf8("portugu\xC3\xAAs.lng"), true, 0, 3,
       "portugu\xEAs.lng"},
  };
  for (const auto& c : cases) {
    const auto d = shell::decideConfigAtClose(saved, c.defaultChecked, c.hints, c.language, c.file);
    EXPECT_EQ(d.write, c.write) << c.what;
    EXPECT_EQ(d.record.hints, c.storedHints) << c.what;
    EXPECT_EQ(d.record.language, c.storedLanguage) << c.what;
    EXPECT_EQ(d.record.name, c.storedName) << c.what;
  }
}

// Names whose characters all have a Windows-1252 byte are stored in that form, such as ñ as F1 and
// € as 80. Other names are kept as UTF-8. decodeFileName maps either form back to the same
// QString.
TEST(ConfigRecord, FileNamesStayReadable) {
  struct Case {
    const char* name;  // UTF-8
    QByteArray stored;
  };
  const Case cases[] = {
      {"deutsch.lng", "deutsch.lng"},
      {"espa\xC3\xB1ol.lng", "espa\xF1ol.lng"},
      {"\xE2\x82\xAC.lng", "\x80.lng"},
      // Letters without a Windows-1252 byte are kept as UTF-8.
      {"\xD1\x80\xD1\x83\xD1\x81.lng", "\xD1\x80\xD1\x83\xD1\x81.lng"},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(shell::encodeFileName(name), c.stored) << c.name;
    EXPECT_EQ(shell::decodeFileName(c.stored), name) << c.name;
  }
  // A long UTF-8 name is cut before a whole character.
  const QString cyrillic = QString(150, QChar(0x0436));
  const QByteArray cut = shell::encodeFileName(cyrillic);
  EXPECT_EQ(cut.size(), 200);
  EXPECT_EQ(shell::decodeFileName(cut), QString(100, QChar(0x0436)));
  const QByteArray odd = shell::encodeFileName(QStringLiteral("a") + cyrillic);
  EXPECT_EQ(odd.size(), 199);
}

// Each test gets a fresh temporary folder. path() resolves a name inside it and defaults to the
// configuration file's own name.
class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString path(const QString& name = QString::fromLatin1(shell::configFileName)) const {
    return dir_.filePath(name);
  }
  QTemporaryDir dir_;
};

// Reading a missing file gives nothing. After writeConfig, the file holds exactly toBytes(). A
// 1000-byte file is refused on read, and writeConfig overwrites it back down to 203 bytes.
TEST_F(ConfigFile, WriteThenReadGivesTheSameBytes) {
  EXPECT_FALSE(shell::readConfig(path()).has_value());  // missing
  ConfigRecord r;
  r.hints = 1;
  r.language = 3;
  r.name = "espa\xF1ol.lng";
  ASSERT_TRUE(shell::writeConfig(r, path()));
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), r.toBytes());
  f.close();
  const auto back = shell::readConfig(path());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->toBytes(), r.toBytes());

  // Rewriting a longer file truncates it to one record.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(1000, '\1'));
  f.close();
  EXPECT_FALSE(shell::readConfig(path()).has_value());
  ASSERT_TRUE(shell::writeConfig(r, path()));
  EXPECT_EQ(QFile(path()).size(), 203);
}

// Writing into a folder that does not exist returns false and prints a message that names the file
// on standard error.
TEST_F(ConfigFile, WriteFailureIsReportedOnStandardError) {
  ConfigRecord r;
  ::testing::internal::CaptureStderr();
  const bool ok = shell::writeConfig(r, path(QStringLiteral("no-such-folder/Orbivista.cfg")));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ok);
  EXPECT_NE(err.find("Orbivista.cfg"), std::string::npos) << err;

  // A folder in the record's place can be neither read nor written.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QString::fromLatin1(shell::configFileName)));
  EXPECT_FALSE(shell::readConfig(path()).has_value());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(shell::writeConfig(r, path()));
  EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
}

}  // namespace
