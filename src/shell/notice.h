// The notice window `Tversione`: tells the user that a chosen language file
// was rejected, naming the file without its folder.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class Tversione : public QDialog {
  Q_OBJECT
 public:
  Tversione(const QString& languageFileName, QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* BitBtn1 = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace shell
