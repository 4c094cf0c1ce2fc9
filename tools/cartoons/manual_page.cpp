#include "manual_page.h"

#include <sstream>

namespace cartoons {

namespace {

bool Shown(const CLI::Option* option, const CLI::App& command) {
  return !option->get_group().empty() && option != command.get_help_ptr();
}

// The name of an option's value, e.g. DIR; empty for a flag. A check's own
// description (the range of --scale) is left to OptionText.
std::string ValueName(const CLI::Option* option) {
  if (option->get_type_size_max() == 0) return "";
  const std::string type = option->get_type_name();
  return type.substr(0, type.find(':'));
}

std::string OptionText(const CLI::Option* option) {
  std::string text = option->get_description();
  const std::string type = option->get_type_name();
  if (const std::size_t check = type.find(':'); check != std::string::npos) {
    text += "; " + type.substr(check + 1);
  }
  if (option->get_required()) text += "; required";
  return text;
}

// One command's line of the synopsis.
void Synopsis(const CLI::App& command, std::ostream& out) {
  out << ".B cartoons " << command.get_name() << "\n";
  for (const CLI::Option* option : command.get_options()) {
    if (!Shown(option, command)) continue;
    if (option->get_positional()) {
      out << (option->get_required() ? ".I " : ".RI [ ") << option->get_name(true)
          << (option->get_required() ? "" : " ]") << "\n";
      continue;
    }
    // An option and its value kept on one line (a space that does not break).
    std::string usage = Roff(option->get_name());
    if (const std::string value = ValueName(option); !value.empty()) {
      usage += "\\ \\fI" + value + "\\fP";
    }
    if (option->get_required()) {
      out << ".B " << usage << "\n";
    } else {
      const bool repeated = option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
      out << ".RB [ " << usage << " ]" << (repeated ? "...\\&" : "") << "\n";
    }
  }
  out << ".br\n";
}

void Options(const CLI::App& command, std::ostream& out) {
  for (const CLI::Option* option : command.get_options()) {
    if (!Shown(option, command)) continue;
    out << ".TP\n";
    if (option->get_positional()) {
      out << ".I " << option->get_name(true) << "\n";
    } else {
      const std::string value = ValueName(option);
      out << (value.empty() ? ".B " + Roff(option->get_name())
                            : ".BI " + Roff(option->get_name()) + " \" " + value + "\"")
          << "\n";
    }
    out << Roff(OptionText(option)) << "\n";
  }
}

// A command's footer: paragraphs of prose, and tables of a name and its
// text (a line indented by two spaces), the text going on in lines indented
// further. Each table row becomes a tagged paragraph, so that the page
// fills its lines to the reader's width.
void Footer(const std::string& footer, std::ostream& out) {
  std::istringstream lines(footer);
  std::string line;
  bool paragraph = true;  // a new paragraph begins with the next prose line
  while (std::getline(lines, line)) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) {
      paragraph = true;
    } else if (indent == 2) {
      const std::size_t gap = line.find(' ', indent);
      out << ".TP 14\n.I " << Roff(line.substr(indent, gap - indent)) << "\n"
          << Roff(line.substr(line.find_first_not_of(' ', gap))) << "\n";
      paragraph = true;
    } else if (indent > 2) {
      out << Roff(line.substr(indent)) << "\n";
    } else {
      if (paragraph) out << ".PP\n";
      out << Roff(line) << "\n";
      paragraph = false;
    }
  }
}

}  // namespace

std::string Roff(const std::string& text) {
  std::string out;
  bool line_start = true;
  char previous = ' ';
  for (const char c : text) {
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && (previous == ' ' || previous == '\n' || previous == '[' ||
                            previous == '(' || previous == '\'' || previous == '-')) {
      out += "\\-";
    } else {
      out += c;
    }
    line_start = c == '\n';
    previous = c;
  }
  return out;
}

std::string ManualSections(const CLI::App& app) {
  std::ostringstream out;
  const std::vector<const CLI::App*> commands =
      app.get_subcommands([](const CLI::App*) { return true; });
  out << ".SH SYNOPSIS\n.nh\n.ad l\n";
  for (const CLI::App* command : commands) Synopsis(*command, out);
  out << ".B cartoons\n.RB [ \\-h | \\-\\-help | \\-\\-version ]\n.ad\n.hy\n";
  out << ".SH DESCRIPTION\n" << Roff(app.get_description()) << "\n";

  out << ".SH OPTIONS\n.TP\n.B \\-h, \\-\\-help\n"
      << Roff(app.get_help_ptr()->get_description())
      << ", or the usage of the command it follows\n";
  for (const CLI::Option* option : app.get_options()) {
    if (!Shown(option, app)) continue;
    out << ".TP\n.B " << Roff(option->get_name()) << "\n"
        << Roff(option->get_description()) << "\n";
  }

  out << ".SH COMMANDS\n";
  for (const CLI::App* command : commands) {
    out << ".SS " << command->get_name() << "\n" << Roff(command->get_description()) << ".\n";
    Options(*command, out);
    Footer(command->get_footer(), out);
  }
  return out.str();
}

}  // namespace cartoons
