/*
 * Checks the shell's four built-in message tables and the lookup helpers that read them. Each
 * Message row has four slots: three built-in languages and a fourth for texts from a loaded
 * language file. The lookups pick the slot by shell::languageIndex and return empty text for any
 * row out of range. Tests change the global index and slot 3, so LanguageGuard restores the index
 * and clearLoadedSlot wipes slot-3 texts set during a test. The hint helpers split at the first
 * '|', and the character cuts count code points rather than UTF-16 units.
 */
#include "shell/messages.h"

#include "shell/globals.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using shell::Message;

// Saves languageIndex when created and restores it at scope end, even when a test returns early.
struct LanguageGuard {
  std::uint8_t saved = shell::languageIndex;
  ~LanguageGuard() { shell::languageIndex = saved; }
};

// Every built-in row is complete in Italian, English and French, fits its
// counted string, and slot 3 stays empty until a file loads (the help menu's
// "   ?   " being the one text that is the same in every slot).
TEST(MessageTables, BuiltInRowsAreCompleteAndFit) {
  // Slot 3 is cleared first, so a text loaded by another test cannot make it look filled.
  shell::clearLoadedSlot();
  struct Table {
    const char* name;
    std::function<const Message&(int)> row;
    int count;
    int maxLength;
  };
  const Table tables[] = {
      {"controlTexts", [](int i) -> const Message& { return shell::controlTexts()[i]; }, 97, 100},
      {"windowTitles", [](int i) -> const Message& { return shell::windowTitles()[i]; }, 40, 100},
      {"menuCaptions", [](int i) -> const Message& { return shell::menuCaptions()[i]; }, 53, 100},
      {"aboutText", [](int i) -> const Message& { return shell::aboutText()[i]; }, 83, 65},
  };
  for (const auto& t : tables) {
    int filled = 0;
    for (int i = 0; i < t.count; ++i) {
      const Message& m = t.row(i);
      for (int s = 0; s < 3; ++s) {
        // Shorter than the limit: a text that reaches it was most likely cut.
        EXPECT_LT(m.slot[s].size(), t.maxLength) << t.name << " " << i << " slot " << s;
        filled += m.slot[s].isEmpty() ? 0 : 1;
      }
      // Row 12 of the menu captions is the one row whose slot 3 is filled from the start.
      if (std::string(t.name) == "menuCaptions" && i == 12)
        EXPECT_EQ(m.slot[3], QStringLiteral("   ?   "));
      else
        EXPECT_TRUE(m.slot[3].isEmpty()) << t.name << " " << i;
    }
    if (std::string(t.name) == "aboutText") {
      // Blank lines separate the paragraphs, at the same lines in every
      // language.
      EXPECT_GT(filled, 3 * 50);
      for (int i = 0; i < t.count; ++i) {
        const Message& m = t.row(i);
        EXPECT_EQ(m.slot[0].isEmpty(), m.slot[1].isEmpty()) << "about line " << i;
        EXPECT_EQ(m.slot[0].isEmpty(), m.slot[2].isEmpty()) << "about line " << i;
      }
    } else {
      // Known empty slots: the Italian credit line (title 38) and the French
      // "  Latitudine Nord" (control text 82).
      const int expectedEmpty = std::string(t.name) == "menuCaptions" ? 0 : 1;
      EXPECT_EQ(filled, 3 * t.count - expectedEmpty) << t.name;
    }
  }
  EXPECT_TRUE(shell::windowTitles()[38].slot[0].isEmpty());
  EXPECT_FALSE(shell::windowTitles()[38].slot[1].isEmpty());
  EXPECT_FALSE(shell::windowTitles()[38].slot[2].isEmpty());
  // The loaded language name starts empty in all four slots.
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(shell::loadedLanguageName().slot[s].isEmpty());
}

