/*
 * Turns the time keys, exit codes and speeds into rows and finished document text. TimeKeyRows and
 * ExitCodeRows give plain pairs, while DocTable looks a name up in kForms and runs the writer
 * stored beside it. DocTableNames reads the same array, so a form added there is both found and
 * listed.
 */
#include "doc_tables.h"

#include <sstream>

#include "base/exit_codes.h"
#include "manual_page.h"
#include "timeline/speed.h"
#include "timeline/time_keys.h"

namespace cartoons {
namespace {

// Markdown for a table's cell: an option (--until) as code.
std::string Markdown(const std::string& text) {
  // Splitting on white space also turns line breaks into single spaces, which keeps a Markdown row
  // on one line.
  std::istringstream words(text);
  std::string out;
  for (std::string word; words >> word;) {
    if (!out.empty()) out += ' ';
    out += word.starts_with("--") ? "`" + word + "`" : word;
  }
  return out;
}

std::string MarkdownTable(const std::string& header,
                          const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string table = header + "\n|---|---|\n";
  for (const auto& [name, text] : rows) table += "| " + name + " | " + Markdown(text) + " |\n";
  return table;
}

// The time keys with the keys of one command that do the same joined.
std::vector<std::pair<std::string, std::string>> JoinedTimeKeys() {
  std::vector<std::pair<std::string, std::string>> rows;
  const pc::TimeKey* last = nullptr;
  for (const pc::TimeKey& k : pc::TimeKeys()) {
    // Only neighbours are joined: entries with commands A, B, A make three rows, so keys meant to
    // share a row must stand together in the list.
    if (last != nullptr && last->command == k.command && last->what == k.what) {
      rows.back().first += ", " + std::string(k.keys);
    } else {
      rows.emplace_back(k.keys, k.what);
    }
    last = &k;
  }
  return rows;
}

constexpr std::pair<std::string_view, std::string (*)()> kForms[] = {
    {"keys", [] { return MarkdownTable("| Key | What it does |", JoinedTimeKeys()); }},
    {"exit-codes", [] { return MarkdownTable("| Code | Meaning |", ExitCodeRows()); }},
    {"speeds", [] { return pc::SpeedList(" ") + "\n"; }},
    {"manual-exit-codes",
     [] {
       // Each code becomes the bold tag of a .TP paragraph, and its meaning goes through Roff so
       // that a leading dot is not read as a request.
       std::string roff;
       for (const auto& [code, meaning] : ExitCodeRows()) {
         roff += ".TP\n.B " + code + "\n" + Roff(meaning) + "\n";
       }
       return roff;
     }},
};

}  // namespace

std::vector<std::pair<std::string, std::string>> TimeKeyRows() {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const pc::TimeKey& k : pc::TimeKeys()) rows.emplace_back(k.keys, k.what);
  return rows;
}

std::vector<std::pair<std::string, std::string>> ExitCodeRows() {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const pc::ExitCodeMeaning& e : pc::kRunExitCodes) {
    rows.emplace_back(std::to_string(e.code), e.meaning);
  }
  return rows;
}

std::optional<std::string> DocTable(std::string_view name) {
  for (const auto& [form, write] : kForms) {
    if (form == name) return write();
  }
  return std::nullopt;
}

std::string DocTableNames() {
  std::string names;
  for (const auto& [form, write] : kForms) names += (names.empty() ? "" : ", ") + std::string(form);
  return names;
}

}  // namespace cartoons
