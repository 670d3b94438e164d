// The feed pickers "Yem Maddesi Ekle" (`DATADLGSENSITIVESEARCH` for base rations,
// `INR_DDLGSENSITIVESEARCH` for INRA rations, with their search box), the nutrient pickers
// "Besin Maddesi Ekleme Diyaloğu" (`BBESMADEKLE_DLG`, `INRA_BBESMADEKLE_DLG`) and the Qt answers to the
// pickers' and the matching dialog's interfaces. The dialogs only hand back what was picked; the add
// is core's.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstdint>
#include <vector>

#include "core/dialogs/feed_picker_list.h"
#include "core/dialogs/picker_commands.h"
#include "ui/common/qt_name_matcher.h"  // the matching question the pickers ask
#include "ui/dialogs/tick_dialog.h"

namespace navo {

class TickGrid;

// What both feed pickers share: the list with its ticks, the buttons, the search box and the closing
// question. `picked()` holds the ticked records after "Ekle... " (or Yes to the closing question).
class FeedPickerDialog : public TickDialog {
    Q_OBJECT
  public:
    // `RESULT`: 1 when records were picked.
    int RESULT() const { return picked_.empty() ? 0 : 1; }
    const std::vector<std::uint32_t>& picked() const { return picked_; }
    const std::vector<PickerRow>& rows() const { return rows_; }

    QLineEdit* searchField() const { return searchField_; }
    QLabel* searchCaption() const { return searchCaption_; }
    QToolButton* searchButton() const { return searchButton_; }
    bool searchOpen() const;

  public slots:
    void PBEKLE();
    void PBIPTAL();
    void SEARCH();
    void SEARCHCLOSE();

  protected:
    FeedPickerDialog(QWidget* owner, std::vector<LibraryFeed> library, PickerMode mode,
                     const QString& searchCaption);
    // Puts the choice controls above the list, the buttons beside it.
    void build(QLayout* choiceControls);
    // `FILLGYEMMAD`: shows new rows; the ticks of the rows that go stay with their records (ticked again
    // where the new rows hold them), the tick flag stays.
    void fill(std::vector<PickerRow> rows);
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    const std::vector<LibraryFeed>& library() const { return library_; }
    PickerMode mode() const { return mode_; }

  private:
    void SEARCHOPEN(const QString& first);
    void SONKONT();

    std::vector<LibraryFeed> library_;
    PickerMode mode_;
    std::vector<PickerRow> rows_;
    // Records ticked in a list shown before that the current list does not hold; picked with its ticks.
    std::vector<std::uint32_t> tickedElsewhere_;
    PickerSearch search_;
    std::vector<std::uint32_t> picked_;
    bool closing_ = false;

    QLabel* searchCaption_;
    QLineEdit* searchField_;
    QToolButton* searchButton_;
};

// The base picker: one group combo with "Hepsi".
class DATADLGSENSITIVESEARCH : public FeedPickerDialog {
    Q_OBJECT
  public:
    DATADLGSENSITIVESEARCH(QWidget* owner, std::vector<LibraryFeed> library,
                           PickerMode mode = PickerMode::Base);
    QComboBox* groups() const { return groups_; }

  private:
    void FILLGYEMMAD();
    QComboBox* groups_;
};

// The INRA picker: a feed-type combo and a group combo standing for INRA code prefixes.
class INR_DDLGSENSITIVESEARCH : public FeedPickerDialog {
    Q_OBJECT
  public:
    INR_DDLGSENSITIVESEARCH(QWidget* owner, std::vector<LibraryFeed> library);
    QComboBox* types() const { return types_; }
    QComboBox* groups() const { return groups_; }

  private:
    void typeChosen();
    void groupChosen();
    void SYMGRUP(const std::string& code);
    QComboBox* types_;
    QComboBox* groups_;
};

// The nutrient picker: every nutrient of the description table with its unit; `picked()` holds the
// ticked positions in the list after "Ekle " (or Yes to the closing question).
class BBESMADEKLE_DLG : public TickDialog {
    Q_OBJECT
  public:
    BBESMADEKLE_DLG(QWidget* owner, const NutrientLibrary& library);
    int NRESULT() const { return picked_.empty() ? 0 : 1; }
    const std::vector<std::size_t>& picked() const { return picked_; }

  public slots:
    void PBEKLE();
    void PBIPTAL();
    // The space bar: toggles the current row and moves to the next.
    void CHKSELECT();

  protected:
    void reject() override;

  private:
    std::vector<std::size_t> picked_;
    bool closing_ = false;
};

// The INRA nutrient picker looks and works the same; its library is the INRA one.
class INRA_BBESMADEKLE_DLG : public BBESMADEKLE_DLG {
    Q_OBJECT
  public:
    using BBESMADEKLE_DLG::BBESMADEKLE_DLG;
};

class QtFeedPicker final : public FeedPicker {
  public:
    explicit QtFeedPicker(QWidget* owner) : owner_(owner) {}
    std::vector<std::uint32_t> pickFeeds(const std::vector<LibraryFeed>& library, PickerMode mode) override;

  private:
    QWidget* owner_;
};

class QtNutrientPicker final : public NutrientPicker {
  public:
    QtNutrientPicker(QWidget* owner, bool inra) : owner_(owner), inra_(inra) {}
    std::vector<std::size_t> pickNutrients(const NutrientLibrary& library) override;

  private:
    QWidget* owner_;
    bool inra_;
};

}  // namespace navo
