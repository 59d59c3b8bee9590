#pragma once

#include <cairo.h>

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

// Coverage masks of drawn text, kept under a fixed budget of bytes with the
// least recently used dropped first. A mask is an A8 surface; its key says
// what was drawn (font, font options, text, fraction of a pixel), the mask's
// own offset says where its top left lies from the whole pixel the text was
// placed at. Safe to use from several threads.
class CGlyphMaskCache
{
public:
    explicit CGlyphMaskCache(std::size_t budget);
    ~CGlyphMaskCache();
    CGlyphMaskCache(const CGlyphMaskCache&) = delete;
    CGlyphMaskCache& operator=(const CGlyphMaskCache&) = delete;

    // The cache the page text painter uses.
    static CGlyphMaskCache& Shared();

    // The kept mask for the key with a reference of the caller's own (to
    // destroy), made the most recent; null when none is kept.
    cairo_surface_t* Find(const std::string& key, int& left, int& top);
    // Keeps the mask (taking a reference of its own) unless the item alone
    // exceeds ItemLimit(); drops the least recent items until the budget
    // holds it. False when not kept.
    bool Keep(const std::string& key, cairo_surface_t* mask, int left, int top);

    // The bytes an item of this key and mask size is counted as.
    static std::size_t ItemBytes(std::size_t keyBytes, std::size_t maskBytes);
    // The largest item kept: a part of the budget, so that no single text
    // drives everything else out.
    std::size_t ItemLimit() const { return m_budget / 16; }
    std::size_t Budget() const { return m_budget; }
    std::size_t Bytes() const;
    std::size_t Count() const;
    void Clear();

private:
    struct Item
    {
        std::string key;
        cairo_surface_t* mask = nullptr;
        int left = 0;
        int top = 0;
        std::size_t bytes = 0;
    };
    using Order = std::list<Item>;

    void DropLeastRecent();

    const std::size_t m_budget;
    mutable std::mutex m_lock;
    Order m_order; // the most recent first
    std::unordered_map<std::string, Order::iterator> m_items;
    std::size_t m_bytes = 0;
};
