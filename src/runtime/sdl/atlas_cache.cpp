#include "runtime/sdl/atlas_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>  // mallopt
#endif

#include "runtime/asset_name.h"
#include "runtime/sdl/png_file.h"

namespace updraft::sdl {

namespace {

// The atlas's file; empty for a name that would leave the folder, which then fails to decode.
// Without a folder (sprites added by code, not read from a manifest) the name is the path.
std::string path_in(const std::string& folder, const std::string& atlas) {
  if (folder.empty()) return atlas;
  return rt::asset_path(folder, atlas).value_or("");
}

// Runs on any thread. SDL keeps its error message per thread, so a failure is logged here.
SDL_Surface* decode(const std::string& path) {
  if (path.empty()) {
    SDL_Log("updraft: an atlas named outside the sprite folder is not read");
    return nullptr;
  }
  std::string error;
  SDL_Surface* s = read_png_file(path, error);
  if (!s) SDL_Log("updraft: atlas %s", error.c_str());
  return s;
}

// A build without threads (the browser's) defers every decode to this thread: upload_ready()
// runs one per frame, or texture() runs it when an atlas is first drawn.
#ifdef UPDRAFT_NO_THREADS
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// SDL keeps a thread's error text until the thread ends, and frees it only for threads SDL made
// itself; a worker of ours frees it before it ends, so a failed decode leaks nothing.
void end_worker_thread() {
  if (kThreads) SDL_TLSCleanup();
}

std::future<SDL_Surface*> decode_later(std::string path) {
  return std::async(kThreads ? std::launch::async : std::launch::deferred,
                    [path = std::move(path)] {
                      SDL_Surface* surface = decode(path);
                      end_worker_thread();
                      return surface;
                    });
}

}  // namespace

// A picture with no alpha channel is opaque by its format.
std::optional<AtlasAlpha> AtlasAlpha::of(const SDL_Surface* s) {
  AtlasAlpha a;
  a.w = s->w;
  a.h = s->h;
  const Uint32 alpha = s->format->Amask;
  if (alpha == 0 && s->format->palette == nullptr) {
    a.opaque = true;
    return a;
  }
  if (alpha == 0 || s->format->BytesPerPixel != 4) return std::nullopt;
  const size_t n = static_cast<size_t>(s->w) * s->h;
  a.seen.assign((n + 63) / 64, 0);
  a.solid.assign((n + 63) / 64, 0);
  bool opaque = true;
  size_t i = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x, ++i) {
      const Uint32 v = row[x] & alpha;
      const uint64_t bit = uint64_t{1} << (i % 64);
      if (v != 0) a.seen[i / 64] |= bit;
      if (v == alpha) a.solid[i / 64] |= bit;
      opaque = opaque && v == alpha;
    }
  }
  a.opaque = opaque;
  if (opaque) a.seen = a.solid = {};
  return a;
}

namespace {

bool bit(const std::vector<uint64_t>& bits, size_t i) {
  return (bits[i / 64] >> (i % 64)) & 1;
}

}  // namespace

bool AtlasAlpha::any_seen(int x0, int y0, int rw, int rh) const {
  if (opaque) return rw > 0 && rh > 0;
  for (int y = y0; y < y0 + rh; ++y) {
    const size_t row = static_cast<size_t>(y) * w;
    for (int x = x0; x < x0 + rw; ++x) {
      if (bit(seen, row + x)) return true;
    }
  }
  return false;
}

bool AtlasAlpha::all_solid(int x0, int y0, int rw, int rh) const {
  if (opaque) return true;
  for (int y = y0; y < y0 + rh; ++y) {
    const size_t row = static_cast<size_t>(y) * w;
    for (int x = x0; x < x0 + rw; ++x) {
      if (!bit(solid, row + x)) return false;
    }
  }
  return true;
}

// One worker thread working through a queue of atlases in order. Each result goes to the
// future the cache holds, so the cache treats these like the start-up decodes. The worker
// decodes the next atlas only once the cache has taken the last one: a decoded picture waits
// for its texture for a frame or more, and a queue of them waiting together would hold all
// their pixels twice over.
class BackgroundDecoder {
 public:
  struct Job {
    std::string atlas, path;
    std::promise<SDL_Surface*> result;
  };

