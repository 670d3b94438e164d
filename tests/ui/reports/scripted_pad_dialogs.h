// The report pads' file dialogs answered from lists, as a user would answer them: "Farklı Kaydet"
// takes the next name (none left: the dialog is left without one) and records the file it offered;
// "Aç..." the next file.
#pragma once

#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "ui/reports/report_pad.h"

namespace navo::test {

class ScriptedPadDialogs final : public PadFileDialogs {
  public:
    SaveChoice saveAs(QWidget*, const QString& initialFile, const QString&) override {
        offered.push_back(initialFile.toStdString());
        return {next(saves), 1};
    }
    QString open(QWidget*, const QString&) override { return next(opens); }

    std::deque<QString> saves;
    std::deque<QString> opens;
    std::vector<std::string> offered;

  private:
    static QString next(std::deque<QString>& answers) {
        if (answers.empty()) return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace navo::test
