// The game library's sources are added folder by folder; this file keeps the library non-empty
// until the first game component lands.
namespace Stackfront {
const char* GameName() { return "Stackfront"; }
}
