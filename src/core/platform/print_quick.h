// Plain text straight to a line printer: lines, blank lines, form feeds and a printer reset are
// collected in a private buffer file, which PRINTIT then hands whole to the print spooler as raw data
// (`lp -o raw`) or writes into a device or file named by its path. The bytes reach the printer exactly
// as written; control codes are the caller's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace navo {

// `PRINTQUICK`
class PrintQuick {
  public:
    PrintQuick() = default;
    // Closes and removes the buffer file, printed or not.
    ~PrintQuick();
    PrintQuick(const PrintQuick&) = delete;
    PrintQuick& operator=(const PrintQuick&) = delete;

    // `INIT`: creates an empty buffer file under a private name in the temporary folder.
    bool init();

    // `QQOUT`: the margin's spaces, the text and, with newLine, CR LF.
    PrintQuick& qqout(std::string_view text, bool newLine = false);
    // `QQOUT` of a number: whole numbers without decimals, others in their shortest form.
    PrintQuick& qqout(double value, bool newLine = false);
    PrintQuick& qout(std::string_view text) { return qqout(text, true); }  // `QOUT`
    PrintQuick& qout(double value) { return qqout(value, true); }          // `QOUT`
    // `SKIPLINES`: the margin's spaces, then count line ends.
    PrintQuick& skipLines(std::uint32_t count);
    // `EJECTPAGE`: a form feed and, unless told otherwise, a carriage return; no margin.
    PrintQuick& ejectPage(bool carriageReturn = true);
    // `RESETPRINTER`: ESC "E", the reset of PCL printers.
    PrintQuick& resetPrinter();
    // `MARGIN`: the spaces put in front of every write.
    void setMargin(std::uint16_t spaces) { margin_ = spaces; }

    // `PRINTIT`: sends the buffer (after a form feed and carriage return when eject is set). A port
    // with "/" is a device or file written directly; "LPT1" to "LPT9", "PRN" or no name go to the
    // default printer, any other name to the printer of that name. Waits for the spooler. True when
    // the bytes were handed over, and then the buffer is gone; a failed print keeps the buffer, so
    // it can be printed again.
    bool printIt(std::string_view port = "LPT1", bool eject = true);

    const std::filesystem::path& bufferPath() const { return buffer_; }
    // The spooler's command (tests put a stand-in here).
    std::string lpProgram = "lp";

  private:
    void put(const std::string& bytes);

    std::filesystem::path buffer_;
    int fd_ = -1;
    bool writeFailed_ = false;
    std::uint16_t margin_ = 5;
};

}  // namespace navo
