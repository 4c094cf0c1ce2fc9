/*
 * Reads a process's memory counts from its smaps_rollup text and works out what a set of kept
 * copies costs beyond the live process. Measure rebuilds its map from the pids it is given,
 * refreshes a few entries through ReadMemoryRollup and adds up the rest as stored. The map and the
 * cursor next_ carry over from one call to the next.
 */
#include "apart/kept_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "apart/unique_fd.h"

namespace pc {
namespace {

// The value of a "Name:   1234 kB" line, in bytes.
std::optional<std::uint64_t> Field(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while ((at = text.find(name, at)) != std::string_view::npos) {
    // A name counts only at the start of a line, so the tail of a longer name is passed over.
    if (at == 0 || text[at - 1] == '\n') break;
    at += name.size();
  }
  if (at == std::string_view::npos) return std::nullopt;
  at = text.find_first_of("0123456789", at + name.size());
  if (at == std::string_view::npos) return std::nullopt;
  std::uint64_t kb = 0;
  if (std::from_chars(text.data() + at, text.data() + text.size(), kb).ec != std::errc{}) {
    return std::nullopt;
  }
  return kb * 1024;
}

}  // namespace

std::optional<MemoryRollup> ReadMemoryRollup(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/smaps_rollup";
  const UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return std::nullopt;
  char buffer[4096];
  std::size_t size = 0;
  for (ssize_t got;
       size < sizeof buffer && (got = read(file.get(), buffer + size, sizeof buffer - size)) > 0;) {
    size += static_cast<std::size_t>(got);
  }
  const std::string_view text(buffer, size);
  const std::optional<std::uint64_t> pss_anon = Field(text, "Pss_Anon:");
  const std::optional<std::uint64_t> anonymous = Field(text, "Anonymous:");
  if (!pss_anon || !anonymous) return std::nullopt;
  return MemoryRollup{*pss_anon, *anonymous};
}

std::uint64_t KeptMemory::Measure(pid_t live, std::span<const pid_t> kept) {
  std::map<pid_t, std::uint64_t> now;
  for (const pid_t pid : kept) {
    const auto known = pss_anon_.find(pid);
    // A pid not seen before counts as 0 until its turn to be read; pids no longer kept fall out of
    // the map.
    now[pid] = known != pss_anon_.end() ? known->second : 0;
  }
  pss_anon_ = std::move(now);
  if (pss_anon_.empty()) return 0;
  const std::optional<MemoryRollup> run = ReadMemoryRollup(live);
  if (!run) return 0;
  // next_ need not be in the map. With pids 10 to 50 in tens and next_ at 0, one call reads 10,
  // 20, 30 and 40 and leaves 41; the next reads 50, wraps, then reads 10, 20 and 30.
  auto at = pss_anon_.lower_bound(next_);
  for (std::size_t read = 0; read < std::min(kPerMeasure, pss_anon_.size()); ++read, ++at) {
    if (at == pss_anon_.end()) at = pss_anon_.begin();
    const std::optional<MemoryRollup> copy = ReadMemoryRollup(at->first);
    at->second = copy ? copy->pss_anon : 0;
    next_ = at->first + 1;
  }
  std::uint64_t all = run->pss_anon;
  for (const auto& [pid, pss_anon] : pss_anon_) all += pss_anon;
  // The sum is unsigned and its readings are from different moments, so a smaller sum gives 0
  // instead of wrapping. With 30 MB and 25 MB of shares and 40 MB mapped, the result is 15 MB.
  return all > run->anonymous ? all - run->anonymous : 0;
}

}  // namespace pc
