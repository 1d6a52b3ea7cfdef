#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes "Prefabs/UIPrefabs/NewMapNotificationPanel": the pop-up that announces a newly reached
// map with its picture and name, closed with one button.
class PanelWriterNewMapNotification {
public:
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
