/*
 * Wraps rows of names and texts into aligned help text, and binds the two look options to
 * variables that the calling command owns.
 */
#include "command_line.h"

#include <algorithm>
#include <sstream>

namespace cartoons {

std::string HelpTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  constexpr std::size_t kWidth = 79;
  std::size_t name_width = 0;
  for (const auto& [name, text] : rows) name_width = std::max(name_width, name.size());
  const std::size_t indent = 2 + name_width + 2;
  std::string table;
  for (const auto& [name, text] : rows) {
    std::string line = "  " + name + std::string(indent - 2 - name.size(), ' ');
    bool line_empty = true;  // no word of the text on it yet
    std::istringstream lines(text);
    for (std::string part; std::getline(lines, part);) {
      if (!line_empty) {
        table += line + "\n";
        line = std::string(indent, ' ');
        line_empty = true;
      }
      std::istringstream words(part);
      for (std::string word; words >> word;) {
        // A word is measured together with the space before it; one too long for any line still
        // goes on a line alone, since an empty line is never broken. With names of up to 6
        // characters the indent is 10, which leaves 69 columns for the text.
        if (!line_empty && line.size() + 1 + word.size() > kWidth) {
          table += line + "\n";
          line = std::string(indent, ' ');
          line_empty = true;
        }
        line += (line_empty ? "" : " ") + word;
        line_empty = false;
      }
    }
    table += line + "\n";
  }
  return table;
}

// CLI11 writes into filter and monitor during the parse, so both must outlive this call.
void AddLookOptions(CLI::App* command, std::string& filter, bool& monitor) {
  command
      ->add_option("--filter", filter,
                   "Scaling: even (default, every pixel the same size) or nearest")
      ->type_name("NAME");
  command->add_flag("--monitor", monitor, "The period monitor's look: scan lines and a glow");
}

}  // namespace cartoons
