/*
 * Supplies the fixed data from which the shell's main menu, toolbar and navigation bar are laid
 * out. Three small helpers build uniform menu rows, and each accessor returns a table made on its
 * first call and kept until the program ends. Rows refer to commands only by id, so one id can
 * stand in several tables and the shell can switch it on or off everywhere at once. The menu table
 * is registered as the shell's layout and read again whenever the main menu is rebuilt.
 */
#include "ui/app/shell_menu.h"

namespace navo {

namespace {

// A submenu heading runs no command, so it carries its own text. To set a level without a hint,
// pass {} for the hint, as the two nested matrix submenus do.
MenuEntry sub(int number, std::string_view text, std::string_view hint = {}, int level = 0) {
    return MenuEntry{number, {}, text, hint, level, true};
}

// The default level 1 places an item directly under a top heading; items of a nested submenu must
// pass 2.
MenuEntry item(int number, std::string_view command, int level = 1) {
    return MenuEntry{number, command, {}, {}, level, false};
}

// A separator is told from an item by its empty command and number 0. Its level matters as well:
// sep(2) divides items inside a nested submenu, while sep() after RMSEC_NASEM divides the two
// nested submenus themselves.
MenuEntry sep(int level = 1) {
    return MenuEntry{0, {}, {}, {}, level, false};
}

}  // namespace

const std::vector<MenuEntry>& emptyShellMenuLayout() {
    // The list is flat, so nesting rests on order and level together: RMSEC_PRG at level 2 follows
    // heading 14586 at level 1, which follows 14585 at level 0. Numbers are written by hand and
    // usually skip one at a separator (14542, then 14544), so inserting a row renumbers nothing.
    static const std::vector<MenuEntry> entries = {
        sub(14541, "&Dosya", "Dosya işlemleri"),
        item(14542, "YENIDOSYAGIR"),
        sep(),
        item(14544, "FILEOPEN"),
        item(14545, "FILECLOSE"),
        sep(),
        item(14547, "KAYDET"),
        item(14548, "FKAYDET"),
        sep(),
        item(14550, "YENIISLETMEAC"),
        item(14551, "TEMELISLBILDEG"),
        sep(),
        item(14553, "FILEEXIT"),

        sub(14554, "Aktif &Problem Girişleri", "Aktif problem verileri girilir"),
        item(14555, "YM_GIRIS"),
        item(14556, "BM_GIRIS"),
        sep(),
        item(14558, "AMAT_GIRIS"),
        sep(),
        item(14560, "BMO_GIRIS"),
        item(14561, "YMG_GIRIS"),
        sep(),
        item(14563, "YM_BM_GIRIS"),
        item(14564, "BM_BMO_GIRIS"),
        item(14565, "YM_YMG_GIRIS"),
        sep(),
        item(14567, "KMPKTPENCERE"),

        sub(14568, "&Çözüm", "Çözüm raporları hazırlanır"),
        item(14569, "OPTIMAL_COZUM"),
        sep(),
        item(14571, "MANUEL_COZUM"),
        sep(),
        item(14573, "NRCSAMPLEFEED"),
        item(14574, "NASEMSAMFEED"),

        sub(14575, "&Rapor", "Çözüm raporlarına ek rapor hazırlama komutlarını yürüt"),
        item(14576, "HMFIATLIST"),
        sep(),
        item(14578, "AMATREPORT"),
        sep(),
        item(14580, "NRCSIMULAT"),
        sep(),
        item(14582, "INRA_NUT_REQ_REP"),

        sub(14583, "&Sonuç", "Sonuç gözlemi"),
        item(14584, "CURRENTVIEWER"),

        sub(14585, "Referans &Matrisler", "Referans matris işlemleri"),
        sub(14586, "&Matris Seçimi", {}, 1),
        item(14587, "RMSEC_PRG", 2),
        sep(2),
        item(14589, "RMSEC_INRA", 2),
        sep(2),
        item(14591, "RMSEC_NRC", 2),
        item(14592, "RMSEC_NASEM", 2),
        sep(),
        sub(14594, "Matris &İşlemleri", {}, 1),
        item(14595, "RM_BMEDITWIN", 2),
        item(14596, "RM_YAZIM", 2),
        sep(2),
        item(14598, "RM_YEDEKLE", 2),
        item(14599, "RM_YEDEKTEN_AL", 2),

        sub(14600, "&Ayarlar"),
        item(14601, "OAYARYAP"),
        sub(14602, "Rasy&onlar"),
        item(14603, "EXDOKODEKLE"),
        sep(),
        item(14605, "EXDORASBILGOR"),

        sub(14606, "&Yardım"),
        item(14607, "HELPINDEX"),
        item(14608, "HELPCONTENTS"),
        sep(),
        item(14610, "ADDNEWUSER"),
        item(14611, "CHANGEUANDP"),
        sep(),
        item(14617, "NVTFTP"),
        sep(),
        item(14620, "OHAKKINDA"),
    };
    return entries;
}

const std::vector<ToolbarEntry>& emptyShellToolbar() {
    // An entry with an empty command marks a gap between button groups. The ration-code box is not
    // listed, because the shell appends it after these buttons.
    static const std::vector<ToolbarEntry> buttons = {
        {"YENIDOSYAGIR", "Yeni veri dosyası"},
        {{}, {}},
        {"FILEOPEN", "Mevcut bir veri dosyasını aç"},
        {"FILECLOSE", "Açık veri dosyasını kapat"},
        {"KAYDET", "Değişiklikleri kaydet"},
        {{}, {}},
        {"OPTIMAL_COZUM", "Optimal çözüm"},
        {"MANUEL_COZUM", "Manuel çözüm"},
        {"NRCSAMPLEFEED", "NRC-2001 süt rasyonu değerlendirme sistemi"},
        {"NASEMSAMFEED", "NASEM-2021 Süt rasyonu değerlendirme sistemi"},
        {{}, {}},
        {"CURRENTVIEWER", "Rapor editörü"},
        {{}, {}},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return buttons;
}

const std::vector<NavBarGroup>& shellNavigationBar() {
    // Group names serve as keys: OBFIRST compares the active header with AKTIF_PROBLEM_GIRISLERI,
    // so renaming that group means changing both places. Picture numbers are independent of
    // position, as 19 between 8 and 9 shows. The fields are string views, so their text must
    // outlive the table, as literals do.
    static const std::vector<NavBarGroup> groups = {
        {"AKTIF_PROBLEM_GIRISLERI",
         "Aktif Problem Girişleri",
         {{"YM_GIRIS", "Yem Maddesi Verileri", 1},
          {"BM_GIRIS", "Besin Maddesi Verileri", 2},
          {"AMAT_GIRIS", "Aktif Matris Yazımı", 3},
          {"BMO_GIRIS", "Besin Maddesi Oranları", 4},
          {"YMG_GIRIS", "Yem Maddesi Grupları", 5}}},
        {"IKILI_PENCERELER",
         "İkili Giriş Pencereleri",
         {{"YM_BM_GIRIS", "Yem Maddesi + Besin Maddesi", 6},
          {"BM_BMO_GIRIS", "Besin Maddesi + BM Oranları", 7},
          {"YM_YMG_GIRIS", "Yem Maddesi + YM Grupları", 8}}},
        {"COKLU_PENCERELER", "Çoklu Giriş Penceresi", {{"KMPKTPENCERE", "Dörtlü Veri Giriş Penceresi", 19}}},
        {"COZUM",
         "Çözüm İşlemleri",
         {{"OPTIMAL_COZUM", "Optimal", 9},
          {"MANUEL_COZUM", "Manuel", 10},
          {"NRCSAMPLEFEED", "NRC-2001 Süt", 11},
          {"NRC_NUT_REQ_REP", "NRC-BM İht.Tahmini", 12},
          {"INRA_NUT_REQ_REP", "INRA-BM İht.Tahmini", 14}}},
        {"VERI_RAPOR",
         "Veri Raporları",
         {{"AMATREPORT", "Aktif Matris", 16}, {"HMFIATLIST", "Yem Maddesi Fiyatları", 17}}},
    };
    return groups;
}

}  // namespace navo
