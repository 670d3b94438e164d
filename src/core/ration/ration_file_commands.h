// The shell's ration file commands without their windows: open (with the conversion of an old table
// and the first parameters of a new file), create, save, close. The shell wires its menus, caption,
// ration-code combo and child windows to these; the window steps reach it through RationFileViews.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/prompter.h"
#include "core/ration/ration_loader.h"
#include "core/ration/ration_problem.h"
#include "core/ration/ration_saver.h"
#include "core/ration/ration_table.h"

namespace navo {

// What the file commands need of the shell's windows. Every step does nothing by default.
class RationFileViews {
  public:
    virtual ~RationFileViews() = default;
    // `CLOSEWINDOWSEXIST`: closes the child windows of the open ration; false when one refused.
    virtual bool closeChildWindows() { return true; }
    // `WHOCHANGES`: every open ration window writes its pending grid edits back into the problem.
    virtual void writeBackPendingEdits() {}
};

// The settings that a new ration's parameters start from (empty: the default). A new ration counts one
// animal; the mixer capacity of the settings belongs to the report parameter dialog, not to the ration.
struct NewRationDefaults {
    std::string currency;    // "TL" when empty
    std::string weightUnit;  // "Kg" when empty
};

enum class RationFileKind { Rvd = 1, Ovd = 2 };

class RationFileCommands {
  public:
    RationFileCommands(RationProblem& problem, Prompter& prompter, RationFileViews& views);

    // Folder of the program's data; the old-table conversion works in its "Temp_Data".
    std::filesystem::path cDataRoot;
    NewRationDefaults defaults;
    LoadOptions loadOptions;
    SaveOptions saveOptions;
    // Set by the new-ration command before it opens the file it created; cleared by the shell when it
    // has opened the nutrient window. Also set by an open that found no matrix or fewer than 3 nutrients.
    bool lNewRation = false;

    RationFile& oRationFile() { return file_; }
    bool isOpen() const { return file_.isOpen(); }

    // `DOOPENFILE`: makes a ration file the open one. False (with a message where there is something
    // to say) when it is refused, missing, cannot be opened, converted or loaded.
    bool DOOPENFILE(const std::filesystem::path& file);
    // `DATAFOPEN`: opens the table as the ration file, closing one that is open.
    bool DATAFOPEN(const std::filesystem::path& file);
    // `DATAFILECREATE`: creates an empty ration table of the given kind.
    bool DATAFILECREATE(const std::filesystem::path& file, RationFileKind kind);
    // `ESKIDDONUSTUR`: converts the open table of an older layout into the current layout in place.
    bool ESKIDDONUSTUR(const std::filesystem::path& file);
    // `WHOCHANGES`: the windows write back their pending edits.
    void WHOCHANGES() { views_.writeBackPendingEdits(); }
    // `KAYDET`: lets the windows write back their edits, then saves the changed parts.
    bool KAYDET();
    // Writes the ration as it stands (pending edits included) as a new table at `copy`, written whole
    // beside it and renamed over it: the open file as it was read or last written, whatever another
    // program made of it since, with every change; the variant (Ovd) in its own layout, without the INRA
    // feed code. The open file is not written and the changed flags stay. What the copy took, or nothing
    // with `error`, which names `copy`.
    std::optional<SavePlan> writeCopy(const std::filesystem::path& copy, std::string& error,
                                      RationFileKind kind = RationFileKind::Rvd);
    // `copy`, written by writeCopy with `plan`, becomes the open file, the ration saved there. False when
    // it cannot be opened: the file open before is open again, its changes still to be saved.
    bool openCopy(const std::filesystem::path& copy, const SavePlan& plan);
    // `FILECLOSE`: closes the windows, asks to save a changed ration, closes the file. False when a
    // window refused to close, the question was cancelled or the save failed: the file stays open.
    bool FILECLOSE();
    // `CLOSEDATA`: closes the file without questions and empties the problem.
    void CLOSEDATA();
    // The part of `MI_ENADISABLE` that is not menus: empties the problem when no file is open and
    // recomputes lCanSolve.
    void MI_ENADISABLE();
    // The save question of a changed ration: the file's data changed, and why when the user did not
    // change it (the load took the library's prices); `ending` is the question's own wording.
    std::string changedDataQuestion(std::string_view changed, std::string_view ending) const;

  private:
    RationProblem& problem_;
    Prompter& prompter_;
    RationFileViews& views_;
    RationFile file_;
    // The load took prices from the library that the file did not hold, and they are not saved yet.
    bool pricesFromLibrary_ = false;
};

// The shell's caption for an open ration file.
std::string rationCaption(const std::filesystem::path& file, const std::filesystem::path& farmDataFolder,
                          const std::string& farmCode);

}  // namespace navo