TEST(MessageTables, RowsOtherPartsRelyOn) {
  auto& ct = shell::controlTexts();
  auto& wt = shell::windowTitles();
  auto& mc = shell::menuCaptions();
  EXPECT_EQ(ct[0].slot[0], QStringView(u"pausa|"));
  EXPECT_EQ(ct[0].slot[1], QStringView(u"pause|"));
  EXPECT_EQ(ct[0].slot[2], QStringView(u"pause|"));
  EXPECT_EQ(ct[1].slot[0], QStringView(u"velocit\u00e0 di esecuzione|"));
  EXPECT_EQ(ct[1].slot[2], QStringView(u"vitesse d'ex\u00e9cution|"));
  EXPECT_EQ(ct[73].slot[0], QStringView(u"Il programma non pu\u00f2 caricare l'archivio:"));
  EXPECT_EQ(ct[73].slot[1], QStringView(u"The program cannot load the file:"));
  EXPECT_EQ(ct[73].slot[2], QStringView(u"Le programme ne peut pas charger le fichier:"));
  EXPECT_EQ(ct[94].slot[0], QStringView(u"Visitate il sito :"));
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(wt[0].slot[s], QStringView(u"Orbivista"));
    EXPECT_EQ(wt[32].slot[s], QStringView(u"O R B I V I S T A"));
    EXPECT_EQ(wt[30].slot[s], QStringView(u"Doppler"));
  }
  EXPECT_EQ(wt[10].slot[1], QStringView(u"Shifting aside the vertical"));
  EXPECT_EQ(wt[10].slot[2], QStringView(u"Eloignement de la vertical"));
  EXPECT_EQ(wt[39].slot[0], QStringView(u"        (Invio)"));
  EXPECT_EQ(mc[6].slot[1], QStringView(u"Load another &version"));
  EXPECT_EQ(mc[6].slot[2], QStringView(u"Charger une autre &version"));
  EXPECT_EQ(mc[52].slot[0], QStringView(u"Lingua &predefinita"));
}

TEST(MessageTables, LookupFollowsLanguageIndexAndGuardsRange) {
  LanguageGuard guard;
  shell::clearLoadedSlot();
  // Slot 3 of row 4 is set by hand, so index 3 returns it; it is cleared again at the end.
  shell::controlTexts()[4].slot[3] = QStringLiteral("Hilfe|");
  const char16_t* expected[] = {u"guida|", u"help|", u"aide|", u"Hilfe|"};
  for (std::uint8_t l = 0; l < 4; ++l) {
    shell::languageIndex = l;
    EXPECT_EQ(shell::controlText(4), QStringView(expected[l]));
  }
  shell::languageIndex = 1;
  EXPECT_EQ(shell::windowTitle(34), QStringLiteral("Sun"));
  EXPECT_EQ(shell::menuCaption(7), QStringLiteral("E&xit"));
  // -1 and 97, one past the last control text, both give empty text instead of reading outside the
  // table.
  for (int n : {-1, 97, 1000}) EXPECT_TRUE(shell::controlText(n).isEmpty()) << n;
  for (int n : {-1, 40}) EXPECT_TRUE(shell::windowTitle(n).isEmpty()) << n;
  for (int n : {-1, 53}) EXPECT_TRUE(shell::menuCaption(n).isEmpty()) << n;
  shell::clearLoadedSlot();
  EXPECT_TRUE(shell::controlTexts()[4].slot[3].isEmpty());
}

TEST(MessageTables, HintParts) {
  struct Case {
    const char* hint;
    const char* shortPart;
    const char* longPart;
  };
  // The short part is the text before the first '|' and the long part the rest; with no '|', both
  // are the whole text, and a trailing '|' leaves the long part empty.
  const Case cases[] = {
      {"pausa|", "pausa", ""},
      {"velo|speed of the run", "velo", "speed of the run"},
      {"draw", "draw", "draw"},
      {"", "", ""},
      {"a|b|c", "a", "b|c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::hintShort(QString::fromUtf8(c.hint)), QString::fromUtf8(c.shortPart)) << c.hint;
    EXPECT_EQ(shell::hintLong(QString::fromUtf8(c.hint)), QString::fromUtf8(c.longPart)) << c.hint;
  }
}

TEST(MessageTables, CharacterCutsKeepSurrogatePairsWhole) {
  // The globe is one code point but two UTF-16 units, so cutting at 3 keeps it whole, and dropping
  // 3 removes a, b and the globe. Counts past the end give the whole string or an empty one.
  const QString s = QString::fromUtf8("ab\xF0\x9F\x8C\x8D" "cd");  // a b globe c d
  EXPECT_EQ(shell::leftCharacters(s, 3), QString::fromUtf8("ab\xF0\x9F\x8C\x8D"));
  EXPECT_EQ(shell::leftCharacters(s, 2), QStringLiteral("ab"));
  EXPECT_EQ(shell::dropCharacters(s, 3), QStringLiteral("cd"));
  EXPECT_EQ(shell::leftCharacters(s, 0), QString());
  EXPECT_EQ(shell::dropCharacters(s, 10), QString());
  EXPECT_EQ(shell::leftCharacters(s, 10), s);
}

}  // namespace