  BackgroundDecoder() : worker_([this] { run(); }) {}

  // Lets the decode in progress finish; the atlases not yet begun come back empty.
  ~BackgroundDecoder() {
    std::deque<Job> skipped;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      skipped.swap(jobs_);
    }
    wake_.notify_all();
    worker_.join();
    for (Job& job : skipped) job.result.set_value(nullptr);
  }

  BackgroundDecoder(const BackgroundDecoder&) = delete;
  BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;

  void add(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
  }

  // The cache has taken this atlas's picture: when it was the worker's last, the next may begin.
  void taken(const std::string& atlas) {
    {
      std::lock_guard lock(mutex_);
      if (atlas != untaken_) return;
      untaken_.clear();
    }
    wake_.notify_all();
  }

  // When the worker has not begun the atlas, decodes it on this thread instead; either way
  // its future then has, or will soon have, the result.
  void decode_now(const std::string& atlas) {
    if (std::optional<Job> job = take(atlas)) job->result.set_value(decode(job->path));
  }

  // Drops the atlas from the queue when the worker has not begun it; true when it did.
  bool drop(const std::string& atlas) { return take(atlas).has_value(); }

  // Waits, at most `bound`, until the worker is settled: not decoding, and either with nothing
  // queued or holding a picture the cache has not taken. True when it is.
  bool wait_until_settled(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, bound, [this] { return is_settled(); });
  }

 private:
  bool is_settled() const { return !busy_ && (jobs_.empty() || !untaken_.empty()); }

  std::optional<Job> take(const std::string& atlas) {
    std::optional<Job> job;
    {
      std::lock_guard lock(mutex_);
      for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        if (it->atlas == atlas) {
          job = std::move(*it);
          jobs_.erase(it);
          break;
        }
      }
    }
    if (job) settled_.notify_all();  // the queue may be empty now
    return job;
  }

  void run() {
    while (true) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || (untaken_.empty() && !jobs_.empty()); });
        if (stop_) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        untaken_ = job.atlas;
        busy_ = true;
      }
      job.result.set_value(decode(job.path));
      {
        std::lock_guard lock(mutex_);
        busy_ = false;
      }
      settled_.notify_all();
    }
    end_worker_thread();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable settled_;  // the worker may have become settled
  std::deque<Job> jobs_;
  std::string untaken_;  // the atlas last decoded, until the cache takes it
  bool busy_ = false;    // decoding, its result not yet in its future
  bool stop_ = false;
  std::thread worker_;  // last, so it starts once the rest is in place
};

PendingAtlases decode_atlases(const std::string& folder, const std::vector<std::string>& atlases) {
  PendingAtlases pending;
  for (const std::string& atlas : atlases) {
    if (pending.count(atlas)) continue;
    // Only decoding runs on the worker; textures are made on the renderer's thread.
    pending.emplace(atlas, decode_later(path_in(folder, atlas)));
  }
  return pending;
}

