/*
 * Builds the form controls of a window on top of Qt widgets: tool and speed buttons, a track bar,
 * read-only edits with an up-down spinner, combo boxes, labels, panels, and the tool bars that
 * hold them. Each control exposes a std::function callback, and user actions reach it through
 * dispatch. dispatch finds the enclosing SimWindow by walking up the parents and runs the callback
 * through that window. ToolBar lays its children out in a fixed-size row. ControlBar flows its
 * tool bars into rows and asks the window to relayout whenever a bar is added, shown, hidden or
 * requests layout.
 */
#include "frame/controls.h"

#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "frame/simwindow.h"
#include "platform/platform.h"
#include "shell/globals.h"

namespace frame {

namespace {

// Walks up from the widget itself to the nearest ancestor that is a SimWindow; returns null for a
// control not yet placed in one.
SimWindow* windowOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* s = qobject_cast<SimWindow*>(w)) return s;
  return nullptr;
}

// Runs a control's handler as the window's handler (so the window presents
// its surface afterwards).
void dispatch(QWidget* control, const std::function<void()>& fn) {
  // An unset callback is ignored; without an enclosing window it runs directly.
  if (!fn) return;
  if (SimWindow* w = windowOf(control)) w->handle(fn);
  else fn();
}

QColor qcolor(unsigned c) { return toQColor(c); }

QFont formFont() {
  QFont f(platform::formFontFamily());
  // A fixed pixel size keeps form text the same height whatever the screen DPI.
  f.setPixelSize(11);
  return f;
}

constexpr int buttonWidth = 23;
constexpr int buttonHeight = 22;

}  // namespace

QColor toQColor(unsigned c) {
  // System colour references are resolved first; the low byte of 0x00BBGGRR is red, so 0x000000FF
  // gives QColor(255, 0, 0).
  c = canvas::resolve(c);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// ---------------------------------------------------------------- ToolButton

ToolButton::ToolButton(const QString& name, int imageIndex, Style style, QWidget* parent)
    : QToolButton(parent), style_(style) {
  setObjectName(name);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(16, 16));
  setFixedSize(buttonWidth, buttonHeight);
  if (imageIndex >= 0) setIcon(platform::icon(imageIndex));
  // Only the Check style toggles and stays down; the other styles stay plain push buttons.
  setCheckable(style == Style::Check);
  connect(this, &QToolButton::clicked, this, [this] { dispatch(this, onClick); });
}

// A button that cannot be checked always reports up, and setDown is ignored for it.
bool ToolButton::Down() const { return style_ == Style::Check && isChecked(); }

void ToolButton::setDown(bool down) {
  if (style_ == Style::Check) setChecked(down);
}

void ToolButton::Click() { click(); }

// ---------------------------------------------------------------- SpeedButton

SpeedButton::SpeedButton(const QString& name, int groupIndex, bool allowAllUp, QWidget* parent)
    : QToolButton(parent), group_(groupIndex), allowAllUp_(allowAllUp) {
  setObjectName(name);
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(16, 16));
  setFixedSize(buttonWidth, buttonHeight);
  setAutoRaise(true);
  connect(this, &QToolButton::clicked, this, [this] {
    // A group index above zero makes a radio group: a click puts the button down, or raises it
    // only when it is already down and the group allows all up.
    if (group_ > 0) {
      if (down_ && allowAllUp_) setDown(false);
      else setDown(true);
    }
    // Resets Qt's own checked state to down_, which alone decides whether the button shows down.
    refresh();  // the base class toggled its own check state
    dispatch(this, onClick);
  });
}

