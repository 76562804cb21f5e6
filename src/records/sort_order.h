// Putting a list into an order found on small keys: the sorts of the standings find the order on
// the scores alone, then move each entry once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace marlo::records {

// Rearranges `items` so that place p holds the item that was at position positionOf(order[p]);
// the positions are a permutation. Each item is moved once, along the cycles of the permutation,
// so no second copy of the list is made.
template <typename T, typename Order, typename PositionOf>
void ArrangeInOrder(std::vector<T>& items, const Order& order, PositionOf positionOf) {
  std::vector<bool> placed(items.size(), false);
  for (std::size_t start = 0; start < items.size(); ++start) {
    if (placed[start]) continue;
    T held = std::move(items[start]);
    std::size_t place = start;
    for (;;) {
      placed[place] = true;
      const std::size_t from = positionOf(order[place]);
      if (from == start) {
        items[place] = std::move(held);
        break;
      }
      items[place] = std::move(items[from]);
      place = from;
    }
  }
}

template <typename T>
void ArrangeInOrder(std::vector<T>& items, std::span<const std::uint32_t> order) {
  ArrangeInOrder(items, order, [](std::uint32_t position) { return position; });
}

}  // namespace marlo::records