void keep_pictures_off_the_heap() {
#ifdef __GLIBC__
  // Decoded pictures and textures are large blocks, made and freed as screens change. glibc
  // maps such a block on its own and unmaps it when freed, but after the first such free it
  // raises that threshold to the block's size, and later pictures then land in the heap, where
  // a freed one seldom goes back to the system. A fixed threshold keeps them all mapped.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Fixing it also fixes the size of free heap top that glibc hands back at once, 128 kB,
  // which the renderer's buffers pass and fall back under every frame: handed back and faulted
  // in again, they cost Mesa's rasteriser a third more CPU a frame. Pictures no longer live in
  // the heap, so a large keep costs no memory.
  mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

AtlasCache::AtlasCache(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), folder_(std::move(folder)), turned_(renderer) {
  keep_pictures_off_the_heap();
}

AtlasCache::~AtlasCache() {
  background_.reset();  // joins the worker, so every future below is ready or soon will be
  for (auto& [name, pending] : decoding_) {
    if (SDL_Surface* s = pending.get()) SDL_FreeSurface(s);
  }
  for (auto& [name, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
}

void AtlasCache::adopt(PendingAtlases pending) {
  for (auto& [atlas, future] : pending) {
    if (!textures_.count(atlas) && !decoding_.count(atlas)) {
      decoding_.emplace(atlas, std::move(future));
    } else if (SDL_Surface* s = future.get()) {
      SDL_FreeSurface(s);
    }
  }
}

void AtlasCache::preload(const std::vector<std::string>& atlases) {
  if (!kThreads) {
    for (const std::string& atlas : atlases) {
      if (atlas.empty() || textures_.count(atlas) || decoding_.count(atlas)) continue;
      decoding_.emplace(atlas, decode_later(path_in(folder_, atlas)));
    }
    return;
  }
  for (const std::string& atlas : atlases) {
    if (atlas.empty() || textures_.count(atlas) || decoding_.count(atlas)) continue;
    if (!background_) background_ = std::make_unique<BackgroundDecoder>();
    BackgroundDecoder::Job job{atlas, path_in(folder_, atlas), {}};
    decoding_.emplace(atlas, job.result.get_future());
    background_->add(std::move(job));
  }
}

SDL_Surface* AtlasCache::take_decoded(PendingAtlases::iterator pending) {
  SDL_Surface* s = pending->second.get();
  if (background_) background_->taken(pending->first);
  decoding_.erase(pending);
  return s;
}

void AtlasCache::retain(const std::vector<std::string>& atlases) {
  auto kept = [&](const std::string& atlas) {
    return std::find(atlases.begin(), atlases.end(), atlas) != atlases.end();
  };
  for (auto it = decoding_.begin(); it != decoding_.end();) {
    // Without threads a queued decode is a deferred call not yet made, so it can just go.
    if (!kept(it->first) && (!kThreads || (background_ && background_->drop(it->first)))) {
      it = decoding_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A missing atlas stays known as missing, so that it is not looked for, and logged, again.
    if (!it->second || kept(it->first)) {
      ++it;
      continue;
    }
    turned_.forget(it->second);
    SDL_DestroyTexture(it->second);
    alphas_.erase(it->first);
    it = textures_.erase(it);
  }
}

bool AtlasCache::upload_ready() {
  for (auto it = decoding_.begin(); it != decoding_.end(); ++it) {
    if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) continue;
    const std::string atlas = it->first;
    textures_[atlas] = upload(atlas, take_decoded(it));
    return true;
  }
  return false;
}

bool AtlasCache::wait_for_background(std::chrono::milliseconds bound) {
  return !background_ || background_->wait_until_settled(bound);
}

SDL_Texture* AtlasCache::texture(const std::string& atlas) {
  auto [it, fresh] = textures_.try_emplace(atlas, nullptr);
  if (!fresh) return it->second;
  SDL_Surface* s = nullptr;
  if (auto pending = decoding_.find(atlas); pending != decoding_.end()) {
    if (background_) background_->decode_now(atlas);
    s = take_decoded(pending);
  } else {
    s = decode(path_in(folder_, atlas));
  }
  it->second = upload(atlas, s);
  return it->second;
}

// Makes the texture and frees the surface; null for a missing surface (already logged).
SDL_Texture* AtlasCache::upload(const std::string& atlas, SDL_Surface* surface) {
  if (!surface) return nullptr;
  std::optional<AtlasAlpha> alpha = AtlasAlpha::of(surface);
  // In the decoder's own pixel format when the renderer takes it: converting first would
  // hold a third copy of the atlas, beside the decoded one and the renderer's.
  SDL_Texture* t = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                     surface->w, surface->h);
  if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (!t) t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t && on_upload_) on_upload_(atlas, *surface);
  SDL_FreeSurface(surface);
  if (t) {
    if (alpha) alphas_[atlas] = std::move(*alpha);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  } else {
    SDL_Log("updraft: atlas %s: %s", path_in(folder_, atlas).c_str(), SDL_GetError());
  }
  return t;
}

}  // namespace updraft::sdl
