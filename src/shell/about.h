// The about window `Tinfo`: product name, version and credits on a blue
// panel, the text about other works in a memo, and a link to another work.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QFrame;

namespace shell {

class Tinfo : public QDialog {
  Q_OBJECT
 public:
  // languageLines: the loaded language file's lines (used in language 3).
  // mainWindow is minimised when the link is followed.
  Tinfo(const QStringList& languageLines, QWidget* mainWindow, QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Image1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn1 = nullptr;

  // What a click on the link does.
  void Label1Click();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormCreate(const QStringList& languageLines);
  void setLinkStyle(bool underlined);
  QWidget* mainWindow_;
};

}  // namespace shell
