// The feed-group dialogs: `GRUP_ATAMA_DLG` asks the group of one new feed (the ration's group question
// after a feed add), `GRUP_BELIR_DLG` defines a new group or changes an existing group's feeds. Neither
// writes the ration; the callers do, from the answers.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/dialogs/group_definition.h"
#include "core/ration/ration_problem.h"
#include "ui/common/dialog_base.h"
#include "ui/common/prompting_dialog.h"

namespace navo {

class TickGrid;

// Ends with 1 ("Tamam" with a chosen group, `NSELECTED` its 1-based position in the list shown) or 2
// ("Atla...", `NSELECTED` 0). The window's close button is disabled: the two buttons are its exits.
class GRUP_ATAMA_DLG : public PromptingDialog {
    Q_OBJECT
  public:
    GRUP_ATAMA_DLG(QWidget* owner, const QString& feedName, const std::vector<std::string>& groups);
    unsigned NSELECTED() const { return nselected_; }
    QComboBox* combo() const { return combo_; }
    QLabel* label() const { return label_; }

  public slots:
    void PBTAMAM();
    void PBATLA();

  protected:
    void reject() override {}  // Esc and the close box do not end the question

  private:
    QLabel* label_;
    QComboBox* combo_;
    unsigned nselected_ = 0;
};

// The group question of the feed add, answered by `GRUP_ATAMA_DLG`.
class QtGroupQuestion final : public GroupQuestion {
  public:
    explicit QtGroupQuestion(QWidget* owner) : owner_(owner) {}
    Answer ask(std::string_view feedName, const std::vector<std::string>& offered) override;

  private:
    QWidget* owner_;
};

// "&Kaydet" saves when at least two feeds are ticked and the group has a name; "İptal" and the close
// box ask whether to save a changed choice. The answer: `RESULT`, `ANSELECTED` (1-based, ascending),
// `CGRPNAME`.
class GRUP_BELIR_DLG : public PromptingDialog {
    Q_OBJECT
  public:
    GRUP_BELIR_DLG(QWidget* owner, GroupDefinitionInput input);
    int RESULT() const { return rules_.answer().saved ? 1 : 0; }
    std::vector<std::size_t> ANSELECTED() const;
    QString CGRPNAME() const;
    const GroupDefinitionAnswer& answer() const { return rules_.answer(); }

    TickGrid* grid() const { return grid_; }
    QLineEdit* nameEdit() const { return name_; }

  public slots:
    void PBKAYDET();
    void PBIPTAL();
    void CHKSELECT(int row);

  protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // `SONKONT`: the closing question; false when it was cancelled, or answered Yes for a new group
    // without a name (the dialog stays open, the focus in the name box).
    bool SONKONT();

    GroupDefinition rules_;
    TickGrid* grid_;
    QLineEdit* name_;
    bool closing_ = false;
};

// The feed-group windows' definer, answered by `GRUP_BELIR_DLG`.
class QtGroupDefiner final : public GroupDefiner {
  public:
    explicit QtGroupDefiner(QWidget* owner) : owner_(owner) {}
    GroupDefinitionAnswer define(const GroupDefinitionInput& input) override;

  private:
    QWidget* owner_;
};

}  // namespace navo
