// The controls the simulation windows use: thin classes over Qt widgets with
// the classic properties (Down, Position, ItemIndex, ...) and one handler each.
// Every control has an objectName (its name in the code) so the probe and the
// tests can find it; setting a property from code fires the handler exactly
// where the classic control would (a track bar's Position, an up-down's
// Position), never otherwise.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace frame {

class Edit;

// A colour 0x00BBGGRR (system references resolved) as a QColor.
QColor toQColor(unsigned color);

// Tool button: push style (a click runs onClick) or check style (a click
// toggles Down, then runs onClick).
class ToolButton : public QToolButton {
  Q_OBJECT
 public:
  enum class Style { Push, Check };
  ToolButton(const QString& name, int imageIndex, Style style, QWidget* parent);

  bool Down() const;
  void setDown(bool down);  // no handler
  // What a user's click does (also for the probe's 'click').
  void Click();
  std::function<void()> onClick;

 private:
  Style style_;
};

// Speed button in toggle mode: buttons of one group index > 0 behave as radio
// buttons (allowAllUp lets the down one be clicked up). Group 0 is a plain
// push button. Up to four glyphs: up, disabled, clicked, down.
class SpeedButton : public QToolButton {
  Q_OBJECT
 public:
  SpeedButton(const QString& name, int groupIndex, bool allowAllUp, QWidget* parent);

  bool Down() const { return down_; }
  void setDown(bool down);  // updates the group, no handler
  void setGlyphs(const std::vector<QPixmap>& glyphs);
  // The four glyphs made from one picture: up, greyed, clicked, down.
  static std::vector<QPixmap> glyphsFrom(const QPixmap& up);
  int groupIndex() const { return group_; }
  void Click();
  std::function<void()> onClick;

 private:
  void refresh();
  int group_;
  bool allowAllUp_;
  bool down_ = false;
  std::vector<QPixmap> glyphs_;
};

// Track bar, 100 pixels wide, no tick marks. Setting Position fires onChange
// when the value changes, as the user's move does.
class TrackBar : public QSlider {
  Q_OBJECT
 public:
  TrackBar(const QString& name, int min, int max, QWidget* parent);
  int Position() const { return value(); }
  void setPosition(int p);
  std::function<void()> onChange;
};

// Read-only edit (the up-down's buddy, or a borderless box over the picture).
class Edit : public QLineEdit {
  Q_OBJECT
 public:
  Edit(const QString& name, QWidget* parent);
  QString Text() const { return text(); }
  void setText(const QString& t) { QLineEdit::setText(t); }
  // Colours of the box and its text, as 0x00BBGGRR; bold text.
  void setColors(unsigned background, unsigned textColor, bool bold);
};

// Up-down with its associated edit; the edit shows Position.
class UpDown : public QWidget {
  Q_OBJECT
 public:
  enum class Button { Up, Down };
  UpDown(const QString& name, int min, int max, int position, Edit* associate, QWidget* parent);
  int Position() const { return position_; }
  void setPosition(int p);  // clamps, updates the edit, no handler
  int Min() const { return min_; }
  int Max() const { return max_; }
  void setRange(int min, int max);
  bool wrap = false;
  // What a click on one of the arrows does: step, update the edit, onClick.
  void Click(Button b);
  std::function<void(Button)> onClick;

 private:
  int min_, max_, position_;
  Edit* edit_;
};

class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  ComboBox(const QString& name, QWidget* parent);
  int ItemIndex() const { return currentIndex(); }
  void setItemIndex(int i);  // no handler
  // What the user's choice does: select, then onChange.
  void Select(int i);
  std::function<void()> onChange;
};

class ProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  ProgressBar(const QString& name, QWidget* parent);
  int Position() const { return value(); }
  void setPosition(int p) { setValue(p); }
};

class Label : public QLabel {
  Q_OBJECT
 public:
  Label(const QString& name, const QString& caption, QWidget* parent);
  void setColors(unsigned textColor, bool transparent = true, unsigned background = 0);
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

// A bevel: a lowered frame line drawn round a rectangle.
class Bevel : public QFrame {
  Q_OBJECT
 public:
  Bevel(const QString& name, QWidget* parent);
};

// A panel: a raised or lowered box that holds controls (the bottom panel
// `sotto`, spacing panels).
class Panel : public QFrame {
  Q_OBJECT
 public:
  enum class Bevel { Raised, Lowered, None };
  Panel(const QString& name, Bevel bevel, QWidget* parent);
  void setColor(unsigned color);
};

// A flat tool bar: its controls laid out left to right, auto-sized.
class ToolBar : public QWidget {
  Q_OBJECT
 public:
  ToolBar(const QString& name, QWidget* parent);

  ToolButton* addButton(const QString& name, int imageIndex,
                        ToolButton::Style style = ToolButton::Style::Push);
  TrackBar* addTrackBar(const QString& name, int min = 5, int max = 195);
  SpeedButton* addSpeedButton(const QString& name, int groupIndex, bool allowAllUp,
                              const std::vector<QPixmap>& glyphs);
  Edit* addEdit(const QString& name, int width);
  UpDown* addUpDown(const QString& name, int min, int max, int position, Edit* associate);
  ComboBox* addComboBox(const QString& name, int width);
  Label* addLabel(const QString& name, const QString& caption);
  void addSeparator(int width = 8);
  // Any other widget.
  void addWidget(QWidget* w);
};

// The control bar `barrasotto`: top-aligned, raised, silver, auto-size; its
// tool bars one after another, wrapping to a new row when the window is too
// narrow.
class ControlBar : public QFrame {
  Q_OBJECT
 public:
  ControlBar(const QString& name, QWidget* parent);
  ToolBar* addToolBar(const QString& name);
  // Lays the tool bars out for a width; returns the bar's height.
  int layoutFor(int width);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::vector<ToolBar*> bars_;
};

}  // namespace frame
