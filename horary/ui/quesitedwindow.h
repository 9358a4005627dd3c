#pragma once
// " Квесит": the question of a horary chart (topic, quesited house, third person and the
// significators) or of a lost object (the object, its house and its owner). The controls
// are the question; "Интерпретация" hands it to the judgement as a QuesitedChoice.
#include "horary/judgementrun.h"
#include "horary/ui/questionwindowshell.h"
#include "core/textfile.h"

#include <QWidget>

#include <optional>
#include <vector>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace vm::horary {

// What "Интерпретация" hands over besides the judgement's own fields.
struct QuesitedChoice {
  HoraryQuestion question;
  bool horaryMode = true;  // false: the lost-object question
  std::string topicTitle;  // "Тема вопроса:  ..."
  bool readAloud = false;  // " Озвучить текст " (lost object only)
};

class QuesitedWindow : public QWidget {
 public:
  explicit QuesitedWindow(QuestionWindowShell& shell, QWidget* parent = nullptr);

  // The reset of the menu item and of "Продолжить": the boxes cleared, the topics read
  // again, the quesited house by default and the third person reset.
  void resetQuestion();
  // "Обновить" beside the topics and beside the persons.
  void refreshTopics();
  void refreshPersons();
  // "По умолчанию".
  void applyDefaults();
  // "Применить": the chosen person is added in front of the chain.
  void addRelation();
  // "Интерпретация".
  void interpret();
  // The question as the controls hold it.
  QuesitedChoice choice() const;

  QListWidget* topics() const { return topics_; }
  QListWidget* persons() const { return persons_; }
  QSpinBox* quesitedHouse() const { return quesitedHouse_; }
  QSpinBox* thirdPersonHouse() const { return thirdHouse_; }
  QCheckBox* thirdPersonBox() const { return thirdPerson_; }
  QCheckBox* unrelatedBox() const { return unrelated_; }
  QComboBox* quesitedSignificator() const { return quesitedSig_; }
  QComboBox* querentSignificator() const { return querentSig_; }
  QComboBox* thirdPersonSignificator() const { return thirdSig_; }
  QLabel* querentSource() const { return querentSource_; }
  QString chainText() const;
  QString topicHouseText() const;
  QString personHouseText() const;  // "-й дом" of the chosen person

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The steps of the constructor, in order.
  void buildTopics(QVBoxLayout* layout);
  void buildSignificators(QVBoxLayout* layout);
  void buildThirdPerson(QVBoxLayout* layout);
  void buildOptionsAndButtons(QVBoxLayout* layout);
  bool horary() const;
  void chooseTopic();
  void choosePerson();
  void setDefaultSignificators();
  void setThirdPersonSignificator();
  void resetThirdPerson();
  void setSignificator(QComboBox* box, int cusp);
  void writeChain(const Lines& chain);
  void showChain();
  void thirdPersonToggled();
  void unrelatedToggled();
  void updateVisualState();
  [[nodiscard]] std::optional<Lines> readListFile(const std::string& path, bool topics);

  QuestionWindowShell& shell_;
  QListWidget* topics_ = nullptr;
  QLabel* topicsCaption_ = nullptr;
  QLabel* topicNumber_ = nullptr;
  QLabel* topicHouse_ = nullptr;
  QLabel* quesitedHouseCaption_ = nullptr;
  QLabel* quesitedSigCaption_ = nullptr;
  QSpinBox* quesitedHouse_ = nullptr;
  QComboBox* quesitedSig_ = nullptr;
  QComboBox* querentSig_ = nullptr;
  QLabel* querentSource_ = nullptr;  // beyond the polar circles: which point the querent's ruler is taken from
  QCheckBox* thirdPerson_ = nullptr;
  QCheckBox* unrelated_ = nullptr;
  QListWidget* persons_ = nullptr;
  QLabel* personHouse_ = nullptr;
  QLineEdit* chain_ = nullptr;
  QSpinBox* thirdHouse_ = nullptr;
  QComboBox* thirdSig_ = nullptr;
  QLabel* thirdHouseCaption_ = nullptr;
  QLabel* thirdSigCaption_ = nullptr;
  QCheckBox* swap_ = nullptr;
  QCheckBox* readAloud_ = nullptr;
  QPushButton* interpret_ = nullptr;
  QList<QWidget*> personControls_;
  std::vector<std::string> topicLines_;
};

}  // namespace vm::horary
