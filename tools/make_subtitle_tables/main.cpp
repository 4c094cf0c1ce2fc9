// make_subtitle_tables: the cartoons' subtitle tables as data for the
// library, at build time.
//
//   make_subtitle_tables OUT NAME=TABLE...
//
// parses each cartoon's programs/NAME/subtitles.txt (the format:
// pc/src/subtitles/subtitle_table.h) and writes OUT, a C++ source that
// defines pc::BuiltInTables (subtitles/cartoon_subtitles.h) with them, in
// the order given. A table that cannot be read or does not parse stops the
// build: the message names its file, its line and what is wrong (exit 1).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "subtitles/subtitle_table.h"

namespace {

// `text` as a C++ string literal (UTF-8 bytes as they are).
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "make_subtitle_tables: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: make_subtitle_tables OUT NAME=TABLE...");
  std::ostringstream data, tables;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) return Fail("expected NAME=TABLE, not " + arg);
    const std::string name = arg.substr(0, equals), path = arg.substr(equals + 1);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const pc::Expected<pc::SubtitleTable> table = pc::ParseSubtitleTable(text);
    if (!table) return Fail(path + ": " + table.error().message);
    data << "constexpr BuiltInText k" << i << "Texts[] = {\n";
    for (const pc::TextSubtitle& t : table->texts) {
      data << "    {" << Literal(t.original) << ", " << Literal(t.english) << "},\n";
    }
    data << "    {nullptr, nullptr}};\n";
    data << "constexpr BuiltInSound k" << i << "Sounds[] = {\n";
    for (const pc::SoundCaption& s : table->sounds) {
      data << "    {" << s.from_hz << ", " << s.to_hz << ", " << s.stops << ", "
           << Literal(s.english) << ", " << Literal(s.russian) << "},\n";
    }
    data << "    {0, 0, 0, nullptr, nullptr}};\n";
    // Each array ends in an empty entry, left out of its span.
    tables << "    {" << Literal(name) << ", std::span(k" << i << "Texts).first("
           << table->texts.size() << "), std::span(k" << i << "Sounds).first("
           << table->sounds.size() << ")},\n";
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated from programs/*/subtitles.txt by make_subtitle_tables.\n"
         "#include \"subtitles/cartoon_subtitles.h\"\n\n"
         "namespace pc {\nnamespace {\n\n"
      << data.str() << "\nconst BuiltInTable kTables[] = {\n"
      << tables.str()
      << "};\n\n}  // namespace\n\nstd::span<const BuiltInTable> BuiltInTables() {\n"
         "  return kTables;\n}\n\n}  // namespace pc\n";
  out.close();
  if (!out) return Fail(std::string(argv[1]) + ": cannot be written");
  return 0;
}
