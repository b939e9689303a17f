// SDL's software renderer's own turned pictures of sprites, kept for the next draw that needs the
// same one. The renderer turns a sprite by copying it into a picture of its own, turning that
// into another (sampling every pixel between four) and blending it; the turned picture depends
// on nothing but the piece, its size in whole pixels, the angle, the pivot, the mirroring and the
// atlas's scale mode, not on where it is drawn. Spinning rocks step through the same angles, so
// the picture SDL made once can be blended again as a plain copy.
//
// SDL turns a piece of an atlas by first stretching it, even one to one, into a picture of its
// turning format, through another picture when the atlas is in a format of its own. A texture
// that is the piece alone, in that format, drawn whole at its own size, is turned straight from
// its pixels; drawn at another size, it is stretched once. The pixels come out the same, so
// every turn here is drawn from such a copy of its piece.
//
// A picture is taken the second time its key is seen (a key seen once costs no picture), or the
// first time once the piece's pictures have been blended again as often as they were taken
// (rocks of one kind turn together, so the first of them to be drawn at an angle is followed by
// others). It is taken by letting SDL draw the sprite unblended into a clear texture: its
// unblended path clears the turned area, puts the picture's alpha and then adds its colours,
// which leaves exactly the picture it would have blended. Only the part with any alpha is kept,
// since blending clear pixels leaves what is under them as it was: a tilted piece's turned box
// has clear corners. The least recently drawn pictures go once the pictures and the pieces'
// copies pass a budget.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace updraft::sdl {

// The box SDL's software renderer puts a w x h picture in when it turns it by `angle` (degrees
// clockwise) about `pivot`, from the unturned picture's corner: around its turned pixel centres,
// the same sums in the same order, so that an edge on a whole pixel falls where SDL's does.
SDL_Rect sdl_turned_box(int w, int h, double angle, const SDL_FPoint& pivot);

// The piece's pixels in the format SDL turns in, row after row: copied unblended into a target
// texture and read back, the renderer's target and clip and the atlas's settings put back as
// they were. Empty when it cannot be done.
std::vector<Uint32> read_piece(SDL_Renderer* r, SDL_Texture* atlas, const SDL_Rect& piece);

// A piece of an atlas.
struct Piece {
  SDL_Texture* atlas;
  SDL_Rect rect;
  bool operator==(const Piece& o) const {
    return atlas == o.atlas && SDL_RectEquals(&rect, &o.rect);
  }
};
struct PieceHash {
  size_t operator()(const Piece& p) const;
};

class TurnCache {
 public:
  // Pictures and pieces' copies held at most, in bytes.
  static constexpr size_t kBudget = 4u << 20;
  // Keys seen once and not yet again kept at most.
  static constexpr size_t kMaxSeenOnce = 4096;
  // Pictures of a piece taken before the cache judges whether they pay; sightings of a piece
  // whose pictures did not pay before it tries again.
  static constexpr size_t kTrial = 16, kRest = 256;

  explicit TurnCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnCache();
  TurnCache(const TurnCache&) = delete;
  TurnCache& operator=(const TurnCache&) = delete;

  // As TurnedPieces::copy, for any turn and mirroring: SDL's own turn of the piece's copy the
  // first time a key is seen, its picture after that; an angle is taken less its whole turns. The
  // caller has checked that the renderer is SDL's software one, unscaled, and that the atlas blends
  // and is not turned in a format of its own.
  bool copy(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
            const SDL_FPoint& pivot, SDL_RendererFlip flip);

  void forget(SDL_Texture* atlas);
  // Whether the draw's picture is held, so that the next such draw blends it.
  bool holds(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
             const SDL_FPoint& pivot, SDL_RendererFlip flip) const;
  size_t held_bytes() const { return held_; }

 private:
  struct Key {
    SDL_Texture* atlas;
    SDL_Rect src;
    int w, h;
    double angle;
    float pivot_x, pivot_y;
    int flip;
    int scale_mode;
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Picture {
    bool taken = false;              // false while the key has been seen only once
    SDL_Texture* texture = nullptr;  // null when nothing of the picture shows
    SDL_Rect at{};                   // from the corner of the destination cut to whole pixels
    std::list<Key>::iterator use;    // in uses_, once taken
  };
  struct Source {
    SDL_Texture* texture;
    size_t bytes;
    std::list<Piece>::iterator use;  // in source_uses_
    // Pictures of the piece taken, and draws that blended one: once these are as many, the
    // piece's pictures pay for their taking and are taken the first time their key is seen.
    // Once many were taken and few blended again, none is taken for a while (a shot that turns
    // as it flies), after which the counts start afresh.
    size_t takes = 0, hits = 0, passed = 0;
    bool pays() const { return takes > 0 && hits >= takes; }
    bool wasted() const { return takes >= kTrial && hits * 8 < takes; }
  };

  static Key key_of(SDL_Texture* atlas, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                    const SDL_FPoint& pivot, SDL_RendererFlip flip);
  Source* source(SDL_Texture* atlas, const SDL_Rect& src);
  bool take(SDL_Texture* from, const Key& key, const SDL_FRect& dst, const SDL_Rect& box,
            Picture* p);
  void drop(std::unordered_map<Key, Picture, KeyHash>::iterator it);
  void shrink();

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Picture, KeyHash> pictures_;
  std::list<Key> uses_;  // keys taken, the most recently drawn first
  std::unordered_map<Piece, Source, PieceHash> sources_;
  std::list<Piece> source_uses_;  // the most recently drawn first
  size_t held_ = 0;
};

}  // namespace updraft::sdl
