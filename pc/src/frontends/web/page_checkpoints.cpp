// The page's side is a PageCheckpoints of web/site/page-checkpoints.js,
// which the page loads once the run has begun: `Module.cartoonPage` hands it
// over as checkpoints() (null until it has come) and checkpointsReady() (a
// promise of it, or of null when it could not come). An id crosses as its
// two halves, and is named there by both.
#include "frontends/web/page_checkpoints.h"

#include <emscripten.h>

#include <limits>

namespace pc {
namespace {

// Hands the page the run's memory and what else a suspension is, and sets
// the way ids cross.
EM_JS(void, page_checkpoints_attach, (), {
  Module.checkpointId = function(high, low) {
    return (high >>> 0) + ':' + (low >>> 0);
  };
  const run = {};
  run.memory = function() {
    return wasmMemory;
  };
  run.suspension = function() {
    return {stackPointer : stackSave(), data : Asyncify.currData};
  };
  run.resumeAt = function(at) {
    stackRestore(at.stackPointer);
    Asyncify.currData = at.data;
  };
  Module.cartoonPage.attachCheckpoints(run);
});
// 0 once kept, -1 when it could not be; in a run resumed from it, 1 and
// the length of the knowledge handed over. The page goes on once the
// unwinding is done: at the earliest, after every function on the way has
// returned.
EM_ASYNC_JS(int, page_keep, (std::uint32_t high, std::uint32_t low), {
  const checkpoints = await Module.cartoonPage.checkpointsReady();
  return checkpoints && checkpoints.keep(Module.checkpointId(high, low)) ? 0 : -1;
});
EM_JS(int, page_kept, (std::uint32_t high, std::uint32_t low), {
  const checkpoints = Module.cartoonPage.checkpoints();
  return checkpoints && checkpoints.has(Module.checkpointId(high, low)) ? 1 : 0;
});
// Called only for a checkpoint kept, and returns only when it went in the
// meantime.
EM_ASYNC_JS(int, page_resume,
            (std::uint32_t high, std::uint32_t low, const std::uint8_t* knowledge, int size), {
              const bytes = HEAPU8.slice(knowledge, knowledge + size);
              const checkpoints = await Module.cartoonPage.checkpointsReady();
              return checkpoints.restore(Module.checkpointId(high, low), bytes) ? 1 + size : 0;
            });
EM_JS(void, page_take_knowledge, (std::uint8_t * to),
      { HEAPU8.set(Module.cartoonPage.checkpoints().takeKnowledge(), to); });
EM_JS(void, page_drop, (std::uint32_t high, std::uint32_t low), {
  const checkpoints = Module.cartoonPage.checkpoints();
  if (checkpoints) checkpoints.drop(Module.checkpointId(high, low));
});
EM_JS(double, page_checkpoint_bytes, (), {
  const checkpoints = Module.cartoonPage.checkpoints();
  return checkpoints ? checkpoints.bytes : 0;
});

std::uint32_t High(std::uint64_t id) {
  return static_cast<std::uint32_t>(id >> 32);
}

std::uint32_t Low(std::uint64_t id) {
  return static_cast<std::uint32_t>(id);
}

}  // namespace

PageCheckpoints::PageCheckpoints() {
  page_checkpoints_attach();
}

std::optional<std::vector<std::uint8_t>> PageCheckpoints::Keep(std::uint64_t id) {
  const int kept = page_keep(High(id), Low(id));
  if (kept <= 0) return std::nullopt;
  std::vector<std::uint8_t> knowledge(static_cast<std::size_t>(kept - 1));
  page_take_knowledge(knowledge.data());
  return knowledge;
}

bool PageCheckpoints::Kept(std::uint64_t id) const {
  return page_kept(High(id), Low(id)) != 0;
}

bool PageCheckpoints::Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge) {
  if (knowledge.size() >= std::numeric_limits<int>::max() || !Kept(id)) return false;
  page_resume(High(id), Low(id), knowledge.data(), static_cast<int>(knowledge.size()));
  return false;
}

void PageCheckpoints::Drop(std::uint64_t id) {
  page_drop(High(id), Low(id));
}

std::size_t PageCheckpoints::bytes() const {
  return static_cast<std::size_t>(page_checkpoint_bytes());
}

}  // namespace pc
