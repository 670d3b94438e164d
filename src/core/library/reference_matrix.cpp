/*
 * Describes the four feed libraries in one table of layouts, builds the field lists and the first
 * record of a new matrix table, and opens a library's two tables for the rest of the program. An
 * opener ends a waiting change, finds the file, opens it exclusively and checks it against its
 * partner; the matrix opener also checks that the enciphered values read as numbers. Only a server
 * that passed is moved into the shared pointer, together with its type. The lead-field count taken
 * from the matrix later joins a matrix field to its description record.
 */
#include "core/library/reference_matrix.h"

#include <initializer_list>
#include <system_error>
#include <utility>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/library/library_change.h"
#include "core/library/pair_check.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace {

// Each lead count has to match the lead fields of the list that creates the table: NRC2001 has
// five, CODE to FORAGEDESC, which puts DM at field 6. The first row is also the fallback of
// libraryLayout, so its place matters.
const LibraryLayout kLayouts[] = {
    {LibraryType::NQVZ27, "NQVZ27", "MATKUMAD7.DBF", "NQVZBMDESC7.DBF", 4, "KM", "KOD", "KM", 4},
    {LibraryType::NRC2001, "NRC2001", "ONRC01KUMAD.DBF", "ONRC01BMDESC.DBF", 5, "DM", "CODE", "DM", 4},
    {LibraryType::INRA2018, "INRA2018", "IFUSKUMAD.DBF", "IFUSBMDESC.DBF", 8, "DM", "KOD", "DM", 2},
    {LibraryType::NASEM21, "NASEM21", "NASEMKUMAD.DBF", "NASEMBMDESC.DBF", 7, "FD_DM", "FD_INDEX", "Fd_DM",
     3},
};

// Lead fields as given, then one width-11 text field per nutrient name.
std::vector<DbfField> fieldList(std::initializer_list<DbfField> lead,
                                std::initializer_list<const char*> nutrients) {
    // The lead fields go first because openMatrix takes the position of the dry-matter field, less
    // one, as their number.
    std::vector<DbfField> fields(lead);
    for (const char* n : nutrients) fields.push_back({n, 'C', 11, 0});
    return fields;
}

// Whether deciphered text is a number as the library stores one: blanks around an optional "-",
// digits and at most one point. A value deciphered with another library's key, or a damaged one, comes
// out as number characters in an order no number has (a point too many, a sign inside) or as letters.
bool isNumberText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Empty or all-blank text is accepted, so a value that was not filled in does not condemn the
    // whole library.
    if (first == std::string_view::npos) return true;
    const std::size_t last = text.find_last_not_of(' ');
    std::string_view t = text.substr(first, last - first + 1);
    // One sign is dropped at most: " -12.5 " becomes "12.5" and passes, while "--5" is refused at
    // its second "-".
    if (t.front() == '-') t.remove_prefix(1);
    bool digits = false, point = false;
    for (const char c : t) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Text such as "-" or "." gets this far without a digit and is refused here; "5." and ".5"
    // pass.
    return digits;
}

