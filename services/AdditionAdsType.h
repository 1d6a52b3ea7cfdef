#pragma once

namespace KestrelKit {

// The placement variant of an advertisement request; the game has one.
enum class AdditionAdsType { General = 0 };

const char* AdditionAdsTypeName(AdditionAdsType type);

}  // namespace KestrelKit