void SpeedButton::setDown(bool down) {
  if (group_ <= 0) return;  // a plain push button never stays down
  // Raising happens only with allowAllUp, so a radio group always keeps one button down once one
  // has gone down.
  if (down == down_) return;
  // The down button of a radio group goes up only when another goes down.
  if (!down && !allowAllUp_) return;
  down_ = down;
  // Siblings are raised by setting down_ directly, bypassing the allowAllUp rule; only direct
  // children of the same parent with the same group count.
  if (down && parentWidget()) {
    for (auto* s : parentWidget()->findChildren<SpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
      if (s != this && s->group_ == group_ && s->down_) {
        s->down_ = false;
        s->refresh();
      }
  }
  refresh();
}

std::vector<QPixmap> SpeedButton::glyphsFrom(const QPixmap& up) {
  // Index 0 is up, 1 disabled (Qt's greyed rendering of the up glyph), 2 hover, 3 down; the last
  // two reuse the up glyph.
  return {up, QIcon(up).pixmap(up.size(), QIcon::Disabled), up, up};
}

void SpeedButton::setGlyphs(const std::vector<QPixmap>& glyphs) {
  glyphs_ = glyphs;
  refresh();
}

void SpeedButton::Click() { click(); }

void SpeedButton::refresh() {
  QIcon icon;
  auto glyph = [&](int i) -> QPixmap {
    // A missing or null glyph falls back to glyph 0, so a single up glyph covers every state.
    if (i < static_cast<int>(glyphs_.size()) && !glyphs_[i].isNull()) return glyphs_[i];
    return glyphs_.empty() ? QPixmap() : glyphs_[0];
  };
  if (!glyphs_.empty()) {
    icon.addPixmap(glyph(down_ ? 3 : 0), QIcon::Normal);
    icon.addPixmap(glyph(1), QIcon::Disabled);
    icon.addPixmap(glyph(2), QIcon::Active);
  }
  setIcon(icon);
  // Checkable and checked mirror down_; setChecked does not emit clicked, so this does not
  // re-enter the click handler.
  setCheckable(group_ > 0);
  setChecked(down_);
}

// ---------------------------------------------------------------- TrackBar

TrackBar::TrackBar(const QString& name, int min, int max, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setObjectName(name);
  setRange(min, max);
  setSingleStep(1);
  setPageStep(5);
  setTickPosition(QSlider::NoTicks);
  setFixedWidth(100);
  setFixedHeight(buttonHeight);
  setFocusPolicy(Qt::NoFocus);
  // valueChanged also fires for setPosition when the value changes, so onChange runs for
  // programmatic moves too.
  connect(this, &QSlider::valueChanged, this, [this] { dispatch(this, onChange); });
}

void TrackBar::setPosition(int p) { setValue(p); }

// ---------------------------------------------------------------- Edit

Edit::Edit(const QString& name, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  setReadOnly(true);
  setFont(formFont());
  setFocusPolicy(Qt::NoFocus);
  // Edits are display only: read-only and never focused; their text is set by code such as an
  // associated UpDown.
  resize(64, shell::controlHeight + 2);
}

void Edit::setColors(unsigned background, unsigned textColor, bool bold) {
  QPalette pal = palette();
  // Both Base and Window are set so the background colour shows however the style paints the
  // field.
  pal.setColor(QPalette::Base, qcolor(background));
  pal.setColor(QPalette::Window, qcolor(background));
  pal.setColor(QPalette::Text, qcolor(textColor));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f = font();
  f.setBold(bold);
  setFont(f);
}

// ---------------------------------------------------------------- UpDown

UpDown::UpDown(const QString& name, int min, int max, int position, Edit* associate, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), position_(position), edit_(associate) {
  setObjectName(name);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setMinimumSize(15, 6);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    lay->addWidget(b);
  }
  connect(up, &QToolButton::clicked, this, [this] { Click(Button::Up); });
  connect(down, &QToolButton::clicked, this, [this] { Click(Button::Down); });
  resize(15, buttonHeight);
  setPosition(position);
}

void UpDown::setPosition(int p) {
  // Clamps between the smaller and larger bound, so a reversed range works: with min 10 and max 0,
  // 15 becomes 10. The associated edit always shows the clamped value.
  position_ = std::clamp(p, std::min(min_, max_), std::max(min_, max_));
  if (edit_) edit_->setText(QString::number(position_));
}

void UpDown::setRange(int min, int max) {
  min_ = min;
  max_ = max;
  // Re-clamps the current position into the new range and refreshes the edit.
  setPosition(position_);
}

void UpDown::Click(Button b) {
  if (!isEnabled()) return;
  int p = position_ + (b == Button::Up ? 1 : -1);
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  // Past an end the position wraps to the other end when wrap is set, otherwise it stays: with
  // range 0..9 at 9, Up gives 0 with wrap and 9 without.
  if (p > hi) p = wrap ? lo : hi;
  if (p < lo) p = wrap ? hi : lo;
  setPosition(p);
  // The callback runs after the position and edit have changed, and receives the button that was
  // pressed.
  if (onClick) dispatch(this, [this, b] { onClick(b); });
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(const QString& name, QWidget* parent) : QComboBox(parent) {
  setObjectName(name);
  setEditable(false);
  setFont(formFont());
  setFocusPolicy(Qt::NoFocus);
  // activated fires only for selections the user makes, so setItemIndex changes the item without
  // calling onChange.
  connect(this, &QComboBox::activated, this, [this] { dispatch(this, onChange); });
}

void ComboBox::setItemIndex(int i) { setCurrentIndex(i); }

void ComboBox::Select(int i) {
  if (!isEnabled()) return;
  setCurrentIndex(i);
  // Select acts as a user selection and calls onChange itself; it does nothing while disabled.
  dispatch(this, onChange);
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(const QString& name, QWidget* parent) : QProgressBar(parent) {
  setObjectName(name);
  setTextVisible(false);
  setRange(0, 100);
  setValue(0);
}

// ---------------------------------------------------------------- Label

Label::Label(const QString& name, const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setObjectName(name);
  setFont(formFont());
}

void Label::setColors(unsigned textColor, bool transparent, unsigned background) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, qcolor(textColor));
  pal.setColor(QPalette::Window, qcolor(background));
  setPalette(pal);
  // A transparent label skips filling its background, so the parent shows through and the
  // background colour is unused.
  setAutoFillBackground(!transparent);
}