// Reads every enciphered value of the open library; the first that does not decipher to a number (or
// the record that cannot be read), or nothing when every value reads. `liveRecords`, when given, takes
// every value of each record not marked deleted. Leaves the table on its first record.
std::optional<std::string> firstUnreadableValue(CRYPTDBSERVER& t,
                                                std::vector<std::vector<DbfValue>>* liveRecords) {
    std::optional<std::string> found;
    for (t.goTop(); !t.eof() && !found; t.skip()) {
        // Records marked deleted are checked like the others and are only left out of the copy.
        const bool kept = liveRecords && !t.deleted();
        if (kept) liveRecords->emplace_back().reserve(t.fieldCount());
        for (std::size_t pos = 1; pos <= t.fieldCount() && !found; ++pos) {
            // Field positions count from 1, the fields() list from 0. Numeric fields and the
            // type's plain fields are copied as they are, since a name or a group need not look
            // like a number.
            const bool checked = t.fields()[pos - 1].type == 'C' && !t.isPlainField(pos);
            if (!checked) {
                if (kept) liveRecords->back().push_back(t.fieldGet(pos));
                continue;
            }
            DbfValue value = t.fieldGet(pos);
            // The status is looked at before the text, because after a failed read the value tells
            // nothing about the key.
            if (t.status()) {
                found = t.status()->description;
            } else if (!isNumberText(asString(value))) {
                found = std::to_string(t.recNo()) + ". kayıt, " + t.fieldName(pos) +
                        " alanı bir sayıya çözülemiyor";
            }
            // Every field of a kept record is pushed, checked or not, so the value of field `pos`
            // stands at index pos - 1. When a bad value ends the scan, the last row stops at that
            // field, and the rows are of use only if nothing was found.
            if (kept) liveRecords->back().push_back(std::move(value));
        }
    }
    t.goTop();
    return found;
}

}  // namespace

// A type without a row gets the first layout, NQVZ27, so callers need no check. The reference
// points into a static table and stays valid for the whole run.
const LibraryLayout& libraryLayout(LibraryType type) {
    for (const auto& l : kLayouts)
        if (l.type == type) return l;
    return kLayouts[0];
}

// The text must match exactly, letter case and blanks included: "nrc2001" gives nothing.
std::optional<LibraryType> libraryTypeOfText(std::string_view typeText) {
    for (const auto& l : kLayouts)
        if (l.typeText == typeText) return l.type;
    return std::nullopt;
}

// Four lead fields and 33 nutrients: KM, field 5, is joined to description record 1, and VITE,
// field 37, to record 33. Moving a name here would shift it against the descriptions.
std::vector<DbfField> KMM_STRCREATE() {
    return fieldList(
        {{"KOD", 'N', 3, 0}, {"YM_ADI", 'C', 30, 0}, {"FIATI", 'C', 11, 0}, {"GRUBU", 'C', 11, 0}},
        {"KM",     "TSBM",     "NE_Y",     "NE_K",   "NE_L",      "ME_RU", "HP",     "RDP",      "RUP",
         "HS",     "ADF",      "NDF",      "NFC",    "E_NDF",     "HY",    "HK",     "KALSIYUM", "FOSFOR",
         "SODYUM", "KLOR",     "POTASYUM", "SULFUR", "MAGNEZYUM", "CINKO", "COBALT", "BAKIR",    "DEMIR",
         "MANGAN", "SELENYUM", "IYOT",     "VITA",   "VITD",      "VITE"});
}

// LYSDI, METDI and HISDI each stand here twice, so a name alone does not tell the two apart, but
// the position does. With eight lead fields the first LYSDI is field 15 (description record 7) and
// the second is field 83 (record 75).
std::vector<DbfField> INMAT_STRCREATE() {
    return fieldList(
        {{"KOD", 'N', 4, 0},
         {"INR_FKOD", 'C', 8, 0},
         // Group names reach 24 characters; a rebuilt table has the same width.
         {"GRUBU", 'C', 24, 0},
         {"YM_ADI", 'C', 30, 0},
         {"CUT_PRES", 'C', 48, 0},
         {"GR_STAGE", 'C', 35, 0},
         {"GS_DETAI", 'C', 40, 0},
         {"FIATI", 'C', 8, 0}},
        {"DM",    "UFL",    "UFV",   "PDIA",     "PDI",    "RPB",   "LYSDI", "METDI", "HISDI", "FLREF",
         "UEM",   "UEL",    "UEB",   "BFVC",     "OM",     "OMD",   "CP",    "CPD",   "CF",    "CFD",
         "NDF",   "NDFD",   "ADF",   "ADFD",     "STARCH", "FA",    "EE",    "P",     "PABS",  "CA",
         "CAABS", "MG",     "EB",    "GE",       "ED",     "ME",    "ED_N",  "ED_N6", "ED_DM", "ED6_DM",
         "ED_ST", "ED6_ST", "DR_N",  "S",        "NA",     "K",     "CL",    "DCAD",  "CU",    "ZN",
         "MN",    "CO",     "SE",    "I",        "VITA",   "VITD",  "VITE",  "LYSBP", "HISBP", "ARGBP",
         "THRBP", "VALBP",  "METBP", "ILEBP",    "LEUBP",  "PHEBP", "ASPBP", "SERBP", "GLUBP", "PROBP",
         "GLYBP", "ALABP",  "TYRBP", "CYSTRPBP", "LYSDI",  "HISDI", "ARGDI", "THRDI", "VALDI", "METDI",
         "ILEDI", "LEUDI",  "PHEDI", "ASPDI",    "SERDI",  "GLUDI", "PRODI", "GLYDI", "ALADI", "TYPDI",
         "C6_10", "C12_0",  "C14_0", "C16_0",    "C16_1",  "C18_0", "C18_1", "C18_2", "C18_3", "C20_0",
         "C20_1", "C22_0",  "C22_1", "C24_0"});
}

