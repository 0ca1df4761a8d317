/*
 * Folds one settle's outcome into a running report, where a single unsettled part leaves the whole
 * unsettled.
 */
#include "model/settle_report.h"

#include <algorithm>
#include <iterator>

void SettleReport::merge(const SettleReport& other) {
    settled = settled && other.settled;
    if (other.unstableElements.empty()) return;
    std::vector<std::int16_t> all;
    all.reserve(unstableElements.size() + other.unstableElements.size());
    // Both lists must be ascending: {3, 7} and {7, 9} give {3, 7, 9}.
    std::set_union(unstableElements.begin(), unstableElements.end(), other.unstableElements.begin(),
                   other.unstableElements.end(), std::back_inserter(all));
    unstableElements = std::move(all);
}