void Label::mousePressEvent(QMouseEvent* e) {
  QLabel::mousePressEvent(e);
  // Fires on the press of the left button, after the base handling.
  if (e->button() == Qt::LeftButton) dispatch(this, onClick);
}

// ---------------------------------------------------------------- Bevel, Panel

Bevel::Bevel(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  // The bevel only draws a frame; mouse events pass through to the widgets beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

Panel::Panel(const QString& name, Bevel bevel, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  switch (bevel) {
    case Bevel::Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case Bevel::Lowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case Bevel::None: setFrameStyle(QFrame::NoFrame); break;
  }
  setLineWidth(1);
  setFont(formFont());
  setColor(canvas::colors::btnFace);
}

void Panel::setColor(unsigned color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, qcolor(color));
  setPalette(pal);
  // Without autofill the palette's Window colour would not be painted.
  setAutoFillBackground(true);
}

// ---------------------------------------------------------------- ToolBar

ToolBar::ToolBar(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  // SetFixedSize makes the bar's size follow its contents as widgets are added.
  lay->setSizeConstraint(QLayout::SetFixedSize);
  setFont(formFont());
}

void ToolBar::addWidget(QWidget* w) {
  w->setParent(this);
  static_cast<QHBoxLayout*>(layout())->addWidget(w, 0, Qt::AlignVCenter);
  // Widgets added after the bar is visible would stay hidden without show; adjustSize then resizes
  // the bar at once.
  w->show();
  adjustSize();
}

ToolButton* ToolBar::addButton(const QString& name, int imageIndex, ToolButton::Style style) {
  auto* b = new ToolButton(name, imageIndex, style, this);
  addWidget(b);
  return b;
}

TrackBar* ToolBar::addTrackBar(const QString& name, int min, int max) {
  auto* t = new TrackBar(name, min, max, this);
  addWidget(t);
  return t;
}

SpeedButton* ToolBar::addSpeedButton(const QString& name, int groupIndex, bool allowAllUp,
                                     const std::vector<QPixmap>& glyphs) {
  auto* b = new SpeedButton(name, groupIndex, allowAllUp, this);
  b->setGlyphs(glyphs);
  addWidget(b);
  return b;
}

Edit* ToolBar::addEdit(const QString& name, int width) {
  auto* e = new Edit(name, this);
  e->setFixedSize(width, shell::controlHeight + 2);
  addWidget(e);
  return e;
}

UpDown* ToolBar::addUpDown(const QString& name, int min, int max, int position, Edit* associate) {
  auto* u = new UpDown(name, min, max, position, associate, this);
  u->setFixedSize(15, buttonHeight);
  addWidget(u);
  return u;
}

ComboBox* ToolBar::addComboBox(const QString& name, int width) {
  auto* c = new ComboBox(name, this);
  c->setFixedWidth(width);
  addWidget(c);
  return c;
}

Label* ToolBar::addLabel(const QString& name, const QString& caption) {
  auto* l = new Label(name, caption, this);
  addWidget(l);
  return l;
}

void ToolBar::addSeparator(int width) {
  auto* s = new QWidget(this);
  s->setFixedSize(width, buttonHeight);
  // A blank widget that only takes up width in the row.
  addWidget(s);
}

// ---------------------------------------------------------------- ControlBar

ControlBar::ControlBar(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, qcolor(canvas::colors::silver));
  pal.setColor(QPalette::Button, qcolor(canvas::colors::silver));
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(formFont());
}

ToolBar* ControlBar::addToolBar(const QString& name) {
  auto* b = new ToolBar(name, this);
  bars_.push_back(b);
  // The filter lets the control bar notice when this bar is shown, hidden or asks for layout.
  b->installEventFilter(this);
  b->show();
  // Relayout runs at once so the new bar gets its place.
  if (auto* w = windowOf(this)) w->relayout();
  return b;
}

int ControlBar::layoutFor(int width) {
  const int margin = 2;
  int x = margin, y = margin, rowHeight = 0;
  for (ToolBar* b : bars_) {
    if (b->isHidden()) continue;
    const QSize s = b->sizeHint().expandedTo(b->minimumSizeHint());
    // Wraps to a new row when the bar would pass the right margin, unless it is first in its row:
    // width 200 with bars 120 and 90 puts the first at x = 2 and the second would end at 216 >
    // 198, so it moves to x = 2 on the next row.
    if (x > margin && x + s.width() > width - margin) {
      x = margin;
      y += rowHeight;
      rowHeight = 0;
    }
    b->setGeometry(x, y, s.width(), s.height());
    x += s.width() + 4;
    rowHeight = std::max(rowHeight, s.height());
  }
  // Each row is at least one button high, so a bar with no visible tool bars is still 2 + 22 + 2 =
  // 26 pixels high.
  return y + std::max(rowHeight, buttonHeight) + margin;
}

bool ControlBar::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::LayoutRequest:
      if (auto* w = windowOf(this)) w->relayout();
      break;
    default:
      break;
  }
  // Only observes the events; the base class's result is returned, so nothing is consumed here.
  return QFrame::eventFilter(o, e);
}

}  // namespace frame