// The key FD_INDEX is the second field here, not the first, so code that needs the key must go by
// its name. FD_CONC and FD_PRICE are as wide as a nutrient but belong to the lead fields, which
// makes FD_DM field 8. A DBF field name holds at most ten characters, and many of these use them
// all.
std::vector<DbfField> NASMAT_STRUCTCREATE() {
    return fieldList(
        {{"UID", 'C', 6, 0},
         {"FD_INDEX", 'N', 4, 0},
         {"FD_NAME", 'C', 35, 0},
         {"FD_CATEGRY", 'C', 20, 0},
         {"FD_TYPE", 'C', 20, 0},
         {"FD_CONC", 'C', 11, 0},
         {"FD_PRICE", 'C', 11, 0}},
        {"FD_DM",      "FD_DE_BASE", "FD_ADF",     "FD_NDF",     "FD_DNDF48",  "FD_LG",      "FD_CP",
         "FD_ST",      "FD_DCST",    "FD_WSC",     "FD_CPARU_A", "FD_CPBRU_B", "FD_CPCRU_C", "FD_DCRUP",
         "FD_CPS_CP",  "FD_KDRUP",   "FDRUP_BASE", "FD_NPN_CP",  "FD_NDFIP",   "FD_ADFIP",   "FD_ARG_CP",
         "FD_HIS_CP",  "FD_ILE_CP",  "FD_LEU_CP",  "FD_LYS_CP",  "FD_MET_CP",  "FD_PHE_CP",  "FD_THR_CP",
         "FD_TRP_CP",  "FD_VAL_CP",  "FD_CFAT",    "FD_FA",      "FD_DCFA",    "FD_ASH",     "FD_C120_FA",
         "FD_C140_FA", "FD_C160_FA", "FD_C161_FA", "FD_C180_FA", "FDC181T_FA", "FDC181C_FA", "FD_C182_FA",
         "FD_C183_FA", "FD_OFA_FA",  "FD_CA",      "FD_P",       "FD_PINOR_P", "FD_PORG_P",  "FD_NA",
         "FD_CL",      "FD_K",       "FD_MG",      "FD_S",       "FD_CR",      "FD_CO",      "FD_CU",
         "FD_FE",      "FD_I",       "FD_MN",      "FD_MO",      "FD_SE",      "FD_ZN",      "FD_BCAROTN",
         "FD_BIOTIN",  "FD_CHOLINE", "FD_NIACIN",  "FD_VITA",    "FD_VITD",    "FD_VITE",    "FD_ACCA",
         "FD_ACPTOT",  "FD_ACNA",    "FD_ACCL",    "FD_ACK",     "FD_ACCU",    "FD_ACFE",    "FD_ACMG",
         "FD_ACMN",    "FD_ACZN"});
}

