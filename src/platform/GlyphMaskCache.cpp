#include "platform/GlyphMaskCache.h"

namespace
{
// What an item costs beyond its key and pixels: the list node, the map's
// node and its copy of the key's header, the surface's own record.
constexpr std::size_t ItemOverhead = 256;
} // namespace

CGlyphMaskCache::CGlyphMaskCache(std::size_t budget) : m_budget(budget) {}

CGlyphMaskCache::~CGlyphMaskCache()
{
    Clear();
}

CGlyphMaskCache& CGlyphMaskCache::Shared()
{
    // 16 MB: the texts of several screens of a large table.
    static CGlyphMaskCache* cache = new CGlyphMaskCache(16u << 20);
    return *cache;
}

std::size_t CGlyphMaskCache::ItemBytes(std::size_t keyBytes, std::size_t maskBytes)
{
    // The key is held twice: in the item and in the map.
    return 2 * keyBytes + maskBytes + ItemOverhead;
}

cairo_surface_t* CGlyphMaskCache::Find(const std::string& key, int& left, int& top)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_items.find(key);
    if (found == m_items.end())
        return nullptr;
    m_order.splice(m_order.begin(), m_order, found->second);
    const Item& item = *found->second;
    left = item.left;
    top = item.top;
    return cairo_surface_reference(item.mask);
}

bool CGlyphMaskCache::Keep(const std::string& key, cairo_surface_t* mask, int left, int top)
{
    if (!mask || cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(mask) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const int stride = cairo_image_surface_get_stride(mask);
    const int height = cairo_image_surface_get_height(mask);
    if (stride <= 0 || height <= 0)
        return false;
    const std::size_t bytes =
        ItemBytes(key.size(), static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    if (bytes > ItemLimit())
        return false;
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_items.find(key);
    if (found != m_items.end())
    {
        // Another thread kept the same text meanwhile.
        m_order.splice(m_order.begin(), m_order, found->second);
        return true;
    }
    while (!m_order.empty() && m_bytes + bytes > m_budget)
        DropLeastRecent();
    m_order.push_front(Item{key, cairo_surface_reference(mask), left, top, bytes});
    m_items.emplace(key, m_order.begin());
    m_bytes += bytes;
    return true;
}

void CGlyphMaskCache::DropLeastRecent()
{
    Item& item = m_order.back();
    m_items.erase(item.key);
    m_bytes -= item.bytes;
    cairo_surface_destroy(item.mask);
    m_order.pop_back();
}

std::size_t CGlyphMaskCache::Bytes() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_bytes;
}

std::size_t CGlyphMaskCache::Count() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_items.size();
}

void CGlyphMaskCache::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    while (!m_order.empty())
        DropLeastRecent();
}
