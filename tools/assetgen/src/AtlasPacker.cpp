/*
 * Packs rectangles by trying a range of page widths and keeping the best result. packAtlas fixes
 * one item order, tallest first, and packWithWidth replays it for each width, offering every item
 * to the open pages in turn and opening a new page when none takes it. Each page is a Skyline,
 * which stores only the outline of what has been placed, so gaps behind the outline are not
 * reused. Places are stored under the item's input index, not its packing order.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace assetgen {

namespace {

// A run of the outline: from x, for w units, the page is free from y onward.
struct Segment {
    int x, y, w;
};

// The segments stay sorted by x, without gaps or overlaps, and their widths add up to the page
// width.
class Skyline {
public:
    Skyline(int w, int h) : _w(w), _h(h) { _segs.push_back({0, 0, w}); }

    bool place(int w, int h, int& outX, int& outY) {
        int bestY = INT32_MAX, bestX = 0;
        std::size_t bestI = _segs.size();
        for (std::size_t i = 0; i < _segs.size(); ++i) {
            int x = _segs[i].x;
            // Later segments start further right, so they cannot fit either.
            if (x + w > _w)
                break;
            int y = 0, covered = 0;
            // The item rests on the furthest segment it spans. A width of 20 over a 10-wide
            // segment at y 5 and a wider one at y 8 lands at 8.
            for (std::size_t j = i; j < _segs.size() && covered < w; ++j) {
                y = std::max(y, _segs[j].y);
                covered += _segs[j].w;
            }
            if (y + h > _h)
                continue;
            // The strict comparison keeps the leftmost of equally good positions.
            if (y < bestY) {
                bestY = y;
                bestX = x;
                bestI = i;
            }
        }
        if (bestI == _segs.size())
            return false;
        insert(bestI, bestX, bestY + h, w);
        outX = bestX;
        outY = bestY;
        _usedH = std::max(_usedH, bestY + h);
        _usedW = std::max(_usedW, bestX + w);
        return true;
    }

    int usedW() const { return _usedW; }
    int usedH() const { return _usedH; }

private:
    void insert(std::size_t i, int x, int y, int w) {
        // The new segment goes in first, then the ones it overlaps are cut. Inserting width 40 at
        // x 0 into a single 128-wide segment leaves that one at x 40, width 88.
        _segs.insert(_segs.begin() + static_cast<std::ptrdiff_t>(i), Segment{x, y, w});
        std::size_t j = i + 1;
        while (j < _segs.size()) {
            Segment& s = _segs[j];
            int end = x + w;
            if (s.x >= end)
                break;
            int cut = end - s.x;
            if (cut >= s.w) {
                // The next segment moves into index j, so j does not advance.
                _segs.erase(_segs.begin() + static_cast<std::ptrdiff_t>(j));
                continue;
            }
            s.x += cut;
            s.w -= cut;
            break;
        }
        // Joins neighbours at equal y. k stays put after a merge, so a run of three collapses into
        // one.
        for (std::size_t k = 0; k + 1 < _segs.size();) {
            if (_segs[k].y == _segs[k + 1].y) {
                _segs[k].w += _segs[k + 1].w;
                _segs.erase(_segs.begin() + static_cast<std::ptrdiff_t>(k + 1));
            } else {
                ++k;
            }
        }
    }

    int _w, _h;
    int _usedW = 0, _usedH = 0;
    std::vector<Segment> _segs;
};

PackResult packWithWidth(const std::vector<PackItem>& items, const std::vector<std::size_t>& order, int pageW,
                         int maxSide) {
    PackResult r;
    r.places.resize(items.size());
    std::vector<Skyline> pages;
    for (std::size_t idx : order) {
        const PackItem& it = items[idx];
        bool done = false;
        for (std::size_t p = 0; p < pages.size() && !done; ++p) {
            int x, y;
            if (pages[p].place(it.w, it.h, x, y)) {
                r.places[idx] = {static_cast<int>(p), x, y};
                done = true;
            }
        }
        if (!done) {
            pages.emplace_back(pageW, maxSide);
            int x, y;
            // packAtlas skips widths below the widest item and rejects items taller than maxSide,
            // so an empty page has room.
            if (!pages.back().place(it.w, it.h, x, y))
                throw std::logic_error("atlas packer: item does not fit an empty page");
            r.places[idx] = {static_cast<int>(pages.size() - 1), x, y};
        }
    }
    // Pages shrink to the extent actually used, which is also what packAtlas compares.
    for (const auto& p : pages)
        r.pageSizes.push_back({p.usedW(), p.usedH()});
    return r;
}

} // namespace

// names must run parallel to items; it serves the error text and breaks ties in the order.
PackResult packAtlas(const std::vector<PackItem>& items, const std::vector<std::string>& names, int maxSide) {
    int maxW = 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].w > maxSide || items[i].h > maxSide)
            throw std::runtime_error("texture \"" + names[i] + "\" is " + std::to_string(items[i].w) + "x" +
                                     std::to_string(items[i].h) + ", larger than an atlas page");
        maxW = std::max(maxW, items[i].w);
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].h != items[b].h)
            return items[a].h > items[b].h;
        if (items[a].w != items[b].w)
            return items[a].w > items[b].w;
        // Without the name, equally sized items could be placed in an unspecified order.
        return names[a] < names[b];
    });
    PackResult best;
    long long bestArea = -1;
    // For a maxSide of 1024 this tries 128, 192 and so on up to 1024.
    for (int w = 128; w <= maxSide; w += 64) {
        if (w < maxW)
            continue;
        PackResult r = packWithWidth(items, order, w, maxSide);
        long long area = 0;
        for (auto [pw, ph] : r.pageSizes)
            area += static_cast<long long>(pw) * ph;
        // Fewer pages first (fewer texture switches when drawing), then the smallest area.
        if (bestArea < 0 || r.pageSizes.size() < best.pageSizes.size() ||
            (r.pageSizes.size() == best.pageSizes.size() && area < bestArea)) {
            best = std::move(r);
            bestArea = area;
        }
    }
    return best;
}

} // namespace assetgen