// This list has no price among its lead fields, unlike the other three. DM is field 6, and the 90
// nutrients end with SUGAR at field 95.
std::vector<DbfField> NRCMAT_STRUCTCREATE() {
    return fieldList(
        {{"CODE", 'N', 4, 0},
         {"FEEDNAME", 'C', 35, 0},
         {"CATEGORY", 'C', 20, 0},
         {"ENEQCLASS", 'C', 20, 0},
         {"FORAGEDESC", 'C', 20, 0}},
        {"DM",    "TDN",   "PAF",      "DE",    "NDF",     "ADF",       "LIGNIN",   "CP",        "NDFIP",
         "ADFIP", "PRTA",  "PRTB",     "PRTC",  "KD",      "RUPDIGEST", "EE",       "ASH",       "CA",
         "CABIO", "P",     "PBIO",     "MG",    "MGBIO",   "K",         "KBIO",     "NA",        "NABIO",
         "CL",    "CLBIO", "S",        "SBIO",  "CO",      "COBIO",     "CU",       "CUBIO",     "I",
         "IBIO",  "FE",    "FEBIO",    "MN",    "MNBIO",   "SE",        "SEBIO",    "ZN",        "ZNBIO",
         "ARG",   "HIS",   "ILE",      "LEU",   "LYS",     "MET",       "CYS",      "PHE",       "THR",
         "TRP",   "VAL",   "VITA",     "VITD",  "VITE",    "NFCDIGEST", "CPDIGEST", "NDFDIGEST", "FATDIGEST",
         "CDM",   "CGE",   "CDE",      "CMEG",  "CME_CGE", "CNEM",      "CNEG",     "CCP",       "CDCP",
         "CEE",   "CASH",  "TDN_ACTX", "MENG",  "NEL",     "MEFORNEG",  "NEM",      "NEG",       "DISCDE",
         "ME3X",  "NEL3X", "NEL4X",    "NEM3X", "NEG3X",   "KP",        "KD_KD_KP", "STARCH",    "SUGAR"});
}

// The four functions stand in the order NQVZ27, NRC2001, INRA2018, NASEM21. They have the same
// type, so two swapped ones would still compile and give a library another's fields. The last
// parentheses call the chosen one.
std::vector<DbfField> matrixFieldList(LibraryType type) {
    return perLibrary(type, KMM_STRCREATE, NRCMAT_STRUCTCREATE, INMAT_STRCREATE, NASMAT_STRUCTCREATE)();
}

std::vector<DbfField> descriptionFieldList() {
    return {{"NUM", 'N', 3, 0},
            {"NAME", 'C', 30, 0},
            {"ABRRE", 'C', 10, 0},
            {"UNIT", 'C', 11, 0},
            {"DECIM", 'N', 3, 0}};
}

