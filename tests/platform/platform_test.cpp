// The platform layer: locale identifiers, help pages, the image list and the
// hand pointer.
#include <gtest/gtest.h>

#include "frame/registry.h"
#include "platform/platform.h"

#include <QBitmap>
#include <QImage>
#include <QRegularExpression>

namespace {

// Each case pairs a language and a territory with the identifier localeIdFor must return. The last
// three rows cover territories the table lacks: German in Belgium gives 1031 and Italian in San
// Marino gives 1040.
TEST(LocaleId, LanguageAndTerritoryGiveTheClassicIdentifier) {
  struct Case {
    QLocale::Language language;
    QLocale::Territory territory;
    int id;
  };
  const Case cases[] = {
      {QLocale::Italian, QLocale::Italy, 1040},        {QLocale::Italian, QLocale::Switzerland, 2064},
      {QLocale::English, QLocale::UnitedStates, 1033}, {QLocale::English, QLocale::UnitedKingdom, 2057},
      {QLocale::English, QLocale::SouthAfrica, 7177},  {QLocale::French, QLocale::Canada, 3084},
      {QLocale::French, QLocale::Luxembourg, 5132},    {QLocale::Spanish, QLocale::Spain, 3082},
      {QLocale::Spanish, QLocale::PuertoRico, 20490},  {QLocale::Portuguese, QLocale::Brazil, 1046},
      {QLocale::Portuguese, QLocale::Portugal, 2070},  {QLocale::German, QLocale::Liechtenstein, 5127},
      // A territory the table does not list takes the language's main one.
      {QLocale::German, QLocale::Belgium, 1031},       {QLocale::Italian, QLocale::SanMarino, 1040},
      {QLocale::Russian, QLocale::Russia, 1049},
  };
  for (const Case& c : cases) {
    // The trace names the language and territory, so a failing check inside the loop shows which
    // row failed.
    SCOPED_TRACE(QLocale::languageToString(c.language).toStdString() + " / " +
                 QLocale::territoryToString(c.territory).toStdString());
    EXPECT_EQ(platform::localeIdFor(c.language, c.territory), c.id);
  }
  // The override is read back through systemLocaleId, then set to 0 at the end so it does not
  // carry over into later tests.
  platform::overrideSystemLocaleId(2064);
  EXPECT_EQ(platform::systemLocaleId(), 2064);
  platform::overrideSystemLocaleId(0);
}

// For each of "it", "en" and "fr", the contents page (topic -1) must link every registered
// simulation as "<helpContext>.html". Topics 1 and 4 must each be a page of their own with an h1
// heading.
TEST(HelpPages, ContentsListEverySimulationTopicInEachLanguage) {
  for (const char* lang : {"it", "en", "fr"}) {
    SCOPED_TRACE(lang);
    const QString contents = platform::helpPageHtml(-1, QString::fromLatin1(lang));
    ASSERT_FALSE(contents.isEmpty());
    for (const frame::SimInfo& s : frame::simulations())
      EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(s.helpContext))) << s.className;
    // The shell's own topics exist as pages.
    for (int topic : {1, 4}) {
      const QString page = platform::helpPageHtml(topic, QString::fromLatin1(lang));
      // A page equal to the contents would mean the topic had fallen back to the contents instead
      // of having its own page.
      EXPECT_NE(page, contents);
      EXPECT_TRUE(page.contains(QStringLiteral("<h1>")));
    }
  }
}

// Unknown topic 999 yields the contents plus a "not written yet" note. It therefore still carries
// the links, 101.html among them, and is longer than the plain contents.
TEST(HelpPages, MissingTopicFallsBackToContentsWithANote) {
  const QString contents = platform::helpPageHtml(-1, QStringLiteral("en"));
  const QString missing = platform::helpPageHtml(999, QStringLiteral("en"));
  EXPECT_TRUE(missing.contains(QStringLiteral("not written yet")));
  EXPECT_TRUE(missing.contains(QStringLiteral("href=\"101.html\"")));
  EXPECT_GT(missing.size(), contents.size());
  // The loaded language has no pages of its own: English ones serve.
  EXPECT_EQ(platform::helpLanguageFolder(3), QStringLiteral("en"));
  EXPECT_EQ(platform::helpLanguageFolder(0), QStringLiteral("it"));
  EXPECT_EQ(platform::helpLanguageFolder(2), QStringLiteral("fr"));
}

// showHelpContext passes its context to the hook, and showHelpContents passes -1. The hook is
// cleared before checking so the lambda, which refers to a local vector, does not outlive it.
TEST(HelpViewer, HookReceivesContextsAndContents) {
  std::vector<int> calls;
  platform::setHelpHook([&](int c) { calls.push_back(c); });
  platform::showHelpContext(114);
  platform::showHelpContents();
  platform::setHelpHook(nullptr);
  EXPECT_EQ(calls, (std::vector<int>{114, -1}));
}

// Each of the first 38 images must be 16 x 16, have more than 8 pixels with alpha above 128, and
// differ from every earlier image. Index -1 gives a null pixmap and a null icon.
TEST(ImageList, ThirtyEightDistinctDrawnImagesAndAppendedFlags) {
  ASSERT_GE(platform::imageCount(), 38);
  std::vector<QImage> seen;
  for (int i = 0; i < 38; ++i) {
    SCOPED_TRACE(i);
    const QImage img = platform::image(i).toImage();
    ASSERT_EQ(img.size(), QSize(16, 16));
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) opaque += qAlpha(img.pixel(x, y)) > 128;
    EXPECT_GT(opaque, 8);
    for (const QImage& other : seen) EXPECT_NE(img, other);
    seen.push_back(img);
  }
  EXPECT_TRUE(platform::image(-1).isNull());
  EXPECT_TRUE(platform::icon(-1).isNull());

  // A flag of any size joins the list as a 16 x 16 image at the end.
  QPixmap flag(30, 20);
  flag.fill(Qt::red);
  const int before = platform::imageCount();
  EXPECT_EQ(platform::appendImage(flag), before);
  EXPECT_EQ(platform::imageCount(), before + 1);
  EXPECT_EQ(platform::image(before).size(), QSize(16, 16));
}

// The hand cursor must be a 32 x 32 bitmap cursor. At least one pixel in the 3 x 3 block around
// its hot spot must be non-transparent.
TEST(Pointer, HandCursorIsOurPictureWithItsHotSpotOnTheFinger) {
  const QCursor c = platform::handCursor();
  EXPECT_EQ(c.shape(), Qt::BitmapCursor);
  const QImage img = c.pixmap().toImage();
  ASSERT_EQ(img.size(), QSize(32, 32));
  const QPoint hot = c.hotSpot();
  // The hot spot touches the drawn finger tip.
  bool nearInk = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) nearInk = nearInk || qAlpha(img.pixel(hot.x() + dx, hot.y() + dy)) > 0;
  EXPECT_TRUE(nearInk);

  // movePointer records its target, and lastPointerMove reports it back.
  platform::movePointer(321, 45);
  EXPECT_EQ(platform::lastPointerMove(), QPoint(321, 45));
}

// overrideScreen(1024, 768) replaces the reported size. Passing 0, 0 clears the override, after
// which the width is still positive.
TEST(Screen, OverrideReplacesTheScreenSize) {
  platform::overrideScreen(1024, 768);
  EXPECT_EQ(platform::screenWidth(), 1024);
  EXPECT_EQ(platform::screenHeight(), 768);
  platform::overrideScreen(0, 0);
  EXPECT_GT(platform::screenWidth(), 0);
}

}  // namespace
