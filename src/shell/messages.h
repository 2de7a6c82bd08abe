// The message tables: every user-interface text in four slots
// (0 Italian, 1 English, 2 French, 3 the loaded language).
#pragma once

#include <QString>

#include <array>

namespace shell {

inline constexpr int maxMessageLength = 100;

struct Message {
  std::array<QString, 4> slot;
};

inline constexpr int controlTextCount = 97;
inline constexpr int windowTitleCount = 40;
inline constexpr int menuCaptionCount = 53;
inline constexpr int aboutLineCount = 83;
inline constexpr int maxAboutLineLength = 65;

std::array<Message, controlTextCount>& controlTexts();
std::array<Message, windowTitleCount>& windowTitles();
std::array<Message, menuCaptionCount>& menuCaptions();
Message& loadedLanguageName();
// The about text: 83 lines, four slots each.
std::array<Message, aboutLineCount>& aboutText();

// Slot languageIndex of message n; an empty string for n out of range.
QString controlText(int n);
QString windowTitle(int n);
QString menuCaption(int n);

// The two parts of a hint "short|long": the tool tip shows the short part,
// the status line the long part; a text without "|" serves as both.
QString hintShort(const QString& hint);
QString hintLong(const QString& hint);

// Clears slot 3 of every table (tests).
void clearLoadedSlot();

// The first n characters of s (a character is a Unicode code point, so a
// surrogate pair is never split).
QString leftCharacters(const QString& s, int n);
// s without its first n characters.
QString dropCharacters(const QString& s, int n);

}  // namespace shell
