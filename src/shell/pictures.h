// The shell's own pictures: the start-up picture, the background shown while
// no simulation window is open, the program icon and the small glyphs of the
// about and notice windows. All are drawn here, deterministically.
#pragma once

#include <QImage>
#include <QPixmap>

namespace shell {

// `imvelarno`: the start-up picture (445 x 280 in the splash): a night sky
// over the curved horizon of the Earth, light bands at the top and bottom
// for the credit lines.
QImage splashPicture(int width, int height);

// `imterra`: the Earth in space, lit from the upper left, with the Moon and
// a starry sky, centred in a black picture of the given size.
QImage backgroundPicture(int width, int height);

// The program icon (a small globe with an orbit), size x size.
QImage programIcon(int size = 32);

// A warning sign (a yellow triangle with "!"), 32 x 32.
QImage warningPicture();

// The glyph of the OK buttons (a green tick), 16 x 16.
QPixmap okGlyph();

// The two states of the about window's decorative speed button, 16 x 16.
QPixmap speedButtonGlyph(bool down);

}  // namespace shell
