// The main window `Astrolume`: the start-up splash, then the MDI parent that
// hosts every simulation window, the menu `principale`, the language switch
// and the configuration file.
#pragma once

#include "frame/simwindow.h"
#include "shell/config.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace shell {

class TAstrolume : public QMainWindow, public frame::Host {
  Q_OBJECT
 public:
  explicit TAstrolume(QWidget* parent = nullptr);
  ~TAstrolume() override;

  // ---- frame::Host ----
  void HideBackground() override;
  void ShowBackgroundIfIdle() override;
  void adoptWindow(frame::SimWindow* w) override;
  void showWindow(frame::SimWindow* w) override;
  void bringToFront(frame::SimWindow* w) override;
  void closeWindow(frame::SimWindow* w) override;

  // Captions the window, the application and every menu item in the
  // current language; sets the help file name.
  void ApplyLanguage();

  // ---- start-up animation (the two 1 ms timers share splashTicks) ----
  void Timer3Timer();
  void Timer2Timer();
  frame::Timer* Timer3() const { return timer3_; }
  frame::Timer* Timer2() const { return timer2_; }

  // ---- menu handlers ----
  void A1Click();   // hint switch
  void A21Click();  // French
  void A22Click();  // English
  void A23Click();  // Italian
  void A24Click();  // the loaded language
  void A3Click();   // load a language file (file dialog)
  void A4Click();   // exit
  void A5Click();   // default language check mark
  void B1Click();   // activates the next child window
  void B2Click();   // activates the previous child window
  void B3Click();   // closes every child window
  void C1Click();   // help contents
  void C2Click();   // about window
  void email1Click();
  void OrbivistaHomepage1Click();
  // The open handler of every simulation (index 0..30), as the menu items
  // and Orbiteellittiche1Click call it.
  void openSimulationItem(int index);
  void Orbiteellittiche1Click() { openSimulationItem(28); }
  // What A3Click does with the chosen file name.
  void loadLanguageFile(const QString& chosenName);

  // ---- inspection ----
  QAction* item(const QString& name) const;  // a menu item by its name
  QMdiArea* mdiArea() const { return mdi_; }
  QLabel* label(int n) const;                  // Label1..Label4 while the splash exists
  QLabel* imvelarno() const { return imvelarno_; }
  QLabel* imterra() const { return imterra_; }
  bool backgroundVisible() const;
  bool inWorkingState() const { return working_; }
  int a24ImageIndex() const { return a24Image_; }
  int a2ImageIndex() const { return a2Image_; }
  QString helpFileName() const { return helpFile_; }

  // The shell state that belongs to the main window.
  std::uint8_t splashTicks = 0;
  QString languageFileName;
  QStringList languageLines;
  bool languageFileValid = true;
  QPixmap flagPicture;
  ConfigRecord savedConfig;

  // Tests replace the modal loop of the about and notice windows (the hook
  // gets the dialog instead of its exec()) and the file dialog of A3Click.
  static void setModalHook(std::function<void(QDialog*)> hook);
  static void setFileChooser(std::function<QString()> chooser);

  // Web addresses of the e-mail and home page items and of the about link.
  static QString mailAddress();
  static QString homePage();
  static QString otherWorkPage();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormCreate();
  void FormClose();
  void buildMenu();
  void setA2Image(int index);
  void subWindowActivated(QMdiSubWindow* sub);
  void activateSub(QMdiSubWindow* sub);
  void runModal(QDialog* dialog);
  QMdiSubWindow* subOf(frame::SimWindow* w) const;
  frame::SimWindow* simOf(QMdiSubWindow* sub) const;
  void layoutBackground();

  QMdiArea* mdi_ = nullptr;
  QLabel* imterra_ = nullptr;
  QLabel* imvelarno_ = nullptr;
  QLabel* labels_[4] = {nullptr, nullptr, nullptr, nullptr};
  frame::Timer* timer3_ = nullptr;
  frame::Timer* timer2_ = nullptr;
  QPointer<QMdiSubWindow> activeSub_;
  bool showing_ = false;
  bool working_ = false;
  bool closed_ = false;
  int a24Image_ = -1;
  int a2Image_ = -1;
  QString helpFile_;
  QImage backgroundImage_;
};

}  // namespace shell