bool createMatrixTable(LibraryType type, const std::filesystem::path& farmFolder, Prompter& prompter) {
    const LibraryLayout& layout = libraryLayout(type);
    const std::string name(layout.matrixFile);
    const std::filesystem::path path = farmFolder / name;
    if (!DbfTable::create(path, matrixFieldList(type))) {
        ERRMESS(prompter, std::nullopt, name + " dosyası oluşturulamadı!");
        return false;
    }
    // A table that did not get its first record is removed again, so that the next request creates
    // it anew instead of opening an empty library.
    auto discard = [&] {
        // The error_code form does not throw, so a failed removal cannot keep the caller's message
        // from being shown.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    };
    CRYPTDBSERVER server(prompter);
    // The type is set before the open, as in openMatrix, because the server chooses its plain
    // fields by it.
    server.setLibraryType(type);
    if (!server.open(path, DbShare::Exclusive, DbAccess::ReadWrite)) {
        discard();
        ERRMESS(prompter, std::nullopt, name + " dosyası, başlangıç kaydı için, açılamadı!");
        return false;
    }
    // The order matters, and || stops at the first failure: the code is put only into a record
    // that was appended, and the commit comes last. The new table's first record is number 1,
    // which becomes its code.
    if (!server.append() ||
        !server.fieldPut(layout.codeField, DbfValue(static_cast<double>(server.recNo()))) ||
        !server.commit()) {
        // The table is closed before it is removed, as some systems do not delete a file that is
        // still open.
        server.close();
        discard();
        ERRMESS(prompter, std::nullopt, name + " dosyasına, kayıt ekleme başarısız!");
        return false;
    }
    server.close();
    return true;
}

bool RMAT_CREATE(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return createMatrixTable(LibraryType::NQVZ27, farmFolder, prompter);
}
bool RMAT_CREATE_IN(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return createMatrixTable(LibraryType::INRA2018, farmFolder, prompter);
}
bool RMAT_CREATE_NAS(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return createMatrixTable(LibraryType::NASEM21, farmFolder, prompter);
}
bool RMAT_CREATE_NRC(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return createMatrixTable(LibraryType::NRC2001, farmFolder, prompter);
}

// The prompter is kept by reference and must outlive this object.
ReferenceMatrixServers::ReferenceMatrixServers(Prompter& prompter, std::filesystem::path farmFolder)
    : prompter_(prompter), cFarmFolder_(std::move(farmFolder)) {}

std::optional<std::filesystem::path> ReferenceMatrixServers::locate(std::string_view fileName) {
    auto found = findFileNoCase(cFarmFolder_, fileName);
    // A folder that bears the table's name counts as missing too.
    if (!found || !std::filesystem::is_regular_file(*found)) {
        prompter_.show(MessageKind::Information, "Uyarı...", std::string(fileName) + " dosyası yok..!");
        return std::nullopt;
    }
    FACLEARRO(*found);
    return found;
}

bool ReferenceMatrixServers::finishChange(LibraryType type) {
    // An empty heldPair_ equals no type, so with nothing held the change is ended here. A held
    // pair exempts its own type only; the other three are still looked after.
    if (heldPair_ == type) return true;
    return endUnfinishedChange(prompter_, cFarmFolder_, type,
                               "\n\nKütüphane açılmadı; dosyalar değiştirilmedi.");
}

// The new server stays local until the checks have passed, so a refused one never reaches the
// callers. After false, `liveRecords` may hold the rows read before the bad value and must not be
// used.
bool ReferenceMatrixServers::openMatrix(LibraryType type, std::vector<std::vector<DbfValue>>* liveRecords) {
    const LibraryLayout& layout = libraryLayout(type);
    if (!finishChange(type)) return false;
    const auto path = locate(layout.matrixFile);
    if (!path) return false;
    auto server = std::make_unique<CRYPTDBSERVER>(prompter_);
    server->setLibraryType(type);
    if (!server->open(*path, DbShare::Exclusive, DbAccess::ReadWrite)) {
        const std::string why = server->status() ? server->status()->description : std::string();
        MESS2(prompter_, std::string(layout.matrixFile) + " veri dosyası açılamadı! : " + why);
        return false;
    }
    const std::size_t dm = server->fieldPos(layout.dmField);
    // Counted from the table itself, so a matrix with another number of lead fields still meets
    // its descriptions: with FD_DM at field 8 the count is 7.
    nMatrixLeadFields = dm > 0 ? static_cast<unsigned>(dm - 1) : layout.leadFields;
    // A matrix whose descriptions are another pair's would show every value under another nutrient.
    if (const auto refused = libraryPairRefusal(cFarmFolder_, type, server.get(), openDescriptionsOf(type),
                                                kMixedPairAdvice, true)) {
        server->close();
        ERRMESS(prompter_, std::nullopt, *refused);
        return false;
    }
    // The type's plain-field list; the server chose the same one from the type.
    server->SETNOCRYPTFLDS();
    // A library enciphered with another library's key (or damaged) would show and save nonsense for
    // every number: it is refused before anything is shown, and nothing is written to it.
    if (const auto bad = firstUnreadableValue(*server, liveRecords)) {
        // `bad` already has its own copy of the error text, so the status can be cleared before
        // the close.
        server->clearStatus();
        server->close();
        ERRMESS(prompter_, std::nullopt,
                std::string(layout.matrixFile) + " veri dosyası açılamadı! : " + *bad +
                    ".\n\nDosya başka bir kütüphanenin anahtarıyla şifrelenmiş ya da bozuk. Dosya "
                    "değiştirilmedi; yedeğinden geri yükleyiniz.");
        return false;
    }
    // This destroys the server held before. If that one still has the same table open, the
    // exclusive open above has already failed, so callers close the matrix before they open it
    // again.
    oRefMatrixServer = std::move(server);
    matrixType_ = type;
    return true;
}

// Either table may be opened first: the one opened second is checked against the first, which is
// handed over as the table already open. There is no scan of the values here, since a description
// table is opened through a plain DBSERVERR.
bool ReferenceMatrixServers::openDescriptions(LibraryType type) {
    const LibraryLayout& layout = libraryLayout(type);
    if (!finishChange(type)) return false;
    const auto path = locate(layout.descFile);
    if (!path) return false;
    auto server = std::make_unique<DBSERVERR>(prompter_);
    server->setLimits(kLibraryTableLimits);
    if (!server->open(*path, DbShare::Exclusive, DbAccess::ReadWrite)) {
        const std::string why = server->status() ? server->status()->description : std::string();
        MESS2(prompter_, std::string(layout.descFile) + " veri dosyası açılamadı! : " + why);
        return false;
    }
    // The descriptions are checked against the matrix they describe; a list that builds a new library
    // from its descriptions opens them before there is a matrix.
    if (const auto refused = libraryPairRefusal(cFarmFolder_, type, openMatrixOf(type), server.get(),
                                                kMixedPairAdvice, true)) {
        server->close();
        ERRMESS(prompter_, std::nullopt, *refused);
        return false;
    }
    oNutrientDescServer = std::move(server);
    // Set only with a server that was accepted, so the type and the open table always belong
    // together.
    descType_ = type;
    return true;
}

// The pointer outlives closeAll, so it proves nothing by itself: the server must also be open, and
// with a table of the same type, to count as the partner.
const DbfTable* ReferenceMatrixServers::openMatrixOf(LibraryType type) const {
    return oRefMatrixServer && oRefMatrixServer->isOpen() && matrixType_ == type ? oRefMatrixServer.get()
                                                                                 : nullptr;
}

DbfTable* ReferenceMatrixServers::openDescriptionsOf(LibraryType type) {
    return oNutrientDescServer && oNutrientDescServer->isOpen() && descType_ == type
               ? oNutrientDescServer.get()
               : nullptr;
}

// The servers are closed but not destroyed, so a pointer that is not null can stand for a closed
// table.
void ReferenceMatrixServers::closeAll() {
    if (oRefMatrixServer) oRefMatrixServer->close();
    if (oNutrientDescServer) oNutrientDescServer->close();
}

std::string descriptionUnitOf(ReferenceMatrixServers& servers, std::size_t pos) {
    if (!servers.oNutrientDescServer || pos <= servers.nMatrixLeadFields) return {};
    auto& desc = *servers.oNutrientDescServer;
    // With four lead fields, field 5 leads to record 1, and field 4 was turned away above, so the
    // subtraction cannot wrap. The description server is left on the record found, which loses the
    // caller's place in that table.
    if (!desc.goTo(static_cast<std::uint32_t>(pos - servers.nMatrixLeadFields))) return {};
    return asString(desc.fieldGet("UNIT"));
}

}  // namespace navo
