// The shell's three list reports as fixed-width text of 100-character lines: the feed price list of
// the program matrix, the active matrix of the open ration and the full program matrix; with the
// reading of the program matrix and the files the reports are written to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/prompter.h"
#include "core/platform/folders.h"
#include "core/ration/ration_problem.h"
#include "core/reports/text_report.h"

namespace navo {

class ReferenceMatrixServers;

// One line of a list report: the text padded (or cut) to 100 characters, then CR LF.
std::string reportLine(std::string_view text);
// The page label of a paged report: "Sayfa " + block in 2 + "." + page.
std::string pageLabel(int block, int page);

// `DOHMFIATLIST`'s text from the matrix's {feed name, price} pairs in table order.
std::string priceListText(const std::vector<std::pair<std::string, std::string>>& feeds);

// `DOAMATREPORT`'s text: the matrix of the ration (nutrients by feeds) in blocks of feeds and pages of
// nutrients; `rationBaseName` is the ration file's name without folder and extension.
std::string activeMatrixText(const RationData& problem, const std::string& rationBaseName);

// The program matrix as read for the reports: its field names and the trimmed text of every field of
// every record, in table order (values deciphered).
struct MatrixTable {
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> records;
};
// Reads the farm's program matrix "MATKUMAD7.DBF" through the shared opener `RMDATAFOPEN` and closes
// it: nothing after "MATKUMAD7.DBF dosyası yok..!" when it is missing, or after "MATKUMAD7.DBF veri
// dosyası açılamadı! : ..." when it cannot be opened.
std::optional<MatrixTable> readProgramMatrix(ReferenceMatrixServers& servers);

// `DOKMMREPORT`'s text: the whole program matrix in blocks of 7 fields.
std::string fullMatrixText(const MatrixTable& matrix);

// The files of the reports; with WordPad as the viewer, the report folder and blanks as "_".
std::filesystem::path priceListFile(const Folders& folders, ReportViewer viewer);
std::filesystem::path activeMatrixFile(const std::filesystem::path& rationFile, const Folders& folders,
                                       ReportViewer viewer);
std::filesystem::path fullMatrixFile(const Folders& folders);

}  // namespace navo
